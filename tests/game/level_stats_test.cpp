// The end-of-level statistics are the sums of the level's own events: `heliostat-sim play` on level 1-1,
// won by the greedy bot and lost undefended, reports per tower kind the damage and kills its event log
// holds, the money and rock steps between the announced totals, the towers lost, and kills that add up
// to the level's kill count. Pictures of the panel after a win and after a loss, in both languages.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <unistd.h>

#include "engine/core/json.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/map/map_data_manager.h"
#include "game/towers/tower_shop.h"
#include "game/ui/level_stats_panel_controller.h"
#include "tests/game/kind_shots_fixture.h"
#include "tools/game_setup.h"

namespace hs::game {
namespace {

namespace fs = std::filesystem;

// Plays a level twice through tools::play, with a bot and without, and checks the statistics in
// the printed summary against a second, independent count. Play keeps the summary and the parsed
// event log in a PlayRun, SumLog folds that log into Sums starting from the balances StartPurse
// reads, and ExpectStatsAreTheLogsSums compares the two. The screenshot tests work differently:
// they fight in the fixture's own world, end the level through GameManager and look at the panel
// that comes up.
struct PlayRun {
    int code = -1;
    Json summary;
    std::vector<Json> lines;
};

// The log name is fixed, so each run needs a directory of its own. The summary stays null if no
// JSON object is printed, which the callers' checks on it then report.
PlayRun Play(const fs::path& dir, const std::vector<std::string>& extra) {
    fs::create_directories(dir);
    std::vector<std::string> args{"--level",
                                  "Level 1-1",
                                  "--data-dir",
                                  dir.string(),
                                  "--events",
                                  (dir / "ev.jsonl").string(),
                                  "--quiet-time",
                                  "--max-game-seconds",
                                  "1500",
                                  "--seed",
                                  "3"};
    args.insert(args.end(), extra.begin(), extra.end());
    testing::internal::CaptureStdout();
    PlayRun run;
    run.code = tools::play(args);
    std::string out = testing::internal::GetCapturedStdout();
    std::istringstream lines(out);
    // Standard output may hold other text too, so only lines opening with a brace are parsed, and
    // the last such line wins.
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line[0] == '{') run.summary = Json::parse(line);
    std::ifstream in(dir / "ev.jsonl");
    for (std::string line; std::getline(in, line);)
        run.lines.push_back(Json::parse(line));
    return run;
}

// The level's starting purse, from its file (it is set without an announcement).
std::pair<int, int> StartPurse() {
    std::ifstream in(fs::path(HELIOSTAT_SOURCE_DIR) / "content/levels/chapter1/level_1_1.json");
    Json group = Json::parse(in, nullptr, false);
    // Exceptions are off for this parse, so a missing or broken file gives a value that is no
    // object. The -1 tells the caller apart from a level that really starts with 0.
    if (!group.is_object()) return {-1, -1};
    const Json& level = group["levelDatas"][0];
    return {level.value("playerStartMoney", 0), level.value("playerStartRock", 0)};
}

struct Sums {
    std::map<std::string, std::pair<int64_t, int>> perTower; // damage, kills
    int64_t moneyEarned = 0, moneySpent = 0, rockEarned = 0, rockSpent = 0;
    int towersLost = 0, kills = 0;
};

// The parameters money and rock are running balances: they begin as the starting purse and follow
// each announced total.
Sums SumLog(const std::vector<Json>& lines, int money, int rock) {
    Sums s;
    bool started = false, over = false;
    for (const Json& line : lines) {
        if (!line.contains("event")) continue;
        const std::string e = line["event"];
        const Json& a = line["args"];
        if (e == "LevelStartEvent") started = true;
        // Updates before the start event are skipped without touching the balances, so the first
        // counted step is measured from the starting purse.
        if (!started) continue;
        // Once the level is over, money and rock steps no longer count, though the balances still
        // follow them. Damage, kills and lost towers are still added.
        if (e == "LevelOverEvent") over = true;
        if (e == "EnemyDamageEvent") s.perTower[a[0]].first += a[1].get<int64_t>();
        if (e == "EnemyKillEvent") ++s.perTower[a[0]].second, ++s.kills;
        if (e == "TowerDeathEvent") ++s.towersLost;
        if (e == "MoneyUpdateEvent") {
            int now = a[0];
            // The event carries the new total, not the change. From a balance of 100, an update to
            // 70 adds 30 to moneySpent, and a following one to 95 adds 25 to moneyEarned. An
            // unchanged total adds 0.
            if (!over) (now > money ? s.moneyEarned : s.moneySpent) += std::abs(now - money);
            money = now;
        }
        if (e == "RockUpdateEvent") {
            int now = a[0];
            if (!over) (now > rock ? s.rockEarned : s.rockSpent) += std::abs(now - rock);
            rock = now;
        }
    }
    return s;
}

// Returns void because the ASSERT macros need it. A failed ASSERT leaves only this helper, and the
// calling test goes on.
void ExpectStatsAreTheLogsSums(const PlayRun& run) {
    ASSERT_TRUE(run.summary.contains("stats")) << run.summary.dump();
    const Json& stats = run.summary["stats"];
    auto [money, rock] = StartPurse();
    ASSERT_GE(money, 0) << "level 1-1's file was not read";
    Sums sums = SumLog(run.lines, money, rock);
    std::map<std::string, std::pair<int64_t, int>> reported;
    for (const Json& t : stats["perTower"])
        reported[t["tower"]] = {t["damage"].get<int64_t>(), t["kills"].get<int>()};
    // Map equality compares keys as well as values, so the entry for the remaining damage and
    // kills is added only when one of them is nonzero.
    if (stats["otherDamage"].get<int64_t>() != 0 || stats["otherKills"].get<int>() != 0)
        reported[""] = {stats["otherDamage"].get<int64_t>(), stats["otherKills"].get<int>()};
    EXPECT_EQ(reported, sums.perTower);
    EXPECT_EQ(stats["moneyEarned"].get<int64_t>(), sums.moneyEarned);
    EXPECT_EQ(stats["moneySpent"].get<int64_t>(), sums.moneySpent);
    EXPECT_EQ(stats["rockEarned"].get<int64_t>(), sums.rockEarned);
    EXPECT_EQ(stats["rockSpent"].get<int64_t>(), sums.rockSpent);
    EXPECT_EQ(stats["towersLost"].get<int>(), sums.towersLost);
    // The kill events are every kill the level counted.
    EXPECT_EQ(sums.kills, run.summary["kills"].get<int>());
}

TEST(LevelStatistics, AWinAndALossAreTheirEventLogsSums) {
    // The process id keeps test processes running at the same time out of each other's logs.
    fs::path root = fs::temp_directory_path() / ("hs_stats_" + std::to_string(::getpid()));
    PlayRun win = Play(root / "win", {"--bot", "greedy"});
    ASSERT_EQ(win.code, 0);
    ASSERT_EQ(win.summary["result"], "win");
    ExpectStatsAreTheLogsSums(win);
    // The bot's line of arrow towers did most of the work.
    const Json& towers = win.summary["stats"]["perTower"];
    ASSERT_FALSE(towers.empty());
    // Looks at the first entry only, so it also depends on the order in which the summary lists
    // the towers.
    EXPECT_EQ(towers[0]["tower"], "ArrowTower");
    EXPECT_GT(towers[0]["damage"].get<int64_t>(), 0);
    EXPECT_GT(win.summary["stats"]["moneySpent"].get<int64_t>(), 0);

    // No bot is passed, so nothing is built in defence and the level is lost.
    PlayRun loss = Play(root / "loss", {});
    EXPECT_EQ(loss.summary["result"], "lose");
    ExpectStatsAreTheLogsSums(loss);
    EXPECT_GT(loss.summary["stats"]["towersLost"].get<int>(), 0) << "the sun tower at least falls";
    fs::remove_all(root);
}

class LevelStatsScreenshots : public test::KindShotsTest {
  protected:
    void PlayAWhile() {
        progress->currentTowerList = {{"towers/ArrowTower"}, {"towers/Cannon"}, {"towers/GoldMine"}};
        StartLevel("Level 1-1", "levels/chapter1/maps/1-1");
        FrameMap();
        StartFight();
        Level().GainMoney(3000);
        auto* map = MapDataManager::Instance();
        Vec2 mid = map->StartMapMidPos();
        int built = 0;
        for (int r = 0; r < map->Height() && built < 6; ++r)
            for (int c = 0; c < map->Width() && built < 6; ++c) {
                Vec2 p = map->ArrayToWorldPos(r, c);
                // The count moves on only after a successful build, so a refused cell passes its
                // kind on to the next one. Six builds give arrow, arrow, cannon, arrow, arrow,
                // cannon.
                TemplateRef kind{built % 3 == 2 ? "towers/Cannon" : "towers/ArrowTower"};
                if (Vec2::distance(p, mid) < 4 && TowerShop::CheckBuild(kind, p) == ShopRefusal::None &&
                    TowerShop::Build(kind, p))
                    ++built;
            }
        RunUntil([&] { return world().time().time() > 90; }, 200);
    }
    // Searches the world anew on each call and gives null when there is no panel, hence the ASSERT
    // before it is used.
    LevelStatsPanelController* Panel() {
        auto found = world().findObjectsOfType<LevelStatsPanelController>();
        return found.empty() ? nullptr : found.front();
    }
};

TEST_P(LevelStatsScreenshots, AfterAWinAndAfterALoss) {
    PlayAWhile();
    GameManager::Instance()->UnloadLevel(true, false, false);
    Seconds(2);
    ASSERT_NE(Panel(), nullptr);
    EXPECT_TRUE(Panel()->Shown());
    Save("level_stats_win");
}

TEST_P(LevelStatsScreenshots, AfterALoss) {
    PlayAWhile();
    GameManager::Instance()->UnloadLevel(false, false, false);
    Seconds(2);
    ASSERT_NE(Panel(), nullptr);
    EXPECT_TRUE(Panel()->Shown());
    // The panel is shown after a win as well, so only this flag tells that the loss reached its
    // statistics.
    EXPECT_FALSE(Panel()->Statistics()->victory);
    Save("level_stats_loss");
}

// Each of the two screenshot tests runs once per language, four runs in all.
INSTANTIATE_TEST_SUITE_P(Languages, LevelStatsScreenshots, ::testing::Values("en", "zh-CN"));

} // namespace
} // namespace hs::game
