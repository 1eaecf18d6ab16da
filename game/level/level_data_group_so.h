// A level group: one entry of the world map with its main level (index 0) and its challenges.
#pragma once

#include <string>
#include <vector>

#include "engine/core/diagnostics.h"
#include "engine/core/reflect.h"
#include "game/core/game_types.h"
#include "game/level/level_data_so.h"
#include "game/level/unlock_condition.h"

namespace hs {
class AssetDatabase;
}

namespace hs::game {

struct LevelDataGroup_SO {
    std::string levelNameText; // unique; the key of the clear records in the progress
    UnlockCondition unlockCondition;
    std::string levelChapterNameText;
    std::string levelIndexNameText;
    std::string levelNameKey;
    std::string levelDescribeKey;
    LevelType levelType = LevelType::Compagin;
    Rewards rewardType = Rewards::None;
    TemplateRef getTower;
    Items getItem = Items::None;
    std::vector<LevelData_SO> levelDatas; // the levels are written inside the group file

    // The file it came from, relative to content/; not data.
    std::string assetPath;

    void reflect(Reflector& r) {
        r.field("levelNameText", levelNameText, {.required = true});
        r.field("unlockCondition", unlockCondition);
        r.field("levelChapterNameText", levelChapterNameText);
        r.field("levelIndexNameText", levelIndexNameText);
        r.field("levelNameKey", levelNameKey);
        r.field("levelDescribeKey", levelDescribeKey);
        r.field("levelType", levelType, {.min = 0, .max = 2});
        r.field("rewardType", rewardType, {.min = 0, .max = 2});
        r.field("getTower", getTower);
        r.field("getItem", getItem, {.min = 0, .max = 6});
        r.field("levelDatas", levelDatas, {.required = true});
    }
    bool validate(Diagnostics& diag, const std::string& file) const;
    // After every file is checked: finds each level's map, refuses a map without a sun tower, and keeps
    // in each level's playProblem the first problem of its fields or its map.
    void link(const AssetDatabase& db, Diagnostics& diag, const std::string& file);
};

} // namespace hs::game
