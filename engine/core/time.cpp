#include "engine/core/time.h"

namespace hs {

void Time::beginFrame(float realDt) {
    if (!(realDt > 0)) realDt = 0;
    if (realDt > kMaxFrameTime) realDt = kMaxFrameTime;
    unscaledDeltaTime_ = realDt;
    realTime_ += realDt;
    ++frameCount_;
    ++stepCount_;
    owed_ += static_cast<double>(realDt) * timeScale_;
    // A small epsilon so that 0.02 accumulated from floats still counts as one whole tick.
    int ticks = 0;
    while (owed_ + 1e-7 >= kFixedDeltaTime && ticks < kMaxTicksPerFrame) {
        owed_ -= kFixedDeltaTime;
        ++ticks;
    }
    // Owed time beyond the cap is forgotten, not caught up: the game slows instead of spiralling.
    if (ticks == kMaxTicksPerFrame && owed_ > kFixedDeltaTime) owed_ = 0;
    if (owed_ < 0) owed_ = 0;
    ticksThisFrame_ = ticks;
    frameGameTime_ = static_cast<float>(ticks * kTickSeconds);
    tickRealTime_ = ticks > 0 ? realDt / static_cast<float>(ticks) : 0;
}

void Time::beginTick() {
    inTick_ = true;
    ++tickCount_;
    ++stepCount_;
    // From the count, not a running sum, so game time is the same however the ticks fell into frames.
    time_ = static_cast<double>(tickCount_) * kTickSeconds;
}

void Time::endTick() {
    inTick_ = false;
}

} // namespace hs
