// Internal state of one tween or sequence; only the tween system and its handles use it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/tween_handle.h"
#include "engine/tween/tween_track.h"

namespace hs {
class Component;
class GameObject;
} // namespace hs

namespace hs::detail {

struct TweenRecord;

// One place on a sequence's timeline: a tween, a callback, or an interval (neither, only a length).
struct SequenceEntry {
    double at = 0;
    double length = 0; // intervals
    std::unique_ptr<TweenRecord> tween;
    std::function<void()> callback;
};

struct TweenRecord {
    uint64_t id = 0;
    const void* key = nullptr;
    GameObject* owner = nullptr;
    const Component* ownerComponent = nullptr;
    bool killOnDeactivate = true;

    std::unique_ptr<TweenTrack> track; // null for sequences
    double duration = 0;
    double delay = 0;
    Ease ease = Ease::Linear;
    int loops = 1; // -1: for ever
    LoopType loopType = LoopType::Restart;
    bool realtime = false;
    std::function<void()> onComplete;
    std::function<void()> onUpdate;

    int64_t createdStep = 0; // Time::stepCount() when made: it first moves in a later pass
    double elapsed = 0;      // seconds played, delay included
    bool started = false;
    bool killed = false;
    TweenRecord* parent = nullptr; // the sequence holding it
    bool doneThisLoop = false;     // as a child: reached its end in the parent's current loop

    bool isSequence = false;
    std::vector<SequenceEntry> entries; // sorted by `at`, ties in insertion order
    double lastAt = 0;                  // where join() places the next entry
    int loopIndex = 0;
    double loopPos = -1; // timeline position reached in the current loop; -1 before its first step
};

// Loops as played: inside a sequence an endless child plays once.
inline int playedLoops(const TweenRecord& r) {
    if (r.loops > 0) return r.loops;
    return r.parent ? 1 : -1;
}

double sequenceLength(const TweenRecord& seq);

// Delay plus every loop; for an endless tween the delay plus one loop.
inline double playLength(const TweenRecord& r) {
    double one = r.isSequence ? sequenceLength(r) : r.duration;
    int loops = playedLoops(r);
    return r.delay + one * (loops > 0 ? loops : 1);
}

inline double sequenceLength(const TweenRecord& seq) {
    double end = 0;
    for (const auto& e : seq.entries) {
        double len = e.tween ? playLength(*e.tween) : e.length;
        if (e.at + len > end) end = e.at + len;
    }
    return end;
}

} // namespace hs::detail
