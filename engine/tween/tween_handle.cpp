// The fluent settings of tween and sequence handles.
#include "engine/tween/tween_handle.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/tween/tween_record.h"
#include "engine/tween/tween_system.h"

namespace hs {

// Turns each setting into a change on the record behind the handle. The id is looked up on each
// call, and a killed record is no longer found, so a stale or empty handle changes nothing while
// the fluent calls still chain. Plain settings are written straight into the record for playback
// to read later; changes of owner or target, kills and added tweens go through the system, whose
// lookup tables and record ownership they affect. Appending measures the sequence as it stands, so
// the order of calls shapes the timeline.
template <class Self> Self& TweenControls<Self>::setDelay(float seconds) {
    if (auto* r = system_ ? system_->find(id_) : nullptr) r->delay = seconds > 0 ? seconds : 0;
    return self();
}

template <class Self> Self& TweenControls<Self>::setLoops(int count, LoopType type) {
    if (auto* r = system_ ? system_->find(id_) : nullptr) {
        // Zero counts as one play and each negative count becomes -1, the only endless value
        // stored.
        r->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
        r->loopType = type;
    }
    return self();
}

template <class Self> Self& TweenControls<Self>::setRealtime(bool realtime) {
    if (auto* r = system_ ? system_->find(id_) : nullptr) r->realtime = realtime;
    return self();
}

template <class Self> Self& TweenControls<Self>::onComplete(std::function<void()> callback) {
    if (auto* r = system_ ? system_->find(id_) : nullptr) r->onComplete = std::move(callback);
    return self();
}

template <class Self> Self& TweenControls<Self>::onUpdate(std::function<void()> callback) {
    if (auto* r = system_ ? system_->find(id_) : nullptr) r->onUpdate = std::move(callback);
    return self();
}

template <class Self> Self& TweenControls<Self>::setOwner(GameObject& owner, bool killOnDeactivate) {
    if (auto* r = system_ ? system_->find(id_) : nullptr) {
        // Taken out of the index while the old owner is still set, because removal finds the list
        // through it; afterwards the old list would keep a pointer to this record.
        system_->index(*r, false);
        // ownerAlive looks for the component among the owner's components, so one left from
        // another object would get the tween killed on the next pass.
        if (r->owner != &owner) r->ownerComponent = nullptr;
        r->owner = &owner;
        r->killOnDeactivate = killOnDeactivate;
        system_->index(*r, true);
    }
    return self();
}

template <class Self> Self& TweenControls<Self>::setTarget(const void* key) {
    if (auto* r = system_ ? system_->find(id_) : nullptr) {
        // As in setOwner, the old key is needed to remove the record; a null key is not indexed
        // again, so killTweensOf cannot reach the tween.
        system_->index(*r, false);
        r->key = key;
        system_->index(*r, true);
    }
    return self();
}

template <class Self> void TweenControls<Self>::kill(bool complete) {
    if (!system_) return;
    // The guard keeps records from being freed while completion callbacks run; the record may be
    // gone on return.
    if (auto* r = system_->find(id_)) system_->killGuarded(*r, complete);
}

template <class Self> bool TweenControls<Self>::isActive() const {
    return system_ && system_->find(id_) != nullptr;
}

// The member bodies exist only in this file and the header declares these instantiations extern,
// so another handle type needs its own line here.
template class TweenControls<Tween>;
template class TweenControls<TweenSequence>;

Tween& Tween::setEase(Ease ease) {
    if (auto* r = system_ ? system_->find(id_) : nullptr) r->ease = ease;
    return *this;
}

Tween& Tween::from() {
    // Ignored for sequences, which have no track, and once playback has captured the start value.
    if (auto* r = system_ ? system_->find(id_) : nullptr)
        if (r->track && !r->started) r->track->makeFrom();
    return *this;
}

TweenSequence& TweenSequence::append(Tween tween) {
    auto* seq = system_ ? system_->find(id_) : nullptr;
    // An id means something only in its own system, so a tween from another one is ignored rather
    // than looked up here.
    auto* child = tween.system_ == system_ && seq ? system_->find(tween.id_) : nullptr;
    // The length counts delays and loops: after a tween with 0.2 s delay and two loops of 0.3 s,
    // the next starts at 0.8.
    if (child) system_->addToSequence(*seq, *child, detail::sequenceLength(*seq));
    return *this;
}

TweenSequence& TweenSequence::join(Tween tween) {
    auto* seq = system_ ? system_->find(id_) : nullptr;
    auto* child = tween.system_ == system_ && seq ? system_->find(tween.id_) : nullptr;
    if (child) system_->addToSequence(*seq, *child, seq->lastAt);
    return *this;
}

TweenSequence& TweenSequence::insert(float atSeconds, Tween tween) {
    auto* seq = system_ ? system_->find(id_) : nullptr;
    auto* child = tween.system_ == system_ && seq ? system_->find(tween.id_) : nullptr;
    if (child) system_->addToSequence(*seq, *child, atSeconds);
    return *this;
}

namespace {
void placeEntry(detail::TweenRecord& seq, detail::SequenceEntry entry) {
    // upper_bound places an entry after those with the same time, so callbacks due together fire
    // in the order they were added.
    auto pos = std::upper_bound(seq.entries.begin(), seq.entries.end(), entry.at,
                                [](double t, const detail::SequenceEntry& e) { return t < e.at; });
    // Recorded for intervals too: a join after appendInterval starts together with the interval,
    // not after it.
    seq.lastAt = entry.at;
    seq.entries.insert(pos, std::move(entry));
}
} // namespace

TweenSequence& TweenSequence::appendInterval(float seconds) {
    if (auto* seq = system_ ? system_->find(id_) : nullptr) {
        detail::SequenceEntry e;
        e.at = detail::sequenceLength(*seq);
        e.length = seconds > 0 ? seconds : 0;
        placeEntry(*seq, std::move(e));
    }
    return *this;
}

TweenSequence& TweenSequence::appendCallback(std::function<void()> callback) {
    if (auto* seq = system_ ? system_->find(id_) : nullptr) {
        detail::SequenceEntry e;
        e.at = detail::sequenceLength(*seq);
        e.callback = std::move(callback);
        placeEntry(*seq, std::move(e));
    }
    return *this;
}

TweenSequence& TweenSequence::insertCallback(float atSeconds, std::function<void()> callback) {
    if (auto* seq = system_ ? system_->find(id_) : nullptr) {
        detail::SequenceEntry e;
        // Clamped before placing, so lastAt is never negative from here.
        e.at = atSeconds > 0 ? atSeconds : 0;
        e.callback = std::move(callback);
        placeEntry(*seq, std::move(e));
    }
    return *this;
}

// Summed up from the entries on each call, so later changes to a child's delay or loops show; an
// ended handle gives 0.
float TweenSequence::duration() const {
    auto* seq = system_ ? system_->find(id_) : nullptr;
    return seq ? static_cast<float>(detail::sequenceLength(*seq)) : 0.0f;
}

} // namespace hs
