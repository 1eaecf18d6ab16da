// Tween playback: delays, loops, yoyo, sequences' timelines, and the kill rules.
#include "engine/tween/tween_system.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/tween/tween_record.h"

namespace hs {

using detail::TweenRecord;

namespace {
// Callbacks can create and kill tweens; records are only freed once no pass or callback is on the stack.
// Sums of float frame times drift a little; an end due within this counts as reached.
constexpr double kTimeEpsilon = 1e-6;

struct PassGuard {
    int& depth;
    explicit PassGuard(int& d) : depth(d) { ++depth; }
    ~PassGuard() { --depth; }
};

void removeFrom(std::vector<TweenRecord*>& list, TweenRecord* r) {
    auto it = std::find(list.begin(), list.end(), r);
    if (it == list.end()) return;
    *it = list.back();
    list.pop_back();
}
} // namespace

TweenSystem::TweenSystem() = default;

TweenSystem::~TweenSystem() {
    // Nothing may call back into a dying system: drop callbacks before the records go.
    for (auto& r : records_)
        if (r) {
            r->onComplete = nullptr;
            r->onUpdate = nullptr;
        }
    records_.clear();
}

Tween TweenSystem::create(const void* key, GameObject* owner, const Component* ownerComponent,
                          std::unique_ptr<detail::TweenTrack> track, float duration) {
    auto rec = std::make_unique<TweenRecord>();
    rec->key = key;
    rec->owner = owner;
    rec->ownerComponent = ownerComponent;
    rec->track = std::move(track);
    rec->duration = duration > 0 ? duration : 0;
    uint64_t id = registerRecord(*rec);
    records_.push_back(std::move(rec));
    return Tween(this, id);
}

TweenSequence TweenSystem::createSequence(const void* key, GameObject* owner) {
    auto rec = std::make_unique<TweenRecord>();
    rec->isSequence = true;
    rec->key = key;
    rec->owner = owner;
    uint64_t id = registerRecord(*rec);
    records_.push_back(std::move(rec));
    return TweenSequence(this, id);
}

uint64_t TweenSystem::registerRecord(TweenRecord& r) {
    r.id = nextId_++;
    r.createdStep = world().time().stepCount();
    byId_[r.id] = &r;
    index(r, true);
    return r.id;
}

void TweenSystem::index(TweenRecord& r, bool add) {
    if (add) {
        if (r.key) byKey_[r.key].push_back(&r);
        if (r.owner) byOwner_[r.owner].push_back(&r);
        return;
    }
    if (r.key)
        if (auto it = byKey_.find(r.key); it != byKey_.end()) {
            removeFrom(it->second, &r);
            if (it->second.empty()) byKey_.erase(it);
        }
    if (r.owner)
        if (auto it = byOwner_.find(r.owner); it != byOwner_.end()) {
            removeFrom(it->second, &r);
            if (it->second.empty()) byOwner_.erase(it);
        }
}

TweenRecord* TweenSystem::find(uint64_t id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

size_t TweenSystem::activeCount() const {
    size_t n = 0;
    for (auto& [id, r] : byId_)
        if (!r->parent) ++n;
    return n;
}

void TweenSystem::killTweensOf(const void* key, bool complete) {
    auto it = byKey_.find(key);
    if (it == byKey_.end()) return;
    std::vector<TweenRecord*> doomed = it->second;
    {
        PassGuard guard(passDepth_);
        for (TweenRecord* r : doomed)
            if (byId_.count(r->id)) kill(*r, complete);
    }
    compact();
}

void TweenSystem::killAll() {
    {
        PassGuard guard(passDepth_);
        for (size_t i = 0; i < records_.size(); ++i)
            if (records_[i]) kill(*records_[i], false);
    }
    compact();
}

void TweenSystem::onObjectDeactivated(GameObject& object) {
    killOwned(object, false);
}
void TweenSystem::onObjectDestroyed(GameObject& object) {
    killOwned(object, true);
}

void TweenSystem::killOwned(GameObject& object, bool destroyed) {
    auto it = byOwner_.find(&object);
    if (it == byOwner_.end()) return;
    std::vector<TweenRecord*> owned = it->second;
    {
        PassGuard guard(passDepth_);
        for (TweenRecord* r : owned)
            if (byId_.count(r->id) && (destroyed || r->killOnDeactivate)) kill(*r, false);
    }
    compact();
}

void TweenSystem::kill(TweenRecord& r, bool complete) {
    if (r.killed) return;
    if (complete) {
        if (r.loops < 0) { // an endless one ends where its current loop ends
            double played = std::max(0.0, r.elapsed - r.delay);
            int current = r.isSequence     ? r.loopIndex
                          : r.duration > 0 ? static_cast<int>(std::floor(played / r.duration))
                                           : 0;
            r.loops = current + 1;
        }
        if (r.parent) {
            step(r, playLength(r) - r.delay);
            finishCallbacks(r);
        } else {
            advance(r, std::max(0.0, playLength(r) - r.elapsed) + 1);
        }
        if (r.killed) return;
    }
    r.killed = true;
    byId_.erase(r.id);
    index(r, false);
    for (auto& e : r.entries)
        if (e.tween) kill(*e.tween, false);
}

void TweenSystem::killGuarded(TweenRecord& r, bool complete) {
    {
        PassGuard guard(passDepth_);
        kill(r, complete);
    }
    compact();
}

// Marks the record ended and calls its completion callback last, after nothing touches the record any more.
void TweenSystem::finishCallbacks(TweenRecord& r) {
    auto onUpdate = std::move(r.onUpdate);
    auto onComplete = std::move(r.onComplete);
    r.onUpdate = nullptr;
    r.onComplete = nullptr;
    kill(r, false);
    if (onUpdate) onUpdate();
    if (onComplete) onComplete();
}

bool TweenSystem::ownerAlive(const TweenRecord& r) const {
    if (!r.owner) return true;
    if (r.owner->isDestroyed()) return false;
    if (r.killOnDeactivate && !r.owner->activeInHierarchy()) return false;
    if (!r.ownerComponent) return true;
    // A component destroyed alone is only seen through its object's list: compare pointers, never deref.
    for (const auto& c : r.owner->components())
        if (c.get() == r.ownerComponent) return !c->isDestroyed();
    return false;
}

void TweenSystem::pass(bool gameTick) {
    {
        PassGuard guard(passDepth_);
        const Time& time = world().time();
        const int64_t step = time.stepCount();
        for (size_t i = 0; i < records_.size(); ++i) {
            TweenRecord* r = records_[i].get();
            if (!r || r->killed || r->createdStep >= step || r->realtime == gameTick) continue;
            if (!ownerAlive(*r)) {
                kill(*r, false);
                continue;
            }
            advance(*r, gameTick ? Time::kTickSeconds : static_cast<double>(time.unscaledDeltaTime()));
        }
    }
    compact();
}

// A single tween at `position` seconds after its delay; returns whether it has reached its end.
bool TweenSystem::step(TweenRecord& r, double position) {
    if (!r.started) {
        r.started = true;
        if (r.track) r.track->capture();
    }
    if (!r.track) return true;
    const int loops = playedLoops(r);
    const bool yoyo = r.loopType == LoopType::Yoyo;
    if (position < 0) position = 0;
    if (loops > 0 && position + kTimeEpsilon >= r.duration * loops) {
        r.track->apply(yoyo && loops % 2 == 0 ? 0.0f : 1.0f);
        return true;
    }
    if (r.duration <= 0) {
        r.track->apply(1);
        return false; // endless and instant: holds the end value
    }
    double loopsDone = std::floor(position / r.duration);
    double frac = position / r.duration - loopsDone;
    if (loopsDone >= 1 && frac * r.duration < kTimeEpsilon) { // on a loop boundary: show that loop's end
        loopsDone -= 1;
        frac = 1;
    }
    if (yoyo && static_cast<int64_t>(loopsDone) % 2 == 1) frac = 1 - frac;
    r.track->apply(evaluateEase(r.ease, static_cast<float>(frac)));
    return false;
}

void TweenSystem::advance(TweenRecord& r, double dt) {
    r.elapsed += dt;
    const double now = r.elapsed - r.delay;
    if (now + kTimeEpsilon < 0) return;
    if (!r.isSequence) {
        bool done = step(r, now);
        if (r.killed) return; // a setter may kill its own tween
        if (done) {
            finishCallbacks(r);
            return;
        }
        if (r.onUpdate) r.onUpdate();
        return;
    }

    const double length = sequenceLength(r);
    const int loops = r.loops > 0 ? r.loops : -1;
    for (;;) {
        const double loopStart = r.loopIndex * length;
        const bool forward = !(r.loopType == LoopType::Yoyo && r.loopIndex % 2 == 1);
        const bool loopOver = now - loopStart + kTimeEpsilon >= length;
        const double local = loopOver ? length : now - loopStart;
        stepSequence(r, r.loopPos, local, forward);
        if (r.killed) return;
        r.loopPos = local;
        if (!loopOver) break;
        if (loops > 0 && r.loopIndex + 1 >= loops) {
            finishCallbacks(r);
            return;
        }
        if (length <= 0) break; // an endless empty timeline: one loop a frame, never a spin
        ++r.loopIndex;
        r.loopPos = -1;
        for (auto& e : r.entries)
            if (e.tween) e.tween->doneThisLoop = false;
    }
    if (r.onUpdate) r.onUpdate();
}

// Moves a sequence's timeline from `from` to `to` (positions within the current loop). Forward, callbacks
// between the two fire and children reaching their end complete; backward (a yoyo's return) the children
// are laid out at the mirrored position, latest first, without callbacks.
void TweenSystem::stepSequence(TweenRecord& seq, double from, double to, bool forward) {
    const double length = sequenceLength(seq);
    if (forward) {
        for (size_t i = 0; i < seq.entries.size(); ++i) {
            auto& e = seq.entries[i];
            if (e.callback) {
                if (e.at > from && e.at <= to) {
                    auto cb = e.callback; // the entry may move if the callback appends to this sequence
                    cb();
                    if (seq.killed) return;
                }
                continue;
            }
            if (!e.tween) continue;
            TweenRecord& c = *e.tween;
            if (c.killed || c.doneThisLoop) continue;
            if (!ownerAlive(c)) {
                kill(c, false);
                continue;
            }
            const double local = to - e.at - c.delay;
            if (local < 0) continue;
            bool done = step(c, local);
            if (seq.killed) return;
            if (c.killed) continue;
            if (c.onUpdate) c.onUpdate();
            if (done) {
                c.doneThisLoop = true;
                if (c.onComplete) {
                    auto cb = c.onComplete;
                    cb();
                }
            }
            if (seq.killed) return;
        }
        return;
    }
    const double q = length - to;
    for (size_t i = seq.entries.size(); i-- > 0;) {
        auto& e = seq.entries[i];
        if (!e.tween) continue;
        TweenRecord& c = *e.tween;
        if (c.killed || !c.started) continue;
        if (!ownerAlive(c)) {
            kill(c, false);
            continue;
        }
        const double span = playLength(c) - c.delay;
        const double local = std::clamp(q - e.at - c.delay, 0.0, span);
        step(c, local);
        if (seq.killed) return;
    }
}

void TweenSystem::addToSequence(TweenRecord& seq, TweenRecord& child, double at) {
    if (child.isSequence || child.parent || child.killed || &child == &seq) {
        Log::warning("Tween sequence: only a playing single tween that is in no sequence can be added");
        return;
    }
    auto it = std::find_if(records_.begin(), records_.end(), [&](auto& p) { return p.get() == &child; });
    if (it == records_.end()) return;
    detail::SequenceEntry entry;
    entry.at = at < 0 ? 0 : at;
    entry.tween = std::move(*it); // the slot stays null until compact(): a pass may be walking records_
    child.parent = &seq;
    auto pos = std::upper_bound(seq.entries.begin(), seq.entries.end(), entry.at,
                                [](double t, const detail::SequenceEntry& e) { return t < e.at; });
    seq.entries.insert(pos, std::move(entry));
    seq.lastAt = at;
    compact();
}

void TweenSystem::compact() {
    if (passDepth_ > 0 || compacting_) return;
    compacting_ = true;
    std::vector<std::unique_ptr<TweenRecord>> dead;
    for (auto& r : records_)
        if (r && r->killed) dead.push_back(std::move(r));
    records_.erase(std::remove(records_.begin(), records_.end(), nullptr), records_.end());
    compacting_ = false;
    dead.clear(); // callbacks' captures are destroyed here and may call back in
}

} // namespace hs
