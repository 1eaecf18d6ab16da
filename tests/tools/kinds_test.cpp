// heliostat-sim kinds against the real content: every tower, enemy and bullet template is listed with the
// class that runs it, and everything listed exists.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/assets/asset_database.h"
#include "tools/commands.h"
#include "tools/game_setup.h"

namespace hs::tools {
namespace {

// The template names of the JSON files directly in content/<folder>/ ("towers/Cannon").
std::set<std::string> TemplatesIn(const std::string& folder) {
    std::set<std::string> out;
    for (auto& entry :
         std::filesystem::directory_iterator(std::string(HELIOSTAT_SOURCE_DIR) + "/content/" + folder))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            out.insert(folder + "/" + entry.path().stem().string());
    return out;
}

TEST(Kinds, EveryTemplateOfAFamilyIsListedAndEveryListedKindExists) {
    AssetDatabase db;
    Diagnostics diag;
    ASSERT_TRUE(loadGameContent(db, HELIOSTAT_SOURCE_DIR "/content", diag)) << diag.toString();
    Json kinds = listKinds(db);
    for (const char* member : {"towers", "enemies", "bullets", "buffs", "items", "achievements"})
        ASSERT_TRUE(kinds.contains(member) && kinds[member].is_array()) << member;

    for (const char* family : {"towers", "enemies", "bullets"}) {
        SCOPED_TRACE(family);
        std::set<std::string> listed;
        for (const Json& kind : kinds[family]) {
            std::string name = kind.value("name", ""), cls = kind.value("class", ""),
                        path = kind.value("template", "");
            EXPECT_FALSE(name.empty()) << kind.dump();
            EXPECT_TRUE(db.components().has(cls)) << kind.dump();
            EXPECT_TRUE(db.templates().has(path)) << kind.dump();
            EXPECT_TRUE(listed.insert(path).second) << "listed twice: " << path;
        }
        for (const std::string& path : TemplatesIn(family))
            EXPECT_TRUE(listed.count(path)) << path << " is not listed";
    }

    // Names are the ones the game data uses: a tower by its towerName, with the class of its template.
    bool sawCannon = false;
    for (const Json& kind : kinds["towers"])
        if (kind["template"] == "towers/Cannon") {
            sawCannon = true;
            EXPECT_EQ(kind["name"], "Cannon");
            EXPECT_EQ(kind["class"], "Cannon");
        }
    EXPECT_TRUE(sawCannon);
}

} // namespace
} // namespace hs::tools
