// The layer table: the game's file, its checks, and name lookups.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "engine/core/diagnostics.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collision_layers.h"
#include "engine/physics/layer_config.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics_world.h"

using namespace hs;

namespace {
const std::string kGameFile = std::string(HELIOSTAT_SOURCE_DIR) + "/content/config/layers.json";

// The temporary stream flushes and closes at the end of its statement, so the file is complete on
// disk before the caller gets the path. An existing file of that name is overwritten, which lets
// the bad-file cases share one name.
std::string writeTemp(const std::string& name, const std::string& text) {
    std::string path = ::testing::TempDir() + name;
    std::ofstream(path) << text;
    return path;
}
} // namespace

TEST(Layers, GameFileLoadsWithTheNamedLayers) {
    LayerConfig config;
    Diagnostics diag;
    ASSERT_TRUE(loadLayerConfig(kGameFile, config, diag)) << diag.toString();
    EXPECT_TRUE(diag.empty()) << diag.toString();
    CollisionLayers layers(config);
    for (const char* name : {"Default", "Tower", "DeathTower", "Enemy", "EnemyFly", "EnemyWall",
                             "EnemyBullet", "Bullet", "Hill", "Border", "UI"})
        EXPECT_GE(layers.nameToLayer(name), 0) << name;
    EXPECT_EQ(layers.nameToLayer("Default"), 0) << "new objects start on layer 0";
    int enemy = layers.nameToLayer("Enemy"), tower = layers.nameToLayer("Tower");
    // Both directions are asked because a table that filled in only the row named in the file
    // would still answer one of them correctly.
    EXPECT_TRUE(layers.collides(enemy, tower) && layers.collides(tower, enemy)) << "symmetric";
    // A mask of 0 has no layer bit set, so this layer collides with nothing, itself included.
    EXPECT_EQ(layers.collisionMask(layers.nameToLayer("DeathTower")), 0);
}

TEST(Layers, BadFilesAreReportedWithFileAndPointer) {
    std::string many = "[";
    // Builds the names L0 to L16, which is 17, one more than the limit of 16. The comma goes
    // before every name but the first.
    for (int i = 0; i < 17; ++i)
        many += (i ? ",\"L" : "\"L") + std::to_string(i) + "\"";
    many += "]";
    struct Case {
        const char* what;
        std::string text;
        // Where in the JSON the fault lies, with list entries counted from 0: /collisions/Enemy/1
        // is the second name in Enemy's row.
        std::string pointer;
        // Only a part of the expected text, matched with find, so the rest of the wording may
        // change freely.
        std::string message;
    };
    const Case cases[] = {
        {"unknown name in the matrix",
         R"({"layers":["Default","Enemy"],"collisions":{"Enemy":["Enemy","Tower"]}})", "/collisions/Enemy/1",
         "unknown layer \"Tower\""},
        {"unknown row", R"({"layers":["Default"],"collisions":{"Ghost":[]}})", "/collisions/Ghost",
         "unknown layer \"Ghost\""},
        {"too many layers", "{\"layers\":" + many + "}", "/layers", "at most 16"},
        {"duplicate name", R"({"layers":["Default","Enemy","Enemy"]})", "/layers/2", "duplicate layer name"},
        {"empty name", R"({"layers":["Default",""]})", "/layers/1", "empty"},
        {"no layers", R"({"collisions":{}})", "/layers", "missing required field"},
        {"wrong type", R"({"layers":"Default"})", "/layers", "expected a list"},
        {"not JSON", R"({"layers":[)", "", "not valid JSON"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        std::string path = writeTemp("layers_bad.json", k.text);
        LayerConfig config;
        // A marker value put in before loading, so that a loader that clears or half fills the
        // config before it fails is caught below.
        config.layers = {"Kept"};
        Diagnostics diag;
        EXPECT_FALSE(loadLayerConfig(path, config, diag));
        EXPECT_EQ(config.layers, std::vector<std::string>{"Kept"}) << "a bad file changes nothing";
        // Stops the test here when nothing was reported, since front() on an empty list is
        // undefined.
        ASSERT_GE(diag.errorCount(), 1);
        const Diagnostic& d = diag.all().front();
        EXPECT_EQ(d.file, path);
        EXPECT_EQ(d.pointer, k.pointer);
        EXPECT_NE(d.message.find(k.message), std::string::npos) << d.message;
    }
    Diagnostics diag;
    LayerConfig config;
    EXPECT_FALSE(loadLayerConfig(::testing::TempDir() + "no_such_layers.json", config, diag));
    EXPECT_EQ(diag.errorCount(), 1);
}

TEST(Layers, MasksByNameUseTheCurrentWorld) {
    World world;
    LayerConfig config;
    Diagnostics diag;
    ASSERT_TRUE(loadLayerConfig(kGameFile, config, diag));
    // The table has to be set before the lookups below: they take no world argument and find the
    // names through the current one.
    world.system<PhysicsWorld>().setLayers(config);
    int enemy = LayerMask::nameToLayer("Enemy"), fly = LayerMask::nameToLayer("EnemyFly");
    LayerMask m = LayerMask::get({"Enemy", "EnemyFly"});
    // Layer n is bit n of the mask, so two names give two bits joined with or.
    EXPECT_EQ(m.value, (1u << enemy) | (1u << fly));
    EXPECT_EQ(LayerMask::layerToName(enemy), "Enemy");
    EXPECT_EQ(LayerMask::nameToLayer("Nope"), -1);

    // The capture starts before the call that logs. The unknown name adds no bit, and the known
    // one still counts.
    LogCapture log;
    EXPECT_EQ(LayerMask::get({"Enemy", "Nope"}).value, 1u << enemy);
    EXPECT_TRUE(log.contains("unknown layer \"Nope\""));
}
