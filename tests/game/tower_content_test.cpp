// The authored tower content: every tower file loads without a problem, the kinds of the first chapter
// are there and sensibly priced, and every text they name is in the localization table.
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/assets/asset_database.h"
#include "engine/i18n/term_table.h"
#include "engine/physics/physics_assets.h"
#include "engine/render/render_assets.h"
#include "game/enemies/enemy_kinds.h"
#include "game/enemies/enemy_state_data_so.h"
#include "game/services/line_vfx.h"
#include "game/towers/bullets/bullet_kinds.h"
#include "game/towers/kinds/tower_kinds.h"
#include "game/towers/tower_const_config.h"
#include "game/towers/tower_state_data_so.h"
#include "game/towers/upgrade_data.h"
#include "tests/game/game_fixture.h"

namespace hs::game::test {
namespace {

namespace fs = std::filesystem;

// The tower files and what they stand on (layers, bullets), copied apart from the rest of the content.
class TowerContentTest : public ::testing::Test {
  protected:
    // Runs anew for each test. The files are laid out in the temporary directory and the kinds,
    // components and template patterns are registered before the load, so that the load meets
    // nothing it has not been told about.
    void SetUp() override {
        fs::path content = fs::path(HELIOSTAT_SOURCE_DIR) / "content";
        for (const char* part :
             {"towers", "states/towers", "states/enemies", "bullets", "game/vfx", "enemies/vfx"}) {
            // Creates only the parent, since fs::copy makes the last directory itself but no
            // missing levels above it: "states/towers" needs "states" to be there first.
            fs::create_directories((dir.path() / part).parent_path());
            fs::copy(content / part, dir.path() / part,
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        }
        // Removing a file that is not there just returns false, so this line does not depend on
        // the README existing.
        fs::remove(dir.path() / "game/vfx/README.md");
        fs::create_directories(dir.path() / "config");
        for (const char* file : {"config/layers.json", "config/tower_const_config.json"})
            fs::copy_file(content / file, dir.path() / file);
        registerPhysicsAssetKinds(db);
        registerPhysicsComponents(db.components());
        registerRenderComponents(db.components());
        registerTowerAssetKinds(db);
        registerBulletComponents(db.components());
        // Towers name the enemy states they put on and their own effects.
        db.registerKind<EnemyStateData_SO>(kEnemyStatePattern, "EnemyStateData_SO");
        registerEnemyComponents(db.components());
        db.components().registerType<LineVFX>("LineVFX");
        db.registerTemplates("towers/**/*.json");
        db.registerTemplates("bullets/**/*.json");
        db.registerTemplates("game/vfx/**/*.json");
        // The enemy states that towers put on show effects of their own.
        db.registerTemplates("enemies/vfx/**/*.json");
        // The result and the diagnostics are kept instead of asserted here, so a bad file is
        // reported in full by EveryTowerFileLoadsCleanly.
        loaded = db.load(dir.str(), diag);
        // The terms are read straight from the source tree, not from the copy. If the file cannot
        // be opened the text stays empty, and the term lookups fail in EveryNamedTextIsInTheTable.
        std::ifstream terms(content / "i18n/terms.csv");
        std::stringstream text;
        text << terms.rdbuf();
        Diagnostics termDiag;
        table = TermTable::parse(text.str(), termDiag, "i18n/terms.csv");
    }

    // Declared before the database, so it is destroyed after it.
    TempDir dir;
    AssetDatabase db;
    Diagnostics diag;
    bool loaded = false;
    TermTable table;
};

TEST_F(TowerContentTest, EveryTowerFileLoadsCleanly) {
    EXPECT_TRUE(loaded);
    // Warnings count as failures too, and the message prints them all.
    EXPECT_EQ(diag.errorCount() + diag.warningCount(), 0) << diag.toString();
    // Counts the files on disk, to be compared with what the database holds. A state file that was
    // passed over without a diagnostic would make the two numbers differ.
    size_t stateFiles = 0;
    for (const auto& f : fs::directory_iterator(dir.path() / "states/towers"))
        stateFiles += f.path().extension() == ".json";
    EXPECT_EQ(db.all<TowerStateData_SO>().size(), stateFiles);
}

TEST_F(TowerContentTest, TheFirstChapterKindsArePricedAndRangedSensibly) {
    const std::set<std::string> wanted = {"ArrowTower", "Crossbow",    "Cannon",
                                          "GoldMine",   "CrystalMine", "Wall"};
    // Collects the kinds actually met. The loop visits only data that was loaded, so a missing
    // kind shows only in the comparison with the wanted set at the end.
    std::set<std::string> found;
    for (auto& [path, data] : db.all<TowerData_SO>()) {
        SCOPED_TRACE(path);
        // The template and the upgrade file are both found through towerName, not through the path
        // of the data, so the three have to agree on that name.
        std::string templateName = "towers/" + data->towerName;
        ASSERT_TRUE(db.templates().has(templateName)) << "each kind has its template";
        const auto* upgrades = db.find<UpgradeDatas_SO>("towers/upgrades/" + data->towerName + ".json");
        // Ends the test at once, because the pointer is dereferenced below.
        ASSERT_NE(upgrades, nullptr);
        // A set, so two level 3 options leading to the same repackType count as one branch.
        std::set<TowerRepackType> branches;
        for (const UpgradeData& u : upgrades->upgradeList)
            if (u.needTowerLevel == 3) branches.insert(u.repackType);
        EXPECT_GE(branches.size(), 2u);
        EXPECT_LE(branches.size(), 3u);
        if (data->towerName == "SunTower") continue;
        // Later chapters' kinds may cost and reach more; every kind still needs both branches above.
        if (!wanted.count(data->towerName)) continue;
        found.insert(data->towerName);
        EXPECT_GE(data->buildCost, 50);
        EXPECT_LE(data->buildCost, 300);
        EXPECT_FALSE(data->tilemapType.empty());
        if (data->needTarget) {
            EXPECT_GE(data->attackRange, 2.5f);
            EXPECT_LE(data->attackRange, 5.0f);
            // Adds up the range of all options, whichever branch they belong to: range 3.5 with
            // two upgrades of 0.5 gives 4.5, within the limit.
            float best = data->attackRange;
            for (const UpgradeData& u : upgrades->upgradeList)
                best += u.attackRangeEncrease;
            EXPECT_LE(best, 5.0f) << "with every range upgrade";
        }
        for (const UpgradeData& u : upgrades->upgradeList) {
            // The cast drops the fraction: a cost of 125 at rate 0.25 is 31.25, so the price
            // checked is 31.
            int price = static_cast<int>(static_cast<float>(data->buildCost) * u.upgradeCostRate);
            EXPECT_GE(price, 30);
            EXPECT_LE(price, 300);
        }
    }
    EXPECT_EQ(found, wanted);
}

TEST_F(TowerContentTest, EveryNamedTextIsInTheTable) {
    std::vector<std::string> terms;
    for (auto& [path, data] : db.all<TowerData_SO>()) {
        terms.push_back(data->towerNameKey);
        terms.push_back(data->towerDetailDescribeKey);
    }
    for (auto& [path, list] : db.all<UpgradeDatas_SO>())
        for (const UpgradeData& u : list->upgradeList) {
            terms.push_back(u.upgradeNameKey);
            // The extra description is optional, so an empty key is skipped. The other keys are
            // looked up even when empty.
            if (!u.upgradeExtraDescribeKey.empty()) terms.push_back(u.upgradeExtraDescribeKey);
        }
    const auto* constants = db.find<TowerConstConfig>(kTowerConstConfigPath);
    ASSERT_NE(constants, nullptr);
    // Exact counts, so adding or removing an element config means changing these numbers as well.
    EXPECT_EQ(constants->normalElementConfigs.size(), 11u);
    EXPECT_EQ(constants->specialElementConfigs.size(), 10u);
    for (auto& c : constants->normalElementConfigs)
        terms.insert(terms.end(), {c.nameKey, c.describeKey});
    for (auto& c : constants->specialElementConfigs)
        terms.insert(terms.end(), {c.nameKey, c.describeKey});
    for (const std::string& term : terms) {
        EXPECT_TRUE(table.has(term)) << term;
        for (const char* language : {"en", "zh-CN"}) {
            // A row can exist and still lack one language, which is why has() alone is not enough.
            // The pointer is tested before the text is read.
            const std::string* text = table.find(term, table.languageIndex(language));
            EXPECT_TRUE(text && !text->empty()) << term << " in " << language;
        }
    }
}

} // namespace
} // namespace hs::game::test
