// Timed sequences: a C++20 coroutine type and the things it can wait for.
//
//   Routine Tower::attack() {
//       for (int i = 0; i < comboCount; ++i) {
//           shoot();
//           co_await waitForSeconds(comboTime);   // game seconds: frozen while paused
//       }
//       co_await flashTwice();                     // another Routine, run to its end first
//   }
//   startRoutine(*this, attack());
//
// A Routine does nothing until it is started (RoutineSystem::start or startRoutine) or awaited by a running
// one. Prefer member functions or free functions as routines: a lambda's captures die with the lambda
// object, long before its routine ends.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>

namespace hs {

namespace detail {
struct RoutineTask;
}

// Names one started routine; stays valid (and harmless) after the routine has ended.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

class Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        detail::RoutineTask* task = nullptr;  // set when started or awaited
        std::coroutine_handle<> continuation; // the routine awaiting this one, if nested
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        // Logs the error and stops the whole sequence (the nested ones and their callers).
        void unhandled_exception();
    };

    // Awaiting a routine runs it at once, in the caller's place, until it ends.
    struct Awaiter {
        Handle inner;
        bool await_ready() const noexcept { return !inner || inner.done(); }
        std::coroutine_handle<> await_suspend(Handle outer);
        void await_resume() const noexcept {}
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(h_); }
    Awaiter operator co_await() const& noexcept { return {h_}; }
    Awaiter operator co_await() const&& noexcept { return {h_}; }

  private:
    friend class RoutineSystem;
    explicit Routine(Handle h) : h_(h) {}
    Handle release() {
        Handle h = h_;
        h_ = {};
        return h;
    }
    Handle h_;
};

// What a routine waits for; made by the functions below and used with co_await.
struct RoutineWait {
    enum class Kind { Frame, GameSeconds, RealSeconds, Until, While, Other };
    Kind kind = Kind::Frame;
    double seconds = 0;
    std::function<bool()> predicate;
    uint64_t other = 0;

    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// Waits this many game seconds (scaled time; it does not move while the time scale is 0). A wait always
// lasts at least until the next frame, even for 0 seconds.
RoutineWait waitForSeconds(double seconds);
// Waits this many real seconds, whatever the time scale.
RoutineWait waitForSecondsRealtime(double seconds);
// Resumes in the next frame's routine pass.
RoutineWait nextFrame();
// Resumes once the predicate is true, checked now and then once per frame.
RoutineWait waitUntil(std::function<bool()> predicate);
// Resumes once the predicate is false, checked now and then once per frame.
RoutineWait waitWhile(std::function<bool()> predicate);
// Resumes once another started routine has ended (at once if it already has).
RoutineWait waitForRoutine(RoutineHandle other);

} // namespace hs
