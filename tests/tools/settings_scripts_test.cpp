// The settings chosen in one whole-game run are there in the next run on the same data folder.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/game_fixture.h"
#include "tools/commands.h"

namespace hs::tools {
namespace {

TEST(SettingsScripts, ASecondRunFindsTheSettingsKept) {
    const std::string folder = HELIOSTAT_SOURCE_DIR "/tests/scenarios/";
    const std::string second = folder + "settings_kept/second_run.json";
    game::test::TempDir data, shots;
    ASSERT_EQ(run({"--script", folder + "settings_panel_first_run.json", "--data-dir", data.str(), "--shots",
                   shots.str()}),
              0);
    EXPECT_EQ(run({"--script", second, "--data-dir", data.str(), "--shots", shots.str()}), 0);
    // On a fresh folder the same script fails: it checks what the first run left.
    game::test::TempDir fresh;
    EXPECT_EQ(run({"--script", second, "--data-dir", fresh.str(), "--shots", shots.str()}), 1);
}

} // namespace
} // namespace hs::tools
