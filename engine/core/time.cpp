#include "engine/core/time.h"

namespace hs {

void Time::beginFrame(float realDt) {
    if (realDt < 0) realDt = 0;
    if (realDt > kMaxFrameTime) realDt = kMaxFrameTime;
    unscaledDeltaTime_ = realDt;
    deltaTime_ = realDt * timeScale_;
    time_ += deltaTime_;
    realTime_ += realDt;
    fixedAccumulator_ += deltaTime_;
    ++frameCount_;
}

int Time::takeFixedSteps() {
    // A small epsilon so that 0.02 accumulated from floats still counts as one whole step.
    int steps = 0;
    while (fixedAccumulator_ + 1e-7 >= kFixedDeltaTime && steps < kMaxFixedStepsPerFrame) {
        fixedAccumulator_ -= kFixedDeltaTime;
        ++steps;
    }
    // Steps beyond the clamp are dropped, not owed: a slow machine plays slower instead of spiralling.
    if (steps == kMaxFixedStepsPerFrame && fixedAccumulator_ > kFixedDeltaTime) fixedAccumulator_ = 0;
    if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;
    return steps;
}

} // namespace hs
