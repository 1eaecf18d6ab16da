// heliostat-sim levels and config: the level groups and the game configuration exactly as loaded.
#include <cstdio>

#include "engine/core/reflect.h"
#include "engine/io/json_writer.h"
#include "game/core/game_const_config.h"
#include "game/core/game_registry.h"
#include "game/level/level_data_group_so.h"
#include "game/services/audio_config.h"
#include "game/services/vfx_config.h"
#include "tools/game_setup.h"

namespace hs::tools {

namespace {

using namespace hs::game;

// Diagnostics are printed even when loading succeeds, and they go to stderr so that stdout holds
// nothing but the JSON. The result tells the caller whether to go on.
bool Load(AssetDatabase& db, const Args& args) {
    Diagnostics diag;
    bool ok = loadGameContent(db, contentDir(args), diag);
    if (!diag.empty()) std::fprintf(stderr, "%s\n", diag.toString().c_str());
    return ok;
}

void Print(const Json& j) {
    std::printf("%s\n", writeJson(j, {2, false}).c_str());
}

// Day lengths in whole seconds for each difficulty, as the clock will run them.
Json DayLengths(const DayData& day, const GameConstConfig* config) {
    Json out = Json::object();
    for (Difficulty d : {Difficulty::Normal, Difficulty::Hard, Difficulty::Expert, Difficulty::Impossible}) {
        // Without a configuration, or without an entry for this difficulty, the extra rate is 0.
        // The rate goes into the morning and the total; afternoon and evening are computed without
        // it.
        const DifficultyConfig* dc = config ? config->GetDifficultyConfig(d) : nullptr;
        float extra = dc ? dc->extraMorningSecondRate : 0;
        Json lengths = Json::object();
        lengths["morning"] = day.MorningSecond(extra);
        lengths["afternoon"] = day.AfternoonSecond();
        lengths["evening"] = day.EveningSecond();
        lengths["total"] = day.TotalSecond(extra);
        out[ToString(d)] = lengths;
    }
    return out;
}

} // namespace

// Each group is its loaded record plus its file path, and each of its levels gains values computed
// here. A missing game configuration is no error: the day lengths then use a rate of 0.
int levels(const Args& args) {
    if (!checkOptions(args, "levels", "levels [--content DIR]", {textOption("--content")})) return 2;
    AssetDatabase db;
    if (!Load(db, args)) return 1;
    const GameConstConfig* config = db.find<GameConstConfig>(kGameConfigPath);
    Json groups = Json::array();
    for (auto& [path, group] : db.all<LevelDataGroup_SO>()) {
        Json g = Json::object();
        g["file"] = path;
        Json record = writeRecord(const_cast<LevelDataGroup_SO&>(*group));
        for (auto it = record.begin(); it != record.end(); ++it)
            g[it.key()] = *it;
        // Taken after the record has been copied into g, so the computed members land beside the
        // loaded ones. Both lists share the same order, which lets one index serve the level and
        // its JSON. The group is appended once it is complete.
        Json& levelsJson = g["levelDatas"];
        for (size_t i = 0; i < group->levelDatas.size(); ++i) {
            const LevelData_SO& level = group->levelDatas[i];
            // Counted from 0, this is the number that --challenge takes: the second level of a
            // group has 1.
            levelsJson[i]["challengeIndex"] = static_cast<int>(i);
            levelsJson[i]["TotalDay"] = level.TotalDay();
            Json days = Json::array();
            for (auto& day : level.dayDataList)
                days.push_back(DayLengths(day, config));
            // The entries follow dayDataList, so entry 0 belongs to the level's first day.
            levelsJson[i]["dayLengths"] = days;
        }
        groups.push_back(g);
    }
    Print(groups);
    return 0;
}

// A configuration that is not found leaves its member out, so a reader must allow for missing
// members. With none of the three the output is an empty object and the exit code is still 0.
int config(const Args& args) {
    if (!checkOptions(args, "config", "config [--content DIR]", {textOption("--content")})) return 2;
    AssetDatabase db;
    if (!Load(db, args)) return 1;
    Json out = Json::object();
    if (auto* c = db.find<GameConstConfig>(kGameConfigPath))
        out["game"] = writeRecord(const_cast<GameConstConfig&>(*c));
    if (auto* a = db.find<AudioConfig>(kAudioConfigPath))
        out["audio"] = writeRecord(const_cast<AudioConfig&>(*a));
    if (auto* v = db.find<VFXConfig>(kVFXConfigPath)) out["vfx"] = writeRecord(const_cast<VFXConfig&>(*v));
    Print(out);
    return 0;
}

} // namespace hs::tools
