// Plays every tween and tween sequence of a world, after the routines in the systems' update phase.
// Game-time tweens move in the game's ticks (frozen while paused); real-time ones once per frame by the
// unscaled frame time. A tween made during a tick or frame starts moving in the next one. Tweens owned by an
// object are killed when it is destroyed and, by default, when it is deactivated: pooled objects come back
// without stale tweens.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/system.h"
#include "engine/tween/tween_handle.h"
#include "engine/tween/tween_track.h"

namespace hs {

class Component;
class GameObject;

namespace detail {
struct TweenRecord;
}

class TweenSystem final : public System {
  public:
    TweenSystem();
    ~TweenSystem() override;
    int order() const override { return 200; }

    // A tween of the track over `duration` seconds. key is its identity for killTweensOf; owner (optional)
    // kills it with its object; ownerComponent (optional, a component of owner) kills it when that component
    // goes.
    Tween create(const void* key, GameObject* owner, const Component* ownerComponent,
                 std::unique_ptr<detail::TweenTrack> track, float duration);
    TweenSequence createSequence(const void* key = nullptr, GameObject* owner = nullptr);

    // Every tween and sequence child with this target key; with complete, each jumps to its end first.
    void killTweensOf(const void* key, bool complete = false);
    void killAll();
    // Tweens and sequences playing (children count with their sequence).
    size_t activeCount() const;

    // Game-time tweens move by whole ticks, real-time ones once per frame.
    void tick() override { pass(true); }
    void update() override { pass(false); }
    void onObjectDeactivated(GameObject& object) override;
    void onObjectDestroyed(GameObject& object) override;

  private:
    void pass(bool gameTick);
    template <class> friend class TweenControls;
    friend class Tween;
    friend class TweenSequence;
    using Record = detail::TweenRecord;

    Record* find(uint64_t id) const;
    uint64_t registerRecord(Record& r);
    void index(Record& r, bool add);
    void kill(Record& r, bool complete);
    // kill() from outside a pass: frees what it can afterwards.
    void killGuarded(Record& r, bool complete);
    void killOwned(GameObject& object, bool destroyed);
    void advance(Record& r, double dt);
    bool step(Record& r, double position);
    void stepSequence(Record& seq, double from, double to, bool forward);
    bool ownerAlive(const Record& r) const;
    void finishCallbacks(Record& r);
    void addToSequence(Record& seq, Record& child, double at);
    void compact();

    std::vector<std::unique_ptr<Record>> records_; // free tweens and sequences in creation order
    std::unordered_map<uint64_t, Record*> byId_;   // live tweens, sequence children included
    std::unordered_map<const void*, std::vector<Record*>> byKey_;
    std::unordered_map<const GameObject*, std::vector<Record*>> byOwner_;
    uint64_t nextId_ = 1;
    int passDepth_ = 0;
    bool compacting_ = false;
};

} // namespace hs
