// The layer table and physics components through the asset database and object templates.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/asset_database.h"
#include "engine/core/world.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_assets.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"

using namespace hs;
namespace fs = std::filesystem;

namespace {
// A content folder holding a copy of the game's layer table and, optionally, more files.
std::string contentWith(const std::string& name,
                        const std::vector<std::pair<std::string, std::string>>& files) {
    fs::path dir = fs::path(::testing::TempDir()) / name;
    // Clears what an earlier run left behind. Stale files would be loaded too, and copy_file
    // throws when its target already exists.
    fs::remove_all(dir);
    fs::create_directories(dir / "config");
    fs::copy_file(fs::path(HELIOSTAT_SOURCE_DIR) / "content/config/layers.json", dir / "config/layers.json");
    // Written after the layer table, so an entry with the path config/layers.json would replace
    // the copy. Parent folders are made first because ofstream does not create them.
    for (auto& [path, text] : files) {
        fs::create_directories((dir / path).parent_path());
        std::ofstream(dir / path) << text;
    }
    return dir.string();
}
} // namespace

TEST(PhysicsAssets, GameLayerTableLoadsCleanAndReachesTheWorld) {
    AssetDatabase db;
    registerPhysicsAssetKinds(db);
    Diagnostics diag;
    ASSERT_TRUE(db.load(contentWith("physics_ok", {}), diag)) << diag.toString();
    EXPECT_TRUE(diag.empty()) << diag.toString();
    World world;
    auto& physics = world.system<PhysicsWorld>();
    ASSERT_TRUE(applyLayerTable(db, physics));
    // Checks a number as well as the name, because templates store their layer as a number and
    // reordering the table would change what they mean.
    EXPECT_EQ(physics.layers().nameToLayer("Border"), 9);
}

TEST(PhysicsAssets, ChecksRunWhenTheDatabaseLoads) {
    AssetDatabase db;
    registerPhysicsAssetKinds(db);
    std::string dir = contentWith("physics_bad", {});
    // Overwrites the good copy with a table whose Enemy row names Tower, a layer it does not list.
    // The stream is closed again before the load reads the file.
    std::ofstream(fs::path(dir) / "config/layers.json")
        << R"({"layers":["Default","Enemy"],"collisions":{"Enemy":["Tower"]}})";
    Diagnostics diag;
    db.load(dir, diag);
    ASSERT_EQ(diag.errorCount(), 1) << diag.toString();
    // The path is relative to the content folder, not the full path on disk.
    EXPECT_EQ(diag.all()[0].file, "config/layers.json");
    EXPECT_EQ(diag.all()[0].pointer, "/collisions/Enemy/0");
}

TEST(PhysicsAssets, TemplatesBuildBodiesWithTheirFields) {
    AssetDatabase db;
    registerPhysicsAssetKinds(db);
    registerPhysicsComponents(db.components());
    // The pattern matches file names with their extension, while instantiate below takes the same
    // path without it.
    db.registerTemplates("enemies/*.json");
    std::string dir = contentWith("physics_tpl", {{"enemies/Blob.json", R"({
        "layer": 3, "transform": {"position": [2, 1]},
        "components": [
            {"type": "Rigidbody2D", "mass": 2, "linearDamping": 0.5, "fixedRotation": true},
            {"type": "CircleCollider2D", "radius": 0.25, "isTrigger": true}
        ]})"}});
    Diagnostics diag;
    ASSERT_TRUE(db.load(dir, diag)) << diag.toString();
    EXPECT_TRUE(diag.empty()) << diag.toString();
    World world;
    auto& physics = world.system<PhysicsWorld>();
    // Comes before the query, which looks up Enemy by name.
    applyLayerTable(db, physics);
    GameObject* blob = db.templates().instantiate("enemies/Blob", world, nullptr, diag);
    ASSERT_TRUE(blob) << diag.toString();
    auto* rb = blob->getComponent<Rigidbody2D>();
    auto* c = blob->getComponent<CircleCollider2D>();
    ASSERT_TRUE(rb && c);
    EXPECT_EQ(rb->mass(), 2);
    EXPECT_TRUE(c->isTrigger() && c->isAttached());
    std::vector<Collider2D*> out;
    // The centres are 0.5 apart and the radii add up to 0.25 + 0.26 = 0.51, so they overlap by
    // just 0.01. A collider that ignored the template's radius, if smaller, or its position would
    // be missed. The mask also ties layer 3 in the template to the name Enemy.
    EXPECT_EQ(physics.overlapCircle({2.5f, 1}, 0.26f, LayerMask::get({"Enemy"}), out), 1)
        << "radius 0.25 at (2, 1)";
}
