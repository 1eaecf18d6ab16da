// The content check over small fixture folders: its lines, its summary and its exit code.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "engine/assets/asset_database.h"
#include "engine/assets/content_check.h"
#include "engine/assets/engine_asset_kinds.h"

using namespace hs;

namespace {
// Runs the whole content check over folders on disk and compares its exit code and printed lines.
// The fixture tests go through check(), which hands back the code and the printed text; the empty
// folder is made by its own test. Each run registers the engine's asset kinds on a new database,
// because a database loads once.
const std::string kFixtures = HELIOSTAT_SOURCE_DIR "/tests/engine/assets/fixtures/";

int check(const std::string& folder, std::string& output) {
    AssetDatabase db;
    registerEngineAssetKinds(db);
    std::ostringstream out;
    int code = runContentCheck(db, kFixtures + folder, out);
    output = out.str();
    return code;
}
} // namespace

TEST(ContentCheck, PassesOnGoodContent) {
    std::string out;
    EXPECT_EQ(check("good_content", out), 0) << out;
    EXPECT_NE(out.find("content check passed: 2 files, 0 errors, 0 warnings"), std::string::npos) << out;
}

TEST(ContentCheck, FailsOnABadFileNamingItsLine) {
    std::string out;
    EXPECT_EQ(check("bad_content", out), 1) << out;
    EXPECT_NE(out.find("scenes/map.json: line 4, column 20: error: syntax error"), std::string::npos) << out;
    // The scene list then points at a scene that could not be read: both ends are named.
    EXPECT_NE(
        out.find(
            "scenes/scenes.json: /scenes/1: error: refers to 'scenes/map.json', which could not be read"),
        std::string::npos)
        << out;
    // One mistake gives two errors: the syntax error itself and the reference to the scene it
    // spoiled.
    EXPECT_NE(out.find("content check failed: 3 files, 2 errors, 0 warnings"), std::string::npos) << out;
}

TEST(ContentCheck, FailsOnAnEmptyFolder) {
    std::string dir = ::testing::TempDir() + "heliostat-empty-content";
    // The folder has to exist: AssetDatabase::load reports a missing one as not found, which is a
    // different failure.
    std::filesystem::create_directories(dir);
    AssetDatabase db;
    registerEngineAssetKinds(db);
    std::ostringstream out;
    EXPECT_EQ(runContentCheck(db, dir, out), 1) << out.str();
    EXPECT_NE(out.str().find("no content files in the folder"), std::string::npos) << out.str();
    std::filesystem::remove_all(dir);
}
