// Runs the started routines of a world: resumes them after the components' update and stops them with
// their owner's object.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/system.h"
#include "engine/routine/routine.h"

namespace hs {

class Component;
class GameObject;
class RoutineSystem;

namespace detail {
// One started routine and what it waits for. Owned by the RoutineSystem.
struct RoutineTask {
    uint64_t id = 0;
    RoutineSystem* system = nullptr;
    GameObject* object = nullptr;
    Component* owner = nullptr;
    std::coroutine_handle<> root; // owned; null once the frame is gone
    std::coroutine_handle<> leaf; // the innermost routine, the one to resume
    RoutineWait::Kind wait = RoutineWait::Kind::Frame;
    double deadline = 0;
    std::function<bool()> predicate;
    uint64_t other = 0;
    int64_t suspendStep = 0; // Time::stepCount() when it last waited
    bool gameSide = false;   // last waited inside a game tick: resumed in ticks only
    bool stopped = false;    // stop asked; the frame goes as soon as it is not executing
    bool running = false;    // executing right now (somewhere up the call stack)
    bool done = false;       // the outermost routine returned
};
} // namespace detail

class RoutineSystem final : public System {
  public:
    RoutineSystem() = default;
    ~RoutineSystem() override;
    // After the other update systems of order 0, before tweens.
    int order() const override { return 100; }

    // Runs the routine at once up to its first wait, then resumes it every frame its wait is over. The
    // owner's object must be active; the routine stops when that object is deactivated or destroyed, or the
    // owner component is destroyed. Returns an empty handle (and logs) when the routine cannot start.
    RoutineHandle start(Component& owner, Routine routine);
    // Stops a routine: its frame and locals are destroyed, it never resumes. From inside itself the rest of
    // the current step runs to its next wait first. Unknown or ended handles are ignored.
    void stop(RoutineHandle handle);
    void stopAll(const Component& owner);
    void stopAll(const GameObject& object);
    bool isRunning(RoutineHandle handle) const;
    size_t runningCount() const { return byId_.size(); }

    // A routine that last waited inside a game tick resumes in the ticks (the next frame is the next
    // tick, game seconds are whole ticks), so it runs alike at every speed; one that waited outside
    // them, and every wait for real seconds, resumes in the frame's real-time pass.
    void tick() override { pass(true); }
    void update() override { pass(false); }
    void onObjectDeactivated(GameObject& object) override;
    void onObjectDestroyed(GameObject& object) override;

  private:
    friend struct RoutineWait;
    using Task = detail::RoutineTask;

    void pass(bool gameTick);
    void resume(Task& task);
    void stopTask(Task& task);
    void finish(Task& task);
    void compact();
    bool ownerAlive(const Task& task) const;
    bool waitOver(Task& task);
    void suspend(Task& task, RoutineWait& wait, std::coroutine_handle<> h);

    std::vector<std::unique_ptr<Task>> tasks_; // start order; dead entries go in compact()
    std::unordered_map<uint64_t, Task*> byId_; // live tasks only
    std::unordered_map<const GameObject*, int> perObject_;
    uint64_t nextId_ = 1;
    int passDepth_ = 0;
    bool compacting_ = false;
    bool tearingDown_ = false;
};

// Shorthands through the owner's world.
RoutineHandle startRoutine(Component& owner, Routine routine);
// Uses the current world (World::current()).
void stopRoutine(RoutineHandle handle);
void stopAllRoutines(Component& owner);

} // namespace hs
