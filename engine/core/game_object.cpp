/*
 * Keeps an object's components, its Transform and its active state in step. A change of activity
 * first updates the flags, then runs the component hooks, then goes down to the children. Hooks
 * may call back into the object, so the walks recheck the state after them and stop when a nested
 * call has already taken over.
 */
#include "engine/core/game_object.h"

#include "engine/core/world.h"

namespace hs {

GameObject::GameObject(World& world, std::string name, uint64_t id)
    : world_(&world), name_(std::move(name)), id_(id) {
    // The first Transform is stored directly, without attach(), so no hook runs here and it takes
    // slot 0, which swapTransform relies on.
    auto t = std::make_unique<Transform>();
    t->gameObject_ = this;
    transform_ = t.get();
    components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

Component& GameObject::attach(std::unique_ptr<Component> c) {
    Component& ref = *c;
    c->gameObject_ = this;
    c->realTime_ = c->updatesOnRealTime();
    c->objectActive_ = activeInHierarchy_;
    components_.push_back(std::move(c));
    componentsChanged();
    // Registration comes before awake(), so the hook runs on a component the world has been told
    // of.
    world_->registerComponent(&ref);
    if (activeInHierarchy_ && !pendingDestroy_) {
        ref.runAwake();
        // awake() may have deactivated the object, so the flag is read again.
        if (activeInHierarchy_) ref.runEnable();
    }
    return ref;
}

void GameObject::swapTransform(std::unique_ptr<Transform> t) {
    Transform* old = transform_;
    t->gameObject_ = this;
    t->localPosition_ = old->localPosition_;
    t->localRotation_ = old->localRotation_;
    t->localScale_ = old->localScale_;
    t->parent_ = old->parent_;
    t->children_ = old->children_;
    // Parent and children hold raw pointers to the old Transform; they must be redirected before
    // it is freed below.
    if (t->parent_)
        for (auto*& sib : t->parent_->children_)
            if (sib == old) sib = t.get();
    for (auto* child : t->children_)
        child->parent_ = t.get();
    t->changed();
    t->objectActive_ = activeInHierarchy_;
    transform_ = t.get();
    if (activeInHierarchy_) {
        t->runAwake();
        t->runEnable();
    }
    // Frees the old Transform, so this comes after its links have moved and transform_ points to
    // the new one.
    components_[0] = std::move(t);
    componentsChanged();
}

void GameObject::setActiveInHierarchy(bool on) {
    activeInHierarchy_ = on;
    for (auto& c : components_)
        c->objectActive_ = on;
}

void GameObject::componentsChanged() {
    // By index, since an override that adds a component may reallocate the vector.
    for (size_t i = 0; i < components_.size(); ++i)
        components_[i]->componentsChanged();
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    Transform* p = transform_->parent();
    // A root counts as having an active parent. Under an inactive parent only activeSelf_ changes,
    // and no hooks run.
    refreshActive(p ? p->gameObject().activeInHierarchy() : true);
}

void GameObject::refreshActive(bool parentActive) {
    bool now = parentActive && activeSelf_;
    // An unchanged object ends the walk: a child switched off by itself keeps its whole subtree
    // untouched when the parent toggles.
    if (now == activeInHierarchy_) return;
    // All components get the flag before the first hook, so hooks see their siblings' new state.
    setActiveInHierarchy(now);
    // Hooks may add components or change activity again; walk by index and stop if it flipped back.
    for (size_t i = 0; i < components_.size(); ++i) {
        if (activeInHierarchy_ != now) return;
        Component* c = components_[i].get();
        if (c->destroyed_) continue;
        if (now) {
            c->runAwake();
            if (activeInHierarchy_) c->runEnable();
        } else {
            c->runDisable();
        }
    }
    // The last hook may have flipped the state too; the nested call then has already handled the
    // children.
    if (activeInHierarchy_ != now) return;
    if (!now) world_->notifyDeactivated(*this);
    auto children = transform_->children(); // copy: hooks may reparent
    // Skips children that a hook moved elsewhere, and passes the current flag because an earlier
    // child's hook may have changed it.
    for (auto* child : children)
        if (child->parent() == transform_) child->gameObject().refreshActive(activeInHierarchy_);
}

void GameObject::markDestroyed() {
    // Sets flags only, through the whole subtree; no hook runs and nothing is freed here.
    pendingDestroy_ = true;
    for (auto& c : components_)
        c->pendingDestroy_ = true;
    for (auto* child : transform_->children())
        child->gameObject().markDestroyed();
}

} // namespace hs
