// Object model: activation and hook order, deferred destruction, persistence, lookup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"

using namespace hs;

namespace {

// Records every hook into a shared journal as "<name>.<hook>".
struct Journal {
    std::vector<std::string> lines;
    // A space goes in only once something has been written, so an empty journal gives "" and a
    // whole hook sequence can be compared with one string.
    std::string joined() const {
        std::string s;
        for (auto& l : lines)
            s += (s.empty() ? "" : " ") + l;
        return s;
    }
};

// Only the lifecycle hooks are logged. update and fixedUpdate raise counters instead, so the
// expected strings stay the same however many ticks a frame runs.
class Probe : public Component {
  public:
    Probe(Journal& j, std::string name) : j_(j), name_(std::move(name)) {}
    std::function<void(Probe&)> onUpdate;
    std::function<void(Probe&)> onAwake;
    int updates = 0, fixedUpdates = 0;

  protected:
    void awake() override {
        log("awake");
        if (onAwake) onAwake(*this);
    }
    void onEnable() override { log("enable"); }
    void start() override { log("start"); }
    void update() override {
        // Counted before the callback, so a callback that destroys or creates objects already
        // finds its own update included.
        ++updates;
        if (onUpdate) onUpdate(*this);
    }
    void fixedUpdate() override { ++fixedUpdates; }
    void onDisable() override { log("disable"); }
    void onDestroy() override { log("destroy"); }

  private:
    void log(const char* hook) { j_.lines.push_back(name_ + "." + hook); }
    Journal& j_;
    std::string name_;
};

} // namespace

TEST(Objects, ActivationRunsHooksParentsFirstAndOnlyWhenActiveInHierarchy) {
    Journal j; // outlives the world, whose teardown still writes hooks into it
    World world;
    GameObject& root = world.createObject("root");
    // Deactivated before any probe is attached; on an active object addComponent would run awake
    // and enable at once.
    root.setActive(false);
    GameObject& child = world.createObject("child", &root.transform());
    root.addComponent<Probe>(j, "r");
    child.addComponent<Probe>(j, "c");
    EXPECT_EQ(j.joined(), "") << "nothing wakes under an inactive parent";
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());

    // The postponed awake happens here, inside setActive. Each object runs awake and enable
    // together, and the parent finishes both before the child begins.
    root.setActive(true);
    EXPECT_EQ(j.joined(), "r.awake r.enable c.awake c.enable");
    j.lines.clear();

    // With the child already off by its own flag, switching off the root has nothing left to
    // disable in it, hence one c.disable and not two.
    child.setActive(false);
    root.setActive(false);
    EXPECT_EQ(j.joined(), "c.disable r.disable");
    j.lines.clear();

    root.setActive(true); // child stays inactive by its own flag
    // No second r.awake: awake belongs to the first activation, while enable comes with each one.
    EXPECT_EQ(j.joined(), "r.enable");
    j.lines.clear();

    world.frame(Time::kFixedDeltaTime);
    EXPECT_EQ(j.joined(), "r.start") << "start runs once, before the first update, only when active";
}

TEST(Objects, ReparentingUnderInactiveParentDisables) {
    Journal j; // outlives the world, whose teardown still writes hooks into it
    World world;
    GameObject& a = world.createObject("a");
    GameObject& b = world.createObject("b");
    b.setActive(false);
    a.addComponent<Probe>(j, "a");
    j.lines.clear();
    // The object's own flag stays set; the new parent alone makes it inactive. The hook runs
    // within setParent, without waiting for a frame.
    a.transform().setParent(&b.transform());
    EXPECT_EQ(j.joined(), "a.disable");
    EXPECT_FALSE(a.activeInHierarchy());
}

TEST(Objects, ComponentEnableFlagGatesHooksAndUpdates) {
    Journal j; // outlives the world, whose teardown still writes hooks into it
    World world;
    GameObject& o = world.createObject("o");
    auto& p = o.addComponent<Probe>(j, "p");
    // The object was active when the probe was attached, so awake and enable have already run and
    // this adds p.disable. The first frame then neither updates nor starts it; start waits for the
    // second frame, after the flag is back on.
    p.setEnabled(false);
    world.frame(Time::kFixedDeltaTime);
    EXPECT_EQ(p.updates, 0);
    p.setEnabled(true);
    world.frame(Time::kFixedDeltaTime);
    EXPECT_EQ(p.updates, 1);
    EXPECT_EQ(j.joined(), "p.awake p.enable p.disable p.enable p.start");
}

TEST(Objects, DestructionIsDeferredToTheEndOfTheFrameAndSafeDuringIteration) {
    Journal j; // outlives the world, whose teardown still writes hooks into it
    World world;
    std::vector<Probe*> probes;
    for (int i = 0; i < 5; ++i) {
        GameObject& o = world.createObject("o" + std::to_string(i));
        probes.push_back(&o.addComponent<Probe>(j, "p" + std::to_string(i)));
    }
    // The first one destroys every other object, including ones not yet updated this frame,
    // and makes a new one: the destroyed do not update again, the new one waits for the next frame.
    GameObject* spawned = nullptr;
    probes[0]->onUpdate = [&](Probe& self) {
        // Makes the callback act once. In the second frame probes[1] and probes[3] are already
        // gone, so running the loop again would use dead pointers.
        if (spawned) return;
        for (int i = 1; i < 5; i += 2)
            self.world().destroy(probes[i]->gameObject());
        spawned = &self.world().createObject("spawned");
        spawned->addComponent<Probe>(j, "s");
    };
    world.frame(Time::kFixedDeltaTime);
    // Only the even probes may be read after the frame; those of o1 and o3 were destroyed at its
    // end.
    EXPECT_EQ(probes[0]->updates, 1);
    EXPECT_EQ(probes[2]->updates, 1);
    EXPECT_EQ(world.objectCount(), 4u) << "two destroyed, one created";
    EXPECT_EQ(world.find("o1"), nullptr);
    ASSERT_NE(world.find("spawned"), nullptr);
    EXPECT_EQ(spawned->getComponent<Probe>()->updates, 0);
    // Checks that the two hooks of one doomed object follow each other directly, not where the
    // pair stands in the journal.
    EXPECT_NE(j.joined().find("p1.disable p1.destroy"), std::string::npos);
    world.frame(Time::kFixedDeltaTime);
    EXPECT_EQ(spawned->getComponent<Probe>()->updates, 1);
}

TEST(Objects, DestroyTakesTheWholeSubtreeAndHooksMayDestroyMore) {
    Journal j; // outlives the world, whose teardown still writes hooks into it
    World world;
    GameObject& root = world.createObject("root");
    GameObject& child = world.createObject("child", &root.transform());
    GameObject& other = world.createObject("other");
    root.addComponent<Probe>(j, "r");
    child.addComponent<Probe>(j, "c");
    other.addComponent<Probe>(j, "o");
    struct Chain : Component {
        GameObject* victim = nullptr;
        // Asks for another destruction while the flush is already running. The victim is
        // dereferenced unchecked, so it must be set and still exist at that point.
        void onDestroy() override { world().destroy(*victim); }
    };
    child.addComponent<Chain>().victim = &other;
    j.lines.clear();
    world.destroy(root);
    // The mark reaches the whole subtree at once, although the objects are removed only when the
    // frame ends.
    EXPECT_TRUE(child.isDestroyed());
    EXPECT_EQ(world.find("child"), nullptr) << "a doomed object is no longer found";
    world.frame(Time::kFixedDeltaTime);
    // The other object is not doomed yet when the frame begins, so it still starts. In the flush
    // both disables of the subtree come before its first destroy, then the victim gets its own
    // pair.
    EXPECT_EQ(j.joined(), "o.start r.disable c.disable r.destroy c.destroy o.disable o.destroy")
        << "the doomed never start; the chained victim goes in the same flush";
    EXPECT_EQ(world.objectCount(), 0u);
}

TEST(Objects, DestroyingAComponentLeavesTheObject) {
    Journal j; // outlives the world, whose teardown still writes hooks into it
    World world;
    GameObject& o = world.createObject("o");
    auto& p = o.addComponent<Probe>(j, "p");
    world.destroy(p);
    world.frame(Time::kFixedDeltaTime);
    // The object is asked instead of p, because the reference is dead once the frame has flushed
    // it. The journal has no p.start, as the probe was doomed before its first frame.
    EXPECT_EQ(o.getComponent<Probe>(), nullptr);
    EXPECT_EQ(j.joined(), "p.awake p.enable p.disable p.destroy");
    EXPECT_EQ(world.objectCount(), 1u);
}

TEST(Objects, PersistentRootsSurviveSceneUnload) {
    World world;
    GameObject& keep = world.createObject("managers");
    GameObject& sub = world.createObject("audio", &keep.transform());
    world.dontDestroyOnLoad(sub); // marks the root
    world.createObject("level");
    world.destroySceneObjects();
    // Carries out the pending destruction directly, without running a frame.
    world.flushDestroyed();
    EXPECT_NE(world.find("managers"), nullptr);
    // A slash in the name walks from a root down to its child.
    EXPECT_NE(world.find("managers/audio"), nullptr);
    EXPECT_EQ(world.find("level"), nullptr);
}

TEST(Objects, SingleInstanceSlotsStartCleanWithEachWorld) {
    struct Manager : Component {};
    {
        World world;
        auto& m = world.createObject("m").addComponent<Manager>();
        world.setInstance<Manager>(&m);
        // The slot is reached through the current world, without a reference to it. Had it
        // outlived that world, the fresh one below would hand out a dangling pointer.
        EXPECT_EQ(World::current()->instance<Manager>(), &m);
    }
    World fresh;
    EXPECT_EQ(fresh.instance<Manager>(), nullptr);
}

TEST(Objects, FindByTypeSkipsInactiveUnlessAsked) {
    World world;
    struct Marker : Component {};
    GameObject& a = world.createObject("a");
    a.addComponent<Marker>();
    a.setActive(false);
    EXPECT_EQ(world.findObjectOfType<Marker>(), nullptr);
    EXPECT_NE(world.findObjectOfType<Marker>(true), nullptr);
    EXPECT_EQ(world.findObjectsOfType<Marker>(true).size(), 1u);
}

TEST(Transforms, WorldAndLocalValuesComposeThroughParents) {
    World world;
    GameObject& parent = world.createObject("p");
    GameObject& child = world.createObject("c", &parent.transform());
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setRotation(90);
    parent.transform().setLocalScale({2, 2, 1});
    child.transform().setLocalPosition({1, 0, 0});
    // The local point (1, 0) is scaled by 2 to (2, 0), turned by 90 degrees to (0, 2), then moved
    // by (10, 0) to (10, 2).
    Vec3 p = child.transform().position();
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.y, 2, 1e-4);
    // The same steps backwards: (0, 0) less (10, 0) is (-10, 0), turned back by 90 degrees it is
    // (0, 10), and halved (0, 5).
    child.transform().setPosition({0, 0, 0});
    EXPECT_NEAR(child.transform().localPosition().x, 0, 1e-4);
    EXPECT_NEAR(child.transform().localPosition().y, 5, 1e-4);
    // Reparenting keeps the world placement by default.
    child.transform().setParent(nullptr);
    EXPECT_NEAR(child.transform().position().x, 0, 1e-4);
    // The parent's scale of 2 moves into the child's own scale, which was 1, so its size in the
    // world does not change.
    EXPECT_NEAR(child.transform().localScale().x, 2, 1e-4);
}

TEST(Transforms, CyclesAreRefused) {
    World world;
    GameObject& a = world.createObject("a");
    GameObject& b = world.createObject("b", &a.transform());
    // b is already below a, so this would close a loop and a walk up the parents would not end.
    // The call leaves a as a root.
    a.transform().setParent(&b.transform());
    EXPECT_EQ(a.transform().parent(), nullptr);
}
