// Keeps one and the same sound from starting again within a short real-time interval, so that dozens
// of hits on one frame are heard once. The clock is injected (real seconds), so tests drive it by hand.
#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>

#include "engine/audio/audio_clip.h"

namespace hs {

class SoundThrottle {
  public:
    using Clock = std::function<double()>;
    static constexpr double kDefaultInterval = 0.085; // seconds

    explicit SoundThrottle(Clock clock, double interval = kDefaultInterval);

    // True when the sound did not start within the interval before now.
    bool canStart(uint64_t key) const;
    // Records a start now.
    void markStarted(uint64_t key);
    // canStart, and if so markStarted: the one call a player of sounds needs.
    bool tryStart(uint64_t key);

    bool canStart(const AudioClip& clip) const { return canStart(clip.id()); }
    void markStarted(const AudioClip& clip) { markStarted(clip.id()); }
    bool tryStart(const AudioClip& clip) { return tryStart(clip.id()); }

    double interval() const { return interval_; }
    // Sounds still blocked (expired entries are dropped as starts come in).
    int blockedCount() const;
    void clear() { started_.clear(); }

  private:
    void prune(double now);

    Clock clock_;
    double interval_;
    std::unordered_map<uint64_t, double> started_; // key → real time of its last start
};

} // namespace hs
