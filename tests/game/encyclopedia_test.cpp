// The encyclopedia's entries come from the content and the progress: every build card's tower kind once,
// known exactly when owned; every enemy family, known once a cleared level sends it, with its sizes'
// health, speed and damage from their data.
#include <gtest/gtest.h>

#include <set>

#include "game/core/game_content.h"
#include "game/enemies/enemy_data_so.h"
#include "game/level/level_data_group_so.h"
#include "game/level/level_data_so.h"
#include "game/level/next_wave_preview.h"
#include "game/progress/encyclopedia/encyclopedia.h"
#include "game/towers/tower_catalog.h"
#include "game/towers/tower_data_so.h"
#include "tests/game/ui_fixture.h"

namespace hs::game {
namespace {

// Builds the entry list twice from the same level group, before and after a level is marked as
// cleared, and holds the ids flagged known against sets worked out here from the player's towers
// and the level's spawn list. The progress is the state that both sides read, so it is changed
// between the two builds.
class Encyclopedia : public test::UiLevelTest {};

TEST_F(Encyclopedia, KnownTowersAreTheOwnedOnesAndKnownFamiliesThoseOfClearedLevels) {
    const LevelDataGroup_SO* first = session.findLevelGroup("Level 1-1");
    ASSERT_NE(first, nullptr);
    std::set<std::string> owned;
    // Names go into a set, so owned templates that share a tower name count once; a template
    // without tower data is skipped.
    for (const TemplateRef& t : progress->playerTowers)
        if (const TowerData_SO* d = TowerCatalog::DataOf(world(), t)) owned.insert(d->towerName);

    auto entries = BuildEncyclopedia(world(), {first});
    std::set<std::string> towers, knownTowers;
    for (const auto& e : entries) {
        if (!e.tower) {
            EXPECT_FALSE(e.known) << e.id << " before any level is cleared";
            continue;
        }
        EXPECT_TRUE(towers.insert(e.id).second) << e.id << " listed twice";
        if (e.known) knownTowers.insert(e.id);
    }
    EXPECT_EQ(knownTowers, owned);
    // The known ids already equal the owned ones, so a larger total can come only from entries
    // that are not known.
    EXPECT_GT(towers.size(), owned.size()) << "towers not owned yet are listed too, as silhouettes";

    // The entry at index 0 matches levelDatas[0], whose spawn list gives the expected families
    // below.
    progress->clearLevelChallengeIndexDict[first->levelNameText][0] = 1;
    std::set<std::string> sent;
    auto* content = world().getSystem<GameContent>();
    for (const auto& spawn : first->levelDatas[0].enemySpawnDataList)
        if (const EnemyData_SO* d = EnemyDataOfTemplate(*content->templates(), spawn.enemyTemplate.name))
            sent.insert(d->enemyType);
    // With an empty set the final comparison would also pass when no family became known.
    ASSERT_FALSE(sent.empty());
    std::set<std::string> knownFamilies;
    for (const auto& e : BuildEncyclopedia(world(), {first})) {
        if (e.tower || !e.known) continue;
        knownFamilies.insert(e.id);
        ASSERT_EQ(e.numbers.size(), 3u) << e.id;
        EXPECT_EQ(e.numbers[0].first, "UI_Codex_Health");
        EXPECT_NE(e.numbers[1].second, "0") << e.id << " moves";
    }
    EXPECT_EQ(knownFamilies, sent);
}

} // namespace
} // namespace hs::game
