// Same-sound throttle on an injected real-time clock.
#include "engine/audio/sound_throttle.h"

namespace hs {

SoundThrottle::SoundThrottle(Clock clock, double interval) : clock_(std::move(clock)), interval_(interval) {}

bool SoundThrottle::canStart(uint64_t key) const {
    auto it = started_.find(key);
    // A key with no entry may start. The limit itself counts as free: with an interval of 0.5 and
    // a start at 1.0, a call at 1.25 is refused and one at 1.5 passes.
    return it == started_.end() || clock_() - it->second >= interval_;
}

void SoundThrottle::markStarted(uint64_t key) {
    double now = clock_();
    // Dropping expired entries never changes what canStart answers, since a missing key and an
    // expired one both pass; it only keeps the map small.
    prune(now);
    started_[key] = now;
}

bool SoundThrottle::tryStart(uint64_t key) {
    // A refused try leaves the stored time alone, so steady retries can't prolong the block.
    if (!canStart(key)) return false;
    markStarted(key);
    return true;
}

int SoundThrottle::blockedCount() const {
    double now = clock_();
    int n = 0;
    for (auto& [key, t] : started_)
        n += now - t < interval_;
    return n;
}

void SoundThrottle::prune(double now) {
    std::erase_if(started_, [&](const auto& e) { return now - e.second >= interval_; });
}

} // namespace hs
