// The two clocks of a world: game time (scaled, 0 while paused) and real time.
#pragma once

#include <cstdint>

namespace hs {

class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f; // game seconds per physics step
    static constexpr int kMaxFixedStepsPerFrame = 8;
    static constexpr float kMaxFrameTime = 0.25f; // a longer real frame counts as this long

    // Game seconds of this frame (the fixed step inside a physics step).
    float deltaTime() const { return inFixedStep_ ? kFixedDeltaTime : deltaTime_; }
    // Real seconds of this frame, unaffected by the time scale.
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    // Game seconds since the world began.
    double time() const { return time_; }
    // Real seconds since the world began.
    double realTime() const { return realTime_; }
    int64_t frameCount() const { return frameCount_; }
    bool inFixedStep() const { return inFixedStep_; }

    // Called by World::frame.
    void beginFrame(float realDt);
    // Number of physics steps this frame owes (already clamped).
    int takeFixedSteps();
    void setInFixedStep(bool on) { inFixedStep_ = on; }

private:
    float deltaTime_ = 0, unscaledDeltaTime_ = 0, timeScale_ = 1;
    double time_ = 0, realTime_ = 0;
    double fixedAccumulator_ = 0;
    int64_t frameCount_ = 0;
    bool inFixedStep_ = false;
};

} // namespace hs
