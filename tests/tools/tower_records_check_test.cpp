// The content check on tower records: a copy of the real content with one fault per kind of mistake, each
// reported as an error naming the file and the field; and the crystal kinds' own files load clean.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/assets/asset_database.h"
#include "engine/assets/content_check.h"
#include "engine/core/json.h"
#include "tests/game/game_fixture.h"
#include "tools/asset_kinds.h"

namespace hs::tools {
namespace {

namespace fs = std::filesystem;

// Breaks records in a temporary copy of the content tree, runs the content check over it and looks
// for the expected messages in the report text. Read and Write carry a record through parsed JSON,
// so an edit changes one field and keeps the other values. The second test points the same Check
// at the source tree and changes nothing.
Json Read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return Json::parse(s.str());
}
void Write(const fs::path& p, const Json& j) {
    std::ofstream(p) << j.dump(2);
}

// Each call fills a new database, so nothing loaded from one folder carries over to the next. Both
// registrations are needed: the tower and enemy kinds come from the second.
std::string Check(const fs::path& content) {
    AssetDatabase db;
    registerAssetKinds(db);
    registerGameKinds(db);
    std::ostringstream out;
    runContentCheck(db, content.string(), out);
    return out.str();
}

TEST(TowerRecordsCheck, EachFaultIsAnErrorNamingItsFileAndField) {
    game::test::TempDir dir;
    fs::path content = dir.path() / "content";
    fs::copy(fs::path(HELIOSTAT_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
    // Each file below is edited once, so no fault hides another in the same record; a second edit
    // would start from the first one's result.
    auto edit = [&](const std::string& file, auto change) {
        Json j = Read(content / file);
        change(j);
        Write(content / file, j);
    };
    edit("towers/FireCyrstal.json", [](Json& j) { j["components"][0].erase("upgradeList_SO"); });
    // This edit and the next go by index and rely on the order of the real lists: entry 1 must be
    // the level 2 option before a branch, entry 3 the level 3 option of the second branch.
    edit("towers/upgrades/SpotlightCrystal.json", [](Json& j) { j["upgradeList"].erase(1); });
    edit("towers/upgrades/HealCrystal.json", [](Json& j) { j["upgradeList"].erase(3); });
    edit("towers/upgrades/RefractiveCrystal.json", [](Json& j) { j["upgradeList"][0]["repackType"] = 1; });
    edit("towers/data/SpotlightCrystal.json", [](Json& j) { j["bulletObject"] = "game/vfx/BulletDamage"; });
    edit("towers/data/FireCyrstal.json", [](Json& j) { j["bulletObject"] = "bullets/NoSuchBullet"; });
    // A missing file and one of the wrong kind in one list: the check must go on past the first
    // and give each its index, /startState/0 and /startState/1.
    edit("towers/data/HealCrystal.json", [](Json& j) {
        j["startState"] = Json::array({"states/towers/Nope.json", "states/enemies/CrystalBurning.json"});
    });
    edit("towers/FreezeCrystal.json",
         [](Json& j) { j["components"][0]["enemyState"] = "states/towers/CrystalResonance.json"; });
    edit("states/enemies/CrystalFrozen.json", [](Json& j) { j["speedMulRate"] = 0; });

    std::string report = Check(content);
    // Each text may stand anywhere in the report, so further lines do no harm; the last stops at
    // "error" and leaves the wording after it open.
    for (const char* line : {
             "towers/FireCyrstal.json: /components/0/upgradeList_SO: error: the tower kind 'FireCyrstal' "
             "names no "
             "upgrade list",
             "towers/upgrades/SpotlightCrystal.json: /upgradeList: error: no option at level 2 before a "
             "branch",
             "towers/upgrades/HealCrystal.json: /upgradeList: error: no option at level 3 that takes the "
             "second "
             "branch",
             "towers/upgrades/RefractiveCrystal.json: /upgradeList: error: no option at level 1 before a "
             "branch",
             "towers/data/SpotlightCrystal.json: /bulletObject: error: 'game/vfx/BulletDamage' holds no "
             "bullet "
             "component",
             "towers/data/FireCyrstal.json: /bulletObject: error: refers to template 'bullets/NoSuchBullet', "
             "which does not exist",
             "towers/data/HealCrystal.json: /startState/0: error: refers to 'states/towers/Nope.json', which "
             "does "
             "not exist",
             "towers/data/HealCrystal.json: /startState/1: error: refers to "
             "'states/enemies/CrystalBurning.json', "
             "which is an EnemyStateData_SO file, not a TowerStateData_SO",
             "towers/FreezeCrystal.json: /components/0/enemyState: error: refers to "
             "'states/towers/CrystalResonance.json', which is a TowerStateData_SO file",
             "states/enemies/CrystalFrozen.json: /speedMulRate: error",
         })
        EXPECT_NE(report.find(line), std::string::npos) << "missing: " << line << "\nin:\n" << report;
}

TEST(TowerRecordsCheck, TheCrystalKindsLoadClean) {
    std::string report = Check(fs::path(HELIOSTAT_SOURCE_DIR) / "content");
    // A matching line fails whatever its severity, once for each string it holds; a line that
    // mentions CrystalMine is skipped whole.
    std::istringstream lines(report);
    for (std::string line; std::getline(lines, line);)
        for (const char* kind : {"Crystal", "Cyrstal", "crystal_"})
            if (line.find(kind) != std::string::npos && line.find("CrystalMine") == std::string::npos)
                ADD_FAILURE() << line;
}

} // namespace
} // namespace hs::tools
