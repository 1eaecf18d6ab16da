/*
 * Works out what the next fight will bring by replaying the level's spawn schedule on copies of
 * the spawn manager's lists. The time states between now and that fight come first, then the enemy
 * kinds and spawnpoints pushed in each of them are added to those already active. Each kind is
 * turned into a family through its template's data, and each open spawnpoint is asked which of
 * those families it approves. The spawn manager is taken by const reference, so the lists it plays
 * from stay as they are.
 */
#include "game/level/next_wave_preview.h"

#include <algorithm>

#include "engine/core/template_library.h"
#include "game/enemies/enemy_data_so.h"
#include "game/level/enemy_spawnpoint.h"
#include "game/level/level_data_so.h"
#include "game/level/level_spawn_manager.h"

namespace hs::game {

namespace {

// The time states from the one after (day, now) up to the next fighting one, in order.
std::vector<std::pair<int, TimeState>> StatesUntilNextFight(int day, TimeState now, int totalDays) {
    // Days count from 0, so with totalDays 3 the Evening of day 1 gives Morning and Afternoon of
    // day 2, while the Evening of day 2 gives an empty list, which the caller reads as no further
    // fight.
    std::vector<std::pair<int, TimeState>> states;
    switch (now) {
    case TimeState::None:
    case TimeState::Morning:
        states.push_back({day, TimeState::Afternoon});
        break;
    case TimeState::Afternoon:
        states.push_back({day, TimeState::Evening});
        break;
    case TimeState::Evening:
        if (day + 1 < totalDays) {
            states.push_back({day + 1, TimeState::Morning});
            states.push_back({day + 1, TimeState::Afternoon});
        }
        break;
    }
    return states;
}

} // namespace

const EnemyData_SO* EnemyDataOfTemplate(const TemplateLibrary& library, const std::string& name) {
    const AssetResolver* resolver = library.resolver();
    std::string at = name;
    // The depth limit ends the walk after eight templates, so variants that refer to each other in
    // a circle yield null instead of looping forever. Without a resolver the loop body does not
    // run at all.
    for (int depth = 0; resolver && depth < 8 && !at.empty(); ++depth) {
        const TemplateDef* def = library.find(at);
        if (!def) return nullptr;
        // Every enemy kind's class is an Enemy, and only an Enemy names its data.
        for (const auto& c : def->root.components) {
            auto it = c.fields.find("enemyData");
            if (it == c.fields.end() || !it->is_string()) continue;
            std::string problem;
            // The first string found ends the search, even when it resolves to null: a variant's
            // own entry hides the one in its base. The text in `problem` is dropped here.
            return static_cast<const EnemyData_SO*>(
                resolver->resolveAsset(it->get<std::string>(), typeid(EnemyData_SO), problem));
        }
        at = def->root.ref;
    }
    return nullptr;
}

namespace {

void AddOnce(std::vector<std::string>& list, const std::string& name) {
    if (!name.empty() && std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
}

} // namespace

NextWavePreview PreviewNextWave(const LevelSpawnManager& spawns, const TemplateLibrary& templates) {
    NextWavePreview preview;
    const LevelData_SO* level = spawns.levelData;
    if (!level) return preview;
    auto states = StatesUntilNextFight(spawns.currentDay, spawns.currentTimeState, level->TotalDay());
    if (states.empty()) return preview;
    preview.any = true;
    preview.day = states.back().first;
    preview.timeState = states.back().second;

    std::vector<TemplateRef> kinds = spawns.enemySpawnList;
    std::vector<EnemySpawnpoint*> open = spawns.enemySpawnpointList;
    // Copied spawnpoints sit below this index and added ones at or above it, which is how
    // `opensThen` is decided later. Additions must therefore go to the end of `open`.
    const size_t openNow = open.size();
    for (auto [day, time] : states) {
        for (const auto& entry : level->enemySpawnDataList)
            if (entry.pushDay == day && entry.pushTime == time) kinds.push_back(entry.enemyTemplate);
        for (EnemySpawnpoint* s : spawns.levelSpawnpointList)
            if (s && s->pushDay == static_cast<float>(day) && s->pushTime == time) open.push_back(s);
    }
    std::vector<std::string> familyOfKind;
    for (const TemplateRef& kind : kinds) {
        const EnemyData_SO* data = EnemyDataOfTemplate(templates, kind.name);
        // An unreadable kind leaves an empty family, which AddOnce refuses, so it reaches neither
        // list.
        familyOfKind.push_back(data ? data->enemyType : std::string());
        AddOnce(preview.families, familyOfKind.back());
    }
    for (size_t i = 0; i < open.size(); ++i) {
        if (!open[i]) continue;
        NextWavePreview::Spawnpoint entry;
        entry.spawnpoint = open[i];
        entry.opensThen = i >= openNow;
        for (const std::string& family : familyOfKind)
            if (open[i]->ApprovesType(family)) AddOnce(entry.families, family);
        preview.spawnpoints.push_back(std::move(entry));
    }
    return preview;
}

} // namespace hs::game
