// The routine pass of the frame loop and the stopping rules.
#include "engine/routine/routine_system.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace hs {

namespace {
// Clock sums of float frame times drift a little; a wait that is due within this is over.
constexpr double kTimeEpsilon = 1e-6;
} // namespace

RoutineSystem::~RoutineSystem() {
    // Destroying frames runs destructors of locals, which may call start(); this flag makes it
    // refuse, so no task is added during the loop.
    tearingDown_ = true;
    for (size_t i = 0; i < tasks_.size(); ++i)
        stopTask(*tasks_[i]);
    byId_.clear();
    perObject_.clear();
}

// Runs the routine at once up to its first wait, so the returned handle may already name an ended
// routine.
RoutineHandle RoutineSystem::start(Component& owner, Routine routine) {
    if (!routine.valid()) return {};
    GameObject& object = owner.gameObject();
    if (tearingDown_) return {};
    if (owner.isDestroyed() || !object.activeInHierarchy()) {
        Log::warning("Routine not started: object '" + object.name() + "' is inactive or destroyed");
        return {}; // the routine's frame goes with `routine`
    }
    auto task = std::make_unique<Task>();
    Task& t = *task;
    t.id = nextId_++;
    t.system = this;
    t.object = &object;
    t.owner = &owner;
    // From here the task owns the coroutine frame, and finish() destroys it.
    Routine::Handle h = routine.release();
    h.promise().task = &t;
    t.root = h;
    t.leaf = h;
    tasks_.push_back(std::move(task));
    // Registered before the first step, so a stopAll() called from inside that step finds the
    // task.
    byId_[t.id] = &t;
    ++perObject_[&object];
    // Copied now because compact() may free the task if its first step ended it.
    RoutineHandle handle{t.id};
    resume(t);
    compact();
    return handle;
}

void RoutineSystem::stop(RoutineHandle handle) {
    auto it = byId_.find(handle.id);
    if (it != byId_.end()) stopTask(*it->second);
}

void RoutineSystem::stopAll(const Component& owner) {
    // The per-object count spares the walk over all tasks when the object has no routines.
    if (!perObject_.count(&owner.gameObject())) return;
    for (size_t i = 0; i < tasks_.size(); ++i)
        if (tasks_[i]->owner == &owner) stopTask(*tasks_[i]);
}

void RoutineSystem::stopAll(const GameObject& object) {
    if (!perObject_.count(&object)) return;
    for (size_t i = 0; i < tasks_.size(); ++i)
        if (tasks_[i]->object == &object) stopTask(*tasks_[i]);
}

bool RoutineSystem::isRunning(RoutineHandle handle) const {
    auto it = byId_.find(handle.id);
    // A routine stopped during its own step stays in byId_ until the step returns, hence the check
    // of stopped.
    return it != byId_.end() && !it->second->stopped;
}

void RoutineSystem::pass(bool gameTick) {
    // While the depth is above 0, compact() does nothing, so indices and the reference t stay good
    // even when a step starts routines.
    ++passDepth_;
    const int64_t step = world().time().stepCount();
    // Index walk: routines started during the pass are appended and wait for the next frame anyway.
    for (size_t i = 0; i < tasks_.size(); ++i) {
        Task& t = *tasks_[i];
        if (!t.root || t.stopped || t.running) continue;
        if (!ownerAlive(t)) {
            stopTask(t);
            continue;
        }
        // A task suspended in step 10 is first looked at in step 11, so even a wait of 0 seconds
        // cannot end in the step that began it.
        if (t.suspendStep >= step) continue;
        // Waits begun inside a game tick are served by pass(true), others by pass(false).
        // Real-time waits go to pass(false) wherever they began.
        if ((t.gameSide && t.wait != RoutineWait::Kind::RealSeconds) != gameTick) continue;
        // The predicate runs user code that may stop this very task, so its state is checked
        // again.
        if (!waitOver(t) || !t.root || t.stopped) continue;
        resume(t);
    }
    --passDepth_;
    compact();
}

// Deactivation ends the routines for good; activating the object again does not resume them.
void RoutineSystem::onObjectDeactivated(GameObject& object) {
    stopAll(object);
}
void RoutineSystem::onObjectDestroyed(GameObject& object) {
    stopAll(object);
}

// Called from RoutineWait::await_suspend. The leaf is the innermost routine, the one to resume,
// while root stays the outermost. A 1.5 second wait begun at 10.0 gets the deadline 11.5.
void RoutineSystem::suspend(Task& task, RoutineWait& wait, std::coroutine_handle<> h) {
    const Time& time = world().time();
    task.leaf = h;
    task.wait = wait.kind;
    task.suspendStep = time.stepCount();
    task.gameSide = time.inTick();
    task.other = wait.other;
    task.predicate = std::move(wait.predicate);
    if (wait.kind == RoutineWait::Kind::GameSeconds) task.deadline = time.time() + wait.seconds;
    if (wait.kind == RoutineWait::Kind::RealSeconds) task.deadline = time.realTime() + wait.seconds;
}

bool RoutineSystem::waitOver(Task& t) {
    const Time& time = world().time();
    switch (t.wait) {
    case RoutineWait::Kind::Frame:
        return true;
    case RoutineWait::Kind::GameSeconds:
        return time.time() + kTimeEpsilon >= t.deadline;
    case RoutineWait::Kind::RealSeconds:
        return time.realTime() + kTimeEpsilon >= t.deadline;
    case RoutineWait::Kind::Until:
        return !t.predicate || t.predicate();
    case RoutineWait::Kind::While:
        return !t.predicate || !t.predicate();
    case RoutineWait::Kind::Other:
        return !isRunning(RoutineHandle{t.other});
    }
    return true;
}

// Reads the object itself, so its tasks must be stopped before it is freed; onObjectDestroyed does
// that.
bool RoutineSystem::ownerAlive(const Task& t) const {
    if (t.object->isDestroyed() || !t.object->activeInHierarchy()) return false;
    // A component destroyed on its own is only seen through its object's list; compare pointers only.
    for (const auto& c : t.object->components())
        if (c.get() == t.owner) return !c->isDestroyed();
    return false;
}

void RoutineSystem::resume(Task& t) {
    // The predicate of the finished wait goes after the step, so a step cannot pull it from under itself.
    auto predicate = std::move(t.predicate);
    t.predicate = nullptr;
    t.running = true;
    // Returns at the next wait, at the end or after an exception. A nested routine that ends
    // passes control to its caller within this same call.
    t.leaf.resume();
    t.running = false;
    if (t.stopped || t.done) finish(t);
}

// A running task is only flagged, since a coroutine's frame must not be destroyed while it
// executes; resume() finishes it once the step returns.
void RoutineSystem::stopTask(Task& t) {
    if (!t.root) return;
    t.stopped = true;
    if (!t.running) finish(t);
}

void RoutineSystem::finish(Task& t) {
    if (!t.root) return;
    std::coroutine_handle<> h = t.root;
    // Cleared before the frame is destroyed, so a destructor that stops this task again returns at
    // the root check.
    t.root = {};
    t.leaf = {};
    t.stopped = true;
    byId_.erase(t.id);
    auto it = perObject_.find(t.object);
    if (it != perObject_.end() && --it->second <= 0) perObject_.erase(it);
    // Locals' destructors run here and may start or stop other routines.
    h.destroy();
}

// Dead tasks are moved aside and freed last, when tasks_ is whole again, because freeing a task
// also destroys its predicate and whatever that captured.
void RoutineSystem::compact() {
    if (passDepth_ > 0 || compacting_) return;
    compacting_ = true;
    std::vector<std::unique_ptr<Task>> dead;
    for (auto& t : tasks_)
        if (!t->root && !t->running) dead.push_back(std::move(t));
    tasks_.erase(std::remove(tasks_.begin(), tasks_.end(), nullptr), tasks_.end());
    compacting_ = false;
    dead.clear();
}

RoutineHandle startRoutine(Component& owner, Routine routine) {
    return owner.world().system<RoutineSystem>().start(owner, std::move(routine));
}

// A handle does not name its world, so the current one is used; without a world or a routine
// system nothing happens.
void stopRoutine(RoutineHandle handle) {
    if (World* w = World::current())
        if (auto* s = w->getSystem<RoutineSystem>()) s->stop(handle);
}

void stopAllRoutines(Component& owner) {
    if (auto* s = owner.world().getSystem<RoutineSystem>()) s->stopAll(owner);
}

} // namespace hs
