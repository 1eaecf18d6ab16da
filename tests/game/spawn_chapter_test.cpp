// The first chapter played headless on its real content and Tiled maps: left undefended every level is
// lost, no enemy comes out in a Morning and the first wave comes a second into the first Afternoon;
// defended by a simple builder (arrow towers along the routes, gold mines on the deposits) the first
// level is won on Normal.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/physics_assets.h"
#include "engine/physics/physics_world.h"
#include "game/core/event_hubs.h"
#include "game/core/game_manager.h"
#include "game/core/level_state_manager.h"
#include "game/enemies/enemy.h"
#include "game/level/enemy_spawnpoint.h"
#include "game/level/level_data_group_so.h"
#include "game/level/level_data_manager.h"
#include "game/level/level_time_manager.h"
#include "game/map/map_data_manager.h"
#include "game/map/map_manager.h"
#include "game/map/map_tower_manager.h"
#include "game/progress/game_data_manager.h"
#include "game/towers/kinds/arrow_tower.h"
#include "game/towers/sun_tower.h"
#include "game/towers/tower.h"
#include "game/towers/tower_shop.h"
#include "tests/game/game_fixture.h"
#include "tools/game_setup.h"

namespace hs::game {
namespace {

// Plays the part of the level's UI in a headless run: its handlers answer the level events, and
// the flags they raise are read by the loop in Play. The event hubs get its address, so Play has
// to unsubscribe it before it goes out of scope.
struct Pilot {
    bool pressStart = false, over = false, victory = false, back = false;
    // Time stands still while towers are being chosen and runs again when the choice ends.
    void OnStartSelectTowerEvent(bool) {
        if (auto* s = LevelStateManager::Instance()) s->SetTimeScale(0);
    }
    // Only notes that the start button is ready. Play presses it after the frame, outside the
    // event call.
    void OnEnableUIEvent(const LevelData_SO*) { pressStart = true; }
    void OnEndSelectTowerEvent(bool) {
        if (auto* s = LevelStateManager::Instance()) s->SetTimeScale(1);
    }
    void OnLevelOverEvent(bool isVictory, bool) {
        over = true;
        victory = isVictory;
    }
    void OnLevelUnloadEvent() { back = true; }
};

// What one run of Play saw. The two first times are -1 until they happen and are world times,
// while `seconds` counts from the loading of the level.
struct Outcome {
    bool over = false, victory = false;
    double seconds = 0;
    int releasedInMorning = 0, released = 0, purchases = 0;
    double firstAfternoon = -1, firstWave = -1;
};

class ChapterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        tools::GameSetupOptions options;
        options.dataDir = dir.str();
        // A fixed seed keeps the random draws the same from run to run.
        options.seed = 11;
        Diagnostics diag;
        ASSERT_TRUE(session.start(options, diag)) << diag.toString();
        // The layer table needs the session's assets and its physics world, so it can only be
        // applied once the session has started.
        ASSERT_TRUE(applyLayerTable(session.assets(), session.world().system<PhysicsWorld>()));
        // The map's part of the level life (not yet among the game's managers).
        if (!MapManager::Instance()) session.world().createObject("MapManager").addComponent<MapManager>();
    }

    // Runs one level from loading until it is unloaded, or until `limit` seconds of world time
    // have passed. In the second case `over` can still be false, which is why the tests assert it
    // before they look at the victory.
    Outcome Play(const LevelDataGroup_SO& group, int challenge, bool defend, double limit = 3000) {
        World& world = session.world();
        GameDataManager::Instance()->levelDifficulty = Difficulty::Normal;
        Pilot pilot;
        LevelEventHander::AddStartSelectTowerEvent(&pilot, &Pilot::OnStartSelectTowerEvent);
        LevelEventHander::AddEnableUIEvent(&pilot, &Pilot::OnEnableUIEvent);
        LevelEventHander::AddEndSelectTowerEvent(&pilot, &Pilot::OnEndSelectTowerEvent);
        LevelEventHander::AddLevelOverEvent(&pilot, &Pilot::OnLevelOverEvent);
        LevelEventHander::AddLevelUnloadEvent(&pilot, &Pilot::OnLevelUnloadEvent);
        Outcome out;
        // The times of the first Afternoon and the first wave are read off the log as it is
        // written. The tests for a negative value keep only the first match of each, and rfind
        // from position 0 asks whether the line starts with the text.
        int sink = Log::addSink([&](LogLevel, std::string_view line) {
            if (out.firstAfternoon < 0 && line == "Enter Afternoon") out.firstAfternoon = world.time().time();
            if (out.firstWave < 0 && line.rfind("Wave Strength:", 0) == 0)
                out.firstWave = world.time().time();
        });
        Log::setStdout(false);

        GameManager::Instance()->LoadLevel(&group, challenge, false);
        const double start = world.time().time();
        double nextBuild = 0;
        size_t live = 0;
        auto* clock = LevelTimeManager::Instance();
        while (!pilot.back && world.time().time() - start < limit) {
            session.frame();
            if (pilot.pressStart) {
                // The flag is cleared before the press, so each time the UI is enabled the button
                // is pressed once.
                pilot.pressStart = false;
                GameManager::Instance()->ContinueGame(true);
            }
            // Once the level is decided the frames go on until it unloads, but nothing more is
            // counted or built.
            if (pilot.over) continue;
            size_t now = world.findObjectsOfType<Enemy>().size();
            // Only a rise in the number of living enemies counts as a release: going from 5 to 7
            // adds 2, going from 7 to 4 adds nothing. The figure is the net gain of each frame.
            if (now > live) {
                out.released += static_cast<int>(now - live);
                if (clock->levelStarted && clock->GetTimeState() == TimeState::Morning)
                    out.releasedInMorning += static_cast<int>(now - live);
            }
            live = now;
            // The builder shops at most once every two seconds of world time, and only after the
            // level's clock has started.
            if (defend && clock->levelStarted && world.time().time() >= nextBuild) {
                nextBuild = world.time().time() + 2;
                out.purchases += BuildWhatMoneyAllows();
            }
        }
        out.over = pilot.over;
        out.victory = pilot.victory;
        out.seconds = world.time().time() - start;
        // The sink writes to the local `out`, so it has to be removed before this method returns.
        Log::removeSink(sink);
        Log::setStdout(true);
        LevelEventHander::RemoveStartSelectTowerEvent(&pilot, &Pilot::OnStartSelectTowerEvent);
        LevelEventHander::RemoveEnableUIEvent(&pilot, &Pilot::OnEnableUIEvent);
        LevelEventHander::RemoveEndSelectTowerEvent(&pilot, &Pilot::OnEndSelectTowerEvent);
        LevelEventHander::RemoveLevelOverEvent(&pilot, &Pilot::OnLevelOverEvent);
        LevelEventHander::RemoveLevelUnloadEvent(&pilot, &Pilot::OnLevelUnloadEvent);
        return out;
    }

    // A plain plan, as money allows: gold mines on the deposits once two arrow towers stand; the sun's
    // next level for every six arrow towers (saving up for it); a first upgrade of the least upgraded
    // arrow tower; else a new arrow tower on the ground cell that covers the most of the routes, their
    // last stretch counting most. Returns the number of purchases.
    int BuildWhatMoneyAllows() {
        auto* map = MapDataManager::Instance();
        auto* registry = MapTowerManager::Instance();
        std::vector<std::pair<Vec2, float>> samples;
        for (EnemySpawnpoint* sp : session.world().findObjectsOfType<EnemySpawnpoint>()) {
            Vec2 from = sp->transform().position2D();
            const auto& route = *sp->targetList;
            for (size_t i = 0; i < route.size(); ++i) {
                Vec2 to = route[i]->transform().position2D();
                // Eight points for each leg, from its start up to 7/8 of the way; the next leg
                // begins with the end point. The weight grows with the leg's index: on a route of
                // four waypoints the legs weigh 1, 1.25, 1.5 and 1.75.
                for (int k = 0; k < 8; ++k)
                    samples.push_back(
                        {from + (to - from) * (k / 8.0f), 1.0f + static_cast<float>(i) / route.size()});
                from = to;
            }
        }
        auto buildArrow = [&] {
            float best = 0;
            Vec2 at;
            for (int row = 0; row < map->Height(); ++row)
                for (int col = 0; col < map->Width(); ++col) {
                    Vec2 p = map->ArrayToWorldPos(row, col);
                    if (!registry->CanBuild(p, {TileType::Ground})) continue;
                    float score = 0;
                    for (auto& [s, w] : samples)
                        if (Vec2::distance(s, p) <= 3.5f) score += w;
                    // The strict comparison keeps the first of equally good cells and never takes
                    // a cell that no route passes within 3.5 units.
                    if (score > best) {
                        best = score;
                        at = p;
                    }
                }
            // With no useful cell the shop isn't asked at all. A refused build returns null and
            // counts as no purchase.
            return best > 0 && TowerShop::Build({"towers/ArrowTower"}, at) != nullptr;
        };
        // Gold mines on the gold deposits once a first line stands: they pay for themselves in 40 s.
        auto buildMine = [&] {
            if (session.world().findObjectsOfType<ArrowTower>().size() < 2) return false;
            for (int row = 0; row < map->Height(); ++row)
                for (int col = 0; col < map->Width(); ++col) {
                    Vec2 p = map->ArrayToWorldPos(row, col);
                    // A deposit where the shop refuses to build is passed over and the search goes
                    // on to the next one.
                    if (registry->CanBuild(p, {TileType::Gold}) && TowerShop::Build({"towers/GoldMine"}, p))
                        return true;
                }
            return false;
        };
        int done = 0;
        // Each pass makes at most one purchase and then starts again from the top of the plan,
        // because a purchase changes the money and the tower counts. The first pass that buys
        // nothing ends the loop.
        for (bool progress = true; progress;) {
            if (buildMine()) {
                ++done;
                continue;
            }
            std::vector<ArrowTower*> arrows = session.world().findObjectsOfType<ArrowTower>();
            SunTower* sun = session.world().findObjectOfType<SunTower>();
            progress = false;
            // At sun level 1 the minimum of 8 towers decides, since 6 would be reached earlier;
            // level 2 asks for 12 and level 3 for 18.
            if (arrows.size() >= 8 && sun && static_cast<int>(arrows.size()) >= 6 * sun->Level()) {
                // Only a lack of money stops the shopping here. With any other refusal the plan
                // falls through to the arrow towers.
                ShopRefusal why = TowerShop::Upgrade(*sun, 0);
                progress = why == ShopRefusal::None;
                // Saving up for the sun's next level.
                if (why == ShopRefusal::NotEnoughMoney) break;
            }
            if (!progress && arrows.size() >= 4) {
                // With the lowest level first, the loop below upgrades the least developed tower
                // that the shop accepts.
                std::sort(arrows.begin(), arrows.end(),
                          [](auto* a, auto* b) { return a->Level() < b->Level(); });
                for (ArrowTower* a : arrows)
                    if (TowerShop::Upgrade(*a, 0) == ShopRefusal::None) {
                        progress = true;
                        break;
                    }
            }
            if (!progress) progress = buildArrow();
            done += progress;
        }
        return done;
    }

    // Members are destroyed in reverse order, so the directory has to be declared before the
    // session that uses it.
    test::TempDir dir;
    tools::GameSession session;
};

TEST_F(ChapterTest, EveryLevelLeftUndefendedIsLostAndNothingComesOutInTheMorning) {
    for (const char* name : {"Level 1-1", "Level 1-2", "Level 1-3"}) {
        const LevelDataGroup_SO& group = *session.findLevelGroup(name);
        // All levels and challenges run in the same session, one after the other.
        for (int challenge = 0; challenge < static_cast<int>(group.levelDatas.size()); ++challenge) {
            SCOPED_TRACE(std::string(name) + " challenge " + std::to_string(challenge));
            Outcome out = Play(group, challenge, false);
            ASSERT_TRUE(out.over);
            EXPECT_FALSE(out.victory) << "lost after " << out.seconds << " s";
            EXPECT_GT(out.released, 0);
            EXPECT_EQ(out.releasedInMorning, 0);
            const DayData& day0 = group.levelDatas[static_cast<size_t>(challenge)].dayDataList[0];
            float afternoonPeriod =
                day0.waveCD * session.config()->GetWaveCdRate(Difficulty::Normal, TimeState::Afternoon);
            // The first wave waits one second, or a whole wave period if that is shorter: a period
            // of 5 s gives 1, one of 0.8 s gives 0.8.
            EXPECT_NEAR(out.firstWave - out.firstAfternoon, std::min(1.0f, afternoonPeriod), 0.05);
        }
    }
}

TEST_F(ChapterTest, TheFirstLevelDefendedWithArrowTowersAndMinesIsWon) {
    const LevelDataGroup_SO& group = *session.findLevelGroup("Level 1-1");
    Outcome out = Play(group, 0, true);
    ASSERT_TRUE(out.over);
    EXPECT_TRUE(out.victory) << out.purchases << " purchases";
    // Asks for at least three purchases, so the win can't come from a builder that hardly did
    // anything.
    EXPECT_GT(out.purchases, 2);
}

} // namespace
} // namespace hs::game
