#include "engine/core/world.h"

#include <algorithm>
#include <unordered_set>

namespace hs {

World* World::current_ = nullptr;

World::World() {
    previous_ = current_;
    current_ = this;
}

World::~World() {
    tearingDown_ = true;
    // Objects first, so their destroy hooks can still reach the systems.
    for (auto& o : objects_)
        if (!o->transform().parent()) destroy(*o);
    flushDestroyed();
    instances_.clear();
    mergePendingSystems();
    while (!systems_.empty())
        systems_.pop_back(); // reverse order of adding
    systemsByType_.clear();
    if (current_ == this) current_ = previous_;
}

World* World::current() {
    return current_;
}

GameObject& World::createObject(std::string name, Transform* parent) {
    std::unique_ptr<GameObject> o(new GameObject(*this, std::move(name), nextId_++));
    GameObject& ref = *o;
    byId_[ref.id_] = &ref;
    objects_.push_back(std::move(o));
    if (parent) {
        ref.transform_->parent_ = parent;
        parent->children_.push_back(ref.transform_);
        if (parent->gameObject().isDestroyed()) ref.markDestroyed();
    }
    bool parentActive = parent ? parent->gameObject().activeInHierarchy() : true;
    ref.refreshActive(parentActive);
    return ref;
}

void World::destroy(GameObject& object) {
    if (object.pendingDestroy_) return;
    object.markDestroyed();
    destroyQueue_.push_back(&object);
}

void World::destroy(Component& component) {
    if (&component == component.gameObject_->transform_) {
        destroy(*component.gameObject_); // a Transform goes only with its object
        return;
    }
    if (component.pendingDestroy_) return;
    component.pendingDestroy_ = true;
    componentDestroyQueue_.push_back(&component);
}

void World::dontDestroyOnLoad(GameObject& object) {
    object.transform().root().gameObject().persistent_ = true;
}

bool World::isPersistent(const GameObject& object) const {
    return const_cast<GameObject&>(object).transform().root().gameObject().persistent_;
}

void World::destroySceneObjects() {
    for (auto* root : roots())
        if (!root->persistent_) destroy(*root);
}

void World::notifyDeactivated(GameObject& object) {
    for (auto& s : systems_)
        s->onObjectDeactivated(object);
    for (auto& s : pendingSystems_)
        s->onObjectDeactivated(object);
}

void World::flushDestroyed() {
    // Destroy hooks may destroy more; keep going until nothing is queued.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        auto comps = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (Component* c : comps) {
            if (c->destroyed_) continue;
            c->runDisable();
            if (c->awoken_) c->onDestroy();
            c->destroyed_ = true;
            for (auto& s : systems_)
                s->onComponentDestroyed(*c);
            for (auto& s : pendingSystems_)
                s->onComponentDestroyed(*c);
        }

        auto roots = std::move(destroyQueue_);
        destroyQueue_.clear();
        std::vector<GameObject*> doomed;
        std::unordered_set<GameObject*> processed;
        for (GameObject* root : roots) {
            // A queued object may already have gone with a destroyed ancestor in this batch.
            if (processed.count(root)) continue;
            if (root->activeInHierarchy_) {
                root->activeSelf_ = false;
                root->refreshActive(false); // onDisable over the subtree
            }
            // Destroy hooks over the subtree, parents first.
            std::vector<GameObject*> subtree{root};
            for (size_t i = 0; i < subtree.size(); ++i)
                for (auto* child : subtree[i]->transform_->children())
                    subtree.push_back(&child->gameObject());
            for (GameObject* o : subtree) {
                for (size_t i = 0; i < o->components_.size(); ++i) {
                    Component* c = o->components_[i].get();
                    if (c->destroyed_) continue;
                    c->runDisable();
                    if (c->awoken_) c->onDestroy();
                    c->destroyed_ = true;
                }
            }
            for (GameObject* o : subtree) {
                processed.insert(o);
                for (auto& s : systems_)
                    s->onObjectDestroyed(*o);
                for (auto& s : pendingSystems_)
                    s->onObjectDestroyed(*o);
            }
            root->transform_->detachFromParent();
            doomed.insert(doomed.end(), subtree.begin(), subtree.end());
        }

        // Drop every destroyed component from the walk list before any memory goes.
        components_.erase(std::remove_if(components_.begin(), components_.end(),
                                         [](Component* c) { return c->destroyed_; }),
                          components_.end());
        pruneWalkLists();
        for (Component* c : comps) {
            if (!c->gameObject_ || !byId_.count(c->gameObject_->id_)) continue;
            GameObject* owner = c->gameObject_;
            auto& list = owner->components_;
            list.erase(std::remove_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; }),
                       list.end());
            owner->componentsChanged();
        }
        if (!doomed.empty()) {
            std::unordered_set<GameObject*> set(doomed.begin(), doomed.end());
            for (GameObject* o : doomed)
                byId_.erase(o->id_);
            objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                          [&](auto& p) { return set.count(p.get()) != 0; }),
                           objects_.end());
        }
    }
}

GameObject* World::find(std::string_view nameOrPath) const {
    size_t slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        std::string_view head = nameOrPath.substr(0, slash);
        for (auto& o : objects_) {
            if (o->transform_->parent_ || o->pendingDestroy_ || !o->activeInHierarchy_ || o->name_ != head)
                continue;
            if (auto* t = o->transform_->find(nameOrPath.substr(slash + 1)))
                if (t->gameObject().activeInHierarchy()) return &t->gameObject();
        }
        return nullptr;
    }
    for (auto& o : objects_)
        if (!o->pendingDestroy_ && o->activeInHierarchy_ && o->name_ == nameOrPath) return o.get();
    return nullptr;
}

GameObject* World::findById(uint64_t id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

std::vector<GameObject*> World::roots() const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->transform_->parent_) out.push_back(o.get());
    return out;
}

namespace {

// Whether the component's class overrides the hook, read from its virtual table: a class that leaves
// the empty default in place is never walked for that hook once it has started. (GCC and Clang give
// the address a virtual call would reach; elsewhere every class counts as having every hook.)
struct Plain final : Component {};

template <void (Component::*Hook)()> bool overrides(Component& c) {
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
#pragma GCC diagnostic ignored "-Wpedantic"
    using Fn = void (*)(Component*);
    static Plain plain;
    static const Fn base = reinterpret_cast<Fn>(plain.*Hook);
    return reinterpret_cast<Fn>(c.*Hook) != base;
#pragma GCC diagnostic pop
#else
    (void)c;
    return true;
#endif
}

} // namespace

void World::registerComponent(Component* c) {
    components_.push_back(c);
    c->hasHook_[FixedHook] = overrides<&Component::fixedUpdate>(*c);
    c->hasHook_[UpdateHook] = overrides<&Component::update>(*c);
    c->hasHook_[LateHook] = overrides<&Component::lateUpdate>(*c);
    walkLists_[FixedWalk].push_back(c);
    walkLists_[c->realTime_ ? RealUpdateWalk : UpdateWalk].push_back(c);
    walkLists_[c->realTime_ ? RealLateWalk : LateWalk].push_back(c);
    unstarted_.push_back(c);
}

int World::hookOf(int walk) {
    if (walk == FixedWalk) return FixedHook;
    return walk == UpdateWalk || walk == RealUpdateWalk ? UpdateHook : LateHook;
}

void World::pruneWalkLists() {
    walkListsStale_ = false;
    for (int w = 0; w < kWalks; ++w) {
        const int hook = hookOf(w);
        auto gone = [hook](Component* c) { return c->destroyed_ || (c->started_ && !c->hasHook_[hook]); };
        walkLists_[w].erase(std::remove_if(walkLists_[w].begin(), walkLists_[w].end(), gone),
                            walkLists_[w].end());
    }
    unstarted_.erase(std::remove_if(unstarted_.begin(), unstarted_.end(),
                                    [](Component* c) { return c->destroyed_ || c->started_; }),
                     unstarted_.end());
}

void World::registerSystem(std::type_index type, std::unique_ptr<System> system) {
    system->world_ = this;
    systemsByType_[type] = system.get();
    // The phase walks index into systems_, so a system made mid-frame waits for the next frame.
    if (inFrame_) {
        pendingSystems_.push_back(std::move(system));
        return;
    }
    auto pos =
        std::upper_bound(systems_.begin(), systems_.end(), system->order(),
                         [](int order, const std::unique_ptr<System>& s) { return order < s->order(); });
    systems_.insert(pos, std::move(system));
}

void World::mergePendingSystems() {
    auto pending = std::move(pendingSystems_);
    pendingSystems_.clear();
    for (auto& system : pending) {
        auto pos =
            std::upper_bound(systems_.begin(), systems_.end(), system->order(),
                             [](int order, const std::unique_ptr<System>& s) { return order < s->order(); });
        systems_.insert(pos, std::move(system));
    }
}

void World::frame(float realDt) {
    mergePendingSystems();
    inFrame_ = true;
    time_.beginFrame(realDt);
    for (size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->earlyUpdate();

    // Index walks: components added during the walk wait for the next one, removals wait for the flush.
    // The clock picks the components: the game's run every tick, the interface's every frame.
    enum Clock { Game, Real, Both };
    auto walk = [this](const std::vector<Component*>& list, int hookIndex, Clock clock, auto&& hook) {
        size_t n = list.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = list[i];
            if (c->pendingDestroy_ || !c->isActiveAndEnabled()) continue;
            if (clock != Both && c->realTime_ != (clock == Real)) continue;
            if (!c->started_) {
                c->runStart();
                if (c->pendingDestroy_ || !c->isActiveAndEnabled()) continue;
            }
            if (hookIndex >= 0 && !c->hasHook_[hookIndex]) {
                walkListsStale_ = true;
                continue;
            }
            hook(c);
        }
    };

    // Every component made since the last frame starts now, whether or not the frame runs a tick: the
    // first frame of a world starts its managers even when it is shorter than a tick, or paused.
    walk(unstarted_, -1, Both, [](Component*) {});
    if (walkListsStale_) pruneWalkLists();

    // Whole ticks of game time; the speed only decides how many run in this frame, so every speed
    // runs the same sequence of them.
    for (int t = 0; t < time_.ticksThisFrame(); ++t) {
        // A system or an object made or destroyed in one tick is in place for the next, as it would be
        // with the ticks in separate frames.
        if (t > 0) mergePendingSystems();
        time_.beginTick();
        walk(walkLists_[FixedWalk], FixedHook, Both, [](Component* c) { c->fixedUpdate(); });
        for (size_t i = 0; i < systems_.size(); ++i)
            systems_[i]->fixedUpdate(Time::kFixedDeltaTime);
        walk(walkLists_[UpdateWalk], UpdateHook, Game, [](Component* c) { c->update(); });
        walk(walkLists_[LateWalk], LateHook, Game, [](Component* c) { c->lateUpdate(); });
        for (size_t i = 0; i < systems_.size(); ++i)
            systems_[i]->tick();
        time_.endTick();
        flushDestroyed();
        if (walkListsStale_) pruneWalkLists();
    }
    // The interface on real time: once per frame, paused or not.
    walk(walkLists_[RealUpdateWalk], UpdateHook, Real, [](Component* c) { c->update(); });
    walk(walkLists_[RealLateWalk], LateHook, Real, [](Component* c) { c->lateUpdate(); });
    for (size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->update();
    flushDestroyed();
    for (size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->render();
    inFrame_ = false;
}

} // namespace hs
