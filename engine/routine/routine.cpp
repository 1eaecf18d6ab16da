// The coroutine type's promise and awaiters; the waiting itself is the RoutineSystem's.
#include "engine/routine/routine.h"

#include <exception>
#include <string>

#include "engine/core/log.h"
#include "engine/routine/routine_system.h"

namespace hs {

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}

Routine::~Routine() {
    // Destroying a nested routine's frame destroys its locals and, through its own temporaries, the frames
    // of whatever it was awaiting.
    if (h_) h_.destroy();
}

void Routine::promise_type::unhandled_exception() {
    std::string what = "unknown exception";
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    Log::error("Routine stopped by an exception: " + what);
    if (task) task->stopped = true;
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation && p.task && !p.task->stopped) return p.continuation;
    if (!p.continuation && p.task) p.task->done = true;
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::Awaiter::await_suspend(Handle outer) {
    detail::RoutineTask* task = outer.promise().task;
    // A stopped sequence stays where it is until its frame is destroyed.
    if (!task || task->stopped) return std::noop_coroutine();
    inner.promise().task = task;
    inner.promise().continuation = outer;
    task->leaf = inner;
    return inner;
}

bool RoutineWait::await_suspend(Routine::Handle h) {
    detail::RoutineTask* task = h.promise().task;
    if (!task) return false;
    if (task->stopped) return true;
    // A missing predicate counts as already satisfied rather than as a wait for ever.
    if (kind == Kind::Until && (!predicate || predicate())) return false;
    if (kind == Kind::While && (!predicate || !predicate())) return false;
    if (kind == Kind::Other && !task->system->isRunning(RoutineHandle{other})) return false;
    // The predicate may have stopped this very routine.
    if (task->stopped) return true;
    task->system->suspend(*task, *this, h);
    return true;
}

RoutineWait waitForSeconds(double seconds) {
    return {RoutineWait::Kind::GameSeconds, seconds, {}, 0};
}
RoutineWait waitForSecondsRealtime(double seconds) {
    return {RoutineWait::Kind::RealSeconds, seconds, {}, 0};
}
RoutineWait nextFrame() {
    return {RoutineWait::Kind::Frame, 0, {}, 0};
}
RoutineWait waitUntil(std::function<bool()> predicate) {
    return {RoutineWait::Kind::Until, 0, std::move(predicate), 0};
}
RoutineWait waitWhile(std::function<bool()> predicate) {
    return {RoutineWait::Kind::While, 0, std::move(predicate), 0};
}
RoutineWait waitForRoutine(RoutineHandle other) {
    return {RoutineWait::Kind::Other, 0, {}, other.id};
}

} // namespace hs
