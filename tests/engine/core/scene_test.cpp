// Scene loading over frames: unloading, building a few roots per frame, persistence, single instances.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"

using namespace hs;

namespace {

// Follows the game's single-instance rule: the first copy registers and is kept across loads; a later
// copy removes its whole object at creation.
struct Manager : Component {
  protected:
    void awake() override {
        if (world().instance<Manager>()) {
            world().destroy(gameObject());
            return;
        }
        world().setInstance(this);
        world().dontDestroyOnLoad(gameObject());
    }
    void onDestroy() override {
        if (world().instance<Manager>() == this) world().setInstance<Manager>(nullptr);
    }
};

// Counts the roots that exist when it wakes: the whole scene is built before any of it wakes.
struct Census : Component {
    size_t rootsSeen = 0;

  protected:
    void awake() override { rootsSeen = world().roots().size(); }
};

class Scenes : public ::testing::Test {
  protected:
    Scenes() {
        lib.components().registerType<Manager>("Manager");
        lib.components().registerType<Census>("Census");
        addScene("scenes/menu.json", R"({"objects": [
            {"name": "Managers", "components": [{"type": "Manager"}], "children": [{"name": "Audio"}]},
            {"name": "Menu"}]})");
        std::string big = R"({"objects": [{"name": "Counter", "components": [{"type": "Census"}]})";
        for (int i = 1; i < 10; ++i)
            big += R"(, {"name": "Obj)" + std::to_string(i) + R"("})";
        big += R"(, {"name": "Asleep", "active": false}]})";
        addScene("scenes/battle.json", big.c_str());
        world.addSystem<SceneManager>(
            lib, std::vector<std::string>{"scenes/menu.json", "scenes/battle.json", "scenes/none.json"}, 4);
    }
    void addScene(const std::string& path, const char* json) {
        Diagnostics diag;
        ASSERT_TRUE(lib.addScene(path, Json::parse(json), diag)) << diag.toString();
    }
    SceneManager& scenes() { return *world.getSystem<SceneManager>(); }
    int runUntilDone(const SceneLoad& load, int limit = 20) {
        int frames = 0;
        while (!load.isDone() && frames < limit) {
            world.frame(1 / 60.0f);
            ++frames;
        }
        return frames;
    }
    std::vector<std::string> rootNames() const {
        std::vector<std::string> out;
        for (auto* r : world.roots())
            out.push_back(r->name());
        return out;
    }

    TemplateLibrary lib;
    World world;
};

} // namespace

TEST_F(Scenes, LoadsOverFramesKeepingOnlyPersistentRoots) {
    GameObject& kept = world.createObject("Kept");
    world.dontDestroyOnLoad(kept);
    world.createObject("Old");

    auto load = scenes().loadSceneAsync(1);
    int callbacks = 0;
    load->onCompleted([&] { ++callbacks; });
    EXPECT_FALSE(load->isDone());

    world.frame(1 / 60.0f); // unload
    EXPECT_EQ(rootNames(), std::vector<std::string>{"Kept"});
    float last = load->progress();
    int frames = 1;
    while (!load->isDone()) {
        // Roots being built stay asleep and out of sight until the whole scene is there.
        EXPECT_EQ(world.find("Counter"), nullptr);
        world.frame(1 / 60.0f);
        ASSERT_LT(++frames, 20);
        EXPECT_GE(load->progress(), last);
        last = load->progress();
    }
    // 11 roots at 4 a frame: unload, three building frames, then the activation.
    EXPECT_EQ(frames, 5);
    EXPECT_EQ(callbacks, 1);
    EXPECT_FLOAT_EQ(load->progress(), 1);
    EXPECT_FALSE(load->failed());
    EXPECT_EQ(scenes().activeScene(), 1);
    EXPECT_EQ(world.roots().size(), 12u);
    EXPECT_NE(world.find("Kept"), nullptr);
    EXPECT_NE(world.find("Obj9"), nullptr);
    EXPECT_FALSE(world.roots().back()->activeSelf()); // "Asleep" keeps its own flag
    EXPECT_EQ(world.find("Counter")->getComponent<Census>()->rootsSeen, 12u);

    bool late = false;
    load->onCompleted([&] { late = true; });
    EXPECT_TRUE(late);
}

TEST_F(Scenes, ASingleInstanceInBothThePersistentSetAndTheNewSceneLeavesTheFirst) {
    auto first = scenes().loadSceneAsync(0);
    runUntilDone(*first);
    Manager* original = world.instance<Manager>();
    ASSERT_NE(original, nullptr);

    for (int scene : {0, 1, 0}) {
        auto load = scenes().loadSceneAsync(scene);
        runUntilDone(*load);
        world.frame(1 / 60.0f);
        auto managers = world.findObjectsOfType<Manager>(true);
        ASSERT_EQ(managers.size(), 1u) << "after scene " << scene;
        EXPECT_EQ(managers[0], original);
        EXPECT_EQ(world.instance<Manager>(), original);
        // The later copy took its whole object (and child) with it: the persistent Managers and Audio,
        // plus the scene's own roots.
        EXPECT_EQ(world.objectCount(), 2u + (scene == 0 ? 1u : 11u));
    }
    EXPECT_EQ(rootNames().front(), "Managers");
    EXPECT_NE(world.find("Menu"), nullptr);
}

TEST_F(Scenes, BadRequestsFailAtOnceAndQueuedLoadsRunInOrder) {
    world.createObject("Old");
    LogCapture log;
    for (int bad : {-1, 3, 2}) { // out of range, past the end, a file the library does not have
        auto load = scenes().loadSceneAsync(bad);
        EXPECT_TRUE(load->isDone());
        EXPECT_TRUE(load->failed());
    }
    EXPECT_TRUE(log.contains("scenes/none.json"));
    world.frame(1 / 60.0f);
    EXPECT_NE(world.find("Old"), nullptr);

    std::vector<int> order;
    auto a = scenes().loadSceneAsync(1);
    auto b = scenes().loadSceneAsync(0);
    a->onCompleted([&] { order.push_back(scenes().activeScene()); });
    b->onCompleted([&] { order.push_back(scenes().activeScene()); });
    runUntilDone(*b, 40);
    EXPECT_EQ(order, (std::vector<int>{1, 0}));
    EXPECT_EQ(world.find("Counter"), nullptr);
    EXPECT_NE(world.find("Menu"), nullptr);
    EXPECT_FALSE(scenes().isLoading());
}
