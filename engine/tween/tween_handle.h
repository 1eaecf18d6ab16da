// Handles to running tweens and tween sequences, with the fluent settings:
//   tweenLocalScale(t, big, 0.3f).setEase(Ease::OutElastic).from().setRealtime();
// A handle is a number plus its system: copying is cheap, and one whose tween has ended does nothing.
// Handles must not outlive their world.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/tween/ease.h"

namespace hs {

class GameObject;
class TweenSystem;

enum class LoopType {
    Restart, // every loop plays start to end again
    Yoyo,    // every other loop plays back from end to start
};

// Settings shared by single tweens and sequences. All of them are meant for a tween that has not begun yet,
// except kill and the callbacks.
template <class Self> class TweenControls {
  public:
    // Seconds before the tween begins (and reads its start value).
    Self& setDelay(float seconds);
    // Plays count times in all (1 = once); -1 loops for ever. A yoyo with an even count ends at the start.
    Self& setLoops(int count, LoopType type = LoopType::Restart);
    // Real seconds instead of game seconds: goes on while the game is paused.
    Self& setRealtime(bool realtime = true);
    // Called once when the tween ends by itself, or by kill(true). It may start or kill tweens.
    Self& onComplete(std::function<void()> callback);
    // Called after every step that changed the value.
    Self& onUpdate(std::function<void()> callback);
    // Dies with this object (always on destruction; on deactivation unless killOnDeactivate is false).
    // Transform tweens and tweens keyed by a component already belong to its object.
    Self& setOwner(GameObject& owner, bool killOnDeactivate = true);
    // Target identity for killTweensOf; defaults to the transform or target pointer the tween was made with.
    Self& setTarget(const void* key);

    // Stops it where it is; with complete, jumps to the end first and calls onComplete.
    void kill(bool complete = false);
    // Still playing (or waiting for its delay).
    bool isActive() const;
    uint64_t id() const { return id_; }
    explicit operator bool() const { return isActive(); }

  protected:
    TweenControls() = default;
    TweenControls(TweenSystem* system, uint64_t id) : system_(system), id_(id) {}
    Self& self() { return static_cast<Self&>(*this); }
    TweenSystem* system_ = nullptr;
    uint64_t id_ = 0;
};

class Tween : public TweenControls<Tween> {
  public:
    Tween() = default;
    Tween(TweenSystem* system, uint64_t id) : TweenControls(system, id) {}
    Tween& setEase(Ease ease);
    // From mode: jumps to the given value now and plays back to the value it had when from() was called.
    Tween& from();

  private:
    friend class TweenSequence;
};

// Tweens and callbacks placed on one timeline. Added tweens leave the free list and play on the sequence's
// clock (their own realtime flag is ignored; an endless child plays once). Each child reads its start
// value when the timeline reaches it, so chained moves follow on from each other.
class TweenSequence : public TweenControls<TweenSequence> {
  public:
    TweenSequence() = default;
    TweenSequence(TweenSystem* system, uint64_t id) : TweenControls(system, id) {}
    // At the current end of the timeline.
    TweenSequence& append(Tween tween);
    // At the same time as the tween or callback added last.
    TweenSequence& join(Tween tween);
    // At this many seconds from the timeline's start.
    TweenSequence& insert(float atSeconds, Tween tween);
    TweenSequence& appendInterval(float seconds);
    TweenSequence& appendCallback(std::function<void()> callback);
    TweenSequence& insertCallback(float atSeconds, std::function<void()> callback);
    // Length of one loop of the timeline so far.
    float duration() const;
};

extern template class TweenControls<Tween>;
extern template class TweenControls<TweenSequence>;

} // namespace hs
