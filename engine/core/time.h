// The two clocks of a world: game time, which advances only in whole ticks, and real time.
#pragma once

#include <cstdint>

namespace hs {

class Time {
  public:
    static constexpr float kFixedDeltaTime = 0.02f; // game seconds per tick
    static constexpr double kTickSeconds = 0.02;    // the same for clocks that add ticks up
    // A frame that owes more ticks runs these and forgets the rest: a slow machine plays slower, never
    // with ticks skipped. (At 8x and 60 frames a second a frame owes about 7.)
    static constexpr int kMaxTicksPerFrame = 32;
    static constexpr float kMaxFrameTime = 0.25f; // a longer real frame counts as this long

    // Inside a tick: the tick's 0.02 game seconds. Outside (the interface's once-per-frame update): the
    // game seconds the frame's ticks covered.
    float deltaTime() const { return inTick_ ? kFixedDeltaTime : frameGameTime_; }
    // Real seconds of this frame, unaffected by the time scale (a tick gets its share of the frame).
    float unscaledDeltaTime() const { return inTick_ ? tickRealTime_ : unscaledDeltaTime_; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale > 0 ? scale : 0; }
    // Game seconds since the world began: ticks run times 0.02.
    double time() const { return time_; }
    // Real seconds since the world began.
    double realTime() const { return realTime_; }
    int64_t frameCount() const { return frameCount_; }
    // Ticks run since the world began.
    int64_t tickCount() const { return tickCount_; }
    // Counts every tick and every frame's real-time pass: what "the next step" of a routine or the
    // creation stamp of a tween compares against.
    int64_t stepCount() const { return stepCount_; }
    bool inTick() const { return inTick_; }
    // Ticks the current frame runs.
    int ticksThisFrame() const { return ticksThisFrame_; }

    // Called by World::frame: takes the real frame time and works out the frame's ticks.
    void beginFrame(float realDt);
    void beginTick();
    void endTick();

  private:
    float unscaledDeltaTime_ = 0, timeScale_ = 1;
    float frameGameTime_ = 0, tickRealTime_ = 0;
    double time_ = 0, realTime_ = 0;
    double owed_ = 0; // game seconds owed to ticks not run yet
    int64_t frameCount_ = 0, tickCount_ = 0, stepCount_ = 0;
    int ticksThisFrame_ = 0;
    bool inTick_ = false;
};

} // namespace hs
