// Mutants of a save (seeded, so every run reads the same ones) loaded as the game loads its progress: no
// crash, no hang, every value in its range, and no member changed or lost without a line saying so. A
// file that is no JSON object is kept aside, and a loaded progress saves and reads back the same.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <random>

#include "engine/core/diagnostics.h"
#include "engine/core/log.h"
#include "engine/io/json_reader.h"
#include "tests/game/game_fixture.h"

namespace hs::game {
namespace {

using test::GameTest;
namespace fs = std::filesystem;

const char* const kMembers[] = {"medalCount",         "coinCount",         "lastExitChapterPageNameText",
                                "lastExitDeltaPosX",  "lastExitDeltaPosY", "playerItems",
                                "playerAchievements", "levelDifficulty",   "clearLevelChallengeIndexDict",
                                "currentTowerList",   "playerTowers"};

const char* const kHostile[] = {"1e999",
                                "-1",
                                "2147483648",
                                "-2147483649",
                                "null",
                                "[]",
                                "{}",
                                "\"x\"",
                                "[[[[[[[[",
                                "\"\\u0000\"",
                                ",",
                                "}",
                                "1.5",
                                "-0",
                                "99",
                                "true",
                                "\"Cannon\"",
                                "1e-320",
                                "{\"0\": 9}",
                                "[1, 1, 1]",
                                "\"\xff\xfe\"",
                                "18446744073709551616",
                                "0.5"};

std::string BaseSave() {
    return R"({
  "gameVersion": 1.0,
  "medalCount": 12,
  "coinCount": 3400,
  "lastExitChapterPageNameText": "2",
  "lastExitDeltaPosX": -120.25,
  "lastExitDeltaPosY": 8.5,
  "playerItems": [1, 3],
  "playerAchievements": ["FirstWin", "NoLoss"],
  "levelDifficulty": 2,
  "clearLevelChallengeIndexDict": {
    "Level 1-1": {"0": 1, "1": 0},
    "Level 1-2": {"0": 3}
  },
  "currentTowerList": ["Cannon", "Arrow"],
  "playerTowers": ["Cannon", "Arrow", "GoldMine"]
})";
}

// One mutant: a few byte-level or value-level changes of the base.
std::string Mutate(std::mt19937& random, const std::string& base) {
    std::string text = base;
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
    int changes = 1 + static_cast<int>(pick(3));
    for (int c = 0; c < changes && !text.empty(); ++c) {
        size_t at = pick(text.size());
        switch (pick(6)) {
        case 0:
            text[at] = static_cast<char>(pick(256));
            break;
        case 1:
            text.erase(at, 1 + pick(12));
            break;
        case 2:
            text.insert(at, text.substr(pick(text.size()), 1 + pick(20)));
            break;
        case 3:
            text.insert(at, kHostile[pick(std::size(kHostile))]);
            break;
        case 4:
            text.resize(at);
            break;
        default: {
            // A member's value replaced whole, so that most mutants still read as JSON.
            std::string member = std::string("\"") + kMembers[pick(std::size(kMembers))] + "\": ";
            size_t start = text.find(member);
            if (start == std::string::npos) break;
            start += member.size();
            size_t end = text.find('\n', start);
            if (end == std::string::npos) break;
            bool comma = end > start && text[end - 1] == ',';
            text.replace(start, end - start,
                         std::string(kHostile[pick(std::size(kHostile))]) + (comma ? "," : ""));
        }
        }
    }
    return text;
}

class SaveFuzz : public GameTest {};

TEST_F(SaveFuzz, MutantsLoadInRangeAndNeverChangeSilently) {
    const fs::path dir = dataDir.path() / "SAVE";
    const fs::path file = dir / "GameSaveDataReleaseVersion.sav";
    auto* p = GameDataManager::Instance();
    std::mt19937 random(16);
    int unreadable = 0, repaired = 0, clean = 0;
    for (int n = 0; n < 400; ++n) {
        std::string mutant = Mutate(random, BaseSave());
        SCOPED_TRACE("mutant " + std::to_string(n) + ": " + mutant);
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(file, std::ios::binary) << mutant;

        LogCapture log;
        p->Load();

        // Every value in its range.
        EXPECT_GE(p->coinCount, 0);
        EXPECT_GE(p->medalCount, 0);
        EXPECT_TRUE(static_cast<int>(p->levelDifficulty) >= -1 && static_cast<int>(p->levelDifficulty) <= 3);
        for (Items item : p->playerItems)
            EXPECT_TRUE(static_cast<int>(item) >= 1 && static_cast<int>(item) <= 6);
        for (auto& [level, inner] : p->ClearLevelChallengeIndexDict()) {
            EXPECT_FALSE(inner.empty());
            for (auto& [index, difficulty] : inner)
                EXPECT_TRUE(index >= 0 && difficulty >= 0 && difficulty <= 3);
        }
        EXPECT_TRUE(std::isfinite(p->lastExitDeltaPosX) && std::isfinite(p->lastExitDeltaPosY));

        Diagnostics diag;
        auto reference = readJsonTolerant(mutant, diag, "mutant");
        if (!reference || !reference->is_object()) {
            // No JSON object: not taken for a save, kept aside, said so.
            ++unreadable;
            EXPECT_TRUE(fs::exists(dir / "GameSaveDataReleaseVersion.sav.unreadable-1"));
            EXPECT_TRUE(log.contains("cannot be read"));
            EXPECT_EQ(p->coinCount, 0) << "new progress";
            continue;
        }
        // Each member is what the file says, unless a line names the member.
        Json loaded = p->ToSaveData().ToJson();
        bool oldVersion = !(*reference).contains("gameVersion") || !(*reference)["gameVersion"].is_number() ||
                          (*reference)["gameVersion"].get<double>() < 1.0;
        bool anyRepair = false;
        for (const char* member : kMembers) {
            bool named = false;
            for (const std::string& line : log.lines())
                if (line.find(std::string("\"") + member + "\"") != std::string::npos ||
                    line.find(std::string(member) + "[") != std::string::npos ||
                    line.find(std::string(member) + "/") != std::string::npos ||
                    line.find(std::string(member) + " has") != std::string::npos)
                    named = true;
            anyRepair |= named;
            if (named) continue;
            std::string m = member;
            if (oldVersion && (m == "playerItems" || m == "levelDifficulty")) continue; // replaced by design
            const Json& want = (*reference)[m];
            const Json& got = loaded[m];
            SCOPED_TRACE(m);
            if (m == "lastExitDeltaPosX" || m == "lastExitDeltaPosY")
                EXPECT_EQ(static_cast<float>(want.get<double>()), got.get<double>());
            else if (m == "currentTowerList") // cut to the card limit from the end, as loading always does
                EXPECT_EQ(Json(std::vector<Json>(want.begin(), want.begin() + static_cast<long>(got.size()))),
                          got);
            else if (m == "clearLevelChallengeIndexDict" && want.is_object()) // the map keeps names sorted
                EXPECT_EQ(nlohmann::json::parse(want.dump()), nlohmann::json::parse(got.dump()));
            else if (want.is_null() && got.is_array())
                EXPECT_TRUE(got.empty());
            else if (want.is_null() && got.is_object())
                EXPECT_TRUE(got.empty());
            else
                EXPECT_EQ(want, got);
        }
        anyRepair ? ++repaired : ++clean;

        // What loaded saves, and reads back the same with nothing to repair.
        GameSaveData before = p->ToSaveData();
        p->Save();
        log.clear();
        p->Load();
        EXPECT_EQ(p->ToSaveData().ToJson(), before.ToJson());
        EXPECT_EQ(log.count(LogLevel::Warning) + log.count(LogLevel::Error), 0);
    }
    // The mutants reach every path.
    EXPECT_GT(unreadable, 40);
    EXPECT_GT(repaired, 40);
    EXPECT_GT(clean, 5);
}

} // namespace
} // namespace hs::game
