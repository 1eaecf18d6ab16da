/*
 * Keeps a tree of poses and works out world position, rotation and scale from the local values
 * only when someone reads them. Setters write local values and mark the transform and its
 * descendants through changed(); world getters pass through refresh() into recompute(), which
 * settles the parent before combining. World setters run the same sum backwards against the
 * parent's world values. Each link is held at both ends, in parent_ and in the parent's children_,
 * so relinking has to edit both and leave the subtree marked.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <deque>

#include "engine/core/game_object.h"
#include "engine/core/reflect.h"

namespace hs {

void Transform::reflect(Reflector& r) {
    r.field("position", localPosition_);
    r.field("rotation", localRotation_);
    r.field("scale", localScale_);
    changed(); // a template may have written the fields
}

void Transform::changed() {
    // Counted before the early return, so a second write to an already marked transform still
    // shows in changeCount().
    ++changeCount_;
    // A marked transform has its whole subtree marked already: a read clears the parents first.
    if (dirty_) return;
    dirty_ = true;
    for (Transform* c : children_)
        c->changed();
}

void Transform::recompute() const {
    if (!parent_) {
        worldPosition_ = localPosition_;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    } else {
        // Recurses up to the nearest clean ancestor. Without it this transform could become clean
        // under a marked parent, and the next changed() on that parent would stop before reaching
        // it.
        parent_->refresh();
        const Vec3 p = parent_->worldPosition_;
        const Vec3 s = parent_->worldScale_;
        // Scale, rotate, then translate: with the parent at (10, 0), turned 90 degrees and scaled
        // by 2, local (1, 0) becomes (2, 0), then (0, 2), and lands at (10, 2).
        Vec2 v = Vec2{localPosition_.x * s.x, localPosition_.y * s.y}.rotated(parent_->worldRotation_);
        worldPosition_ = {p.x + v.x, p.y + v.y, p.z + localPosition_.z * s.z};
        worldRotation_ = parent_->worldRotation_ + localRotation_;
        worldScale_ = Vec3::scale(s, localScale_);
    }
    dirty_ = false;
}

void Transform::setPosition(Vec3 w) {
    if (!parent_) {
        localPosition_ = w;
        changed();
        return;
    }
    Vec3 p = parent_->position();
    Vec3 s = parent_->lossyScale();
    // Undoes recompute() in reverse order: for that same parent, world (10, 2) gives the offset
    // (0, 2), turned back to (2, 0) and divided to (1, 0).
    Vec2 d = Vec2{w.x - p.x, w.y - p.y}.rotated(-parent_->rotation());
    auto safeDiv = [](float a, float b) { return std::fabs(b) > 1e-9f ? a / b : 0.0f; };
    localPosition_ = {safeDiv(d.x, s.x), safeDiv(d.y, s.y), safeDiv(w.z - p.z, s.z)};
    changed();
}

void Transform::setRotation(float degrees) {
    // Angles are not wrapped: under a parent at 350, asking for 10 stores -340, and the sum is 10
    // again.
    localRotation_ = parent_ ? degrees - parent_->rotation() : degrees;
    changed();
}

Vec2 Transform::transformPoint(Vec2 local) const {
    Vec3 s = lossyScale();
    Vec2 v = Vec2{local.x * s.x, local.y * s.y}.rotated(rotation());
    return position2D() + v;
}

Vec2 Transform::inverseTransformPoint(Vec2 world) const {
    Vec3 s = lossyScale();
    Vec2 d = (world - position2D()).rotated(-rotation());
    return {std::fabs(s.x) > 1e-9f ? d.x / s.x : 0.0f, std::fabs(s.y) > 1e-9f ? d.y / s.y : 0.0f};
}

// Leaves the local values alone, so the world pose shifts unless the caller restores it, as
// setParent() does on request.
void Transform::detachFromParent() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    parent_ = nullptr;
    changed();
}

bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = parent_; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent == this || (parent && parent->isChildOf(*this))) return; // would make a cycle
    // Read while the old parent is still linked; after the detach these would give the bare local
    // values.
    Vec3 pos = position();
    float rot = rotation();
    Vec3 scale = lossyScale();
    detachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    changed();
    if (worldPositionStays) {
        setPosition(pos);
        setRotation(rot);
        if (parent_) {
            Vec3 ps = parent_->lossyScale();
            // Under a near-zero parent scale the world value is kept as the local one, not
            // replaced by 0 as in setPosition(). Otherwise world scale 3 under parent scale 2
            // stores 1.5.
            auto safeDiv = [](float a, float b) { return std::fabs(b) > 1e-9f ? a / b : a; };
            localScale_ = {safeDiv(scale.x, ps.x), safeDiv(scale.y, ps.y), safeDiv(scale.z, ps.z)};
        } else {
            localScale_ = scale;
        }
        changed();
    }
    gameObject().refreshActive(parent_ ? parent_->gameObject().activeInHierarchy() : true);
}

int Transform::siblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    // Clamped after the removal, so the index is the final place: moving A to 3 in A, B, C clamps
    // to 2 and gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

void Transform::setAsLastSibling() {
    setSiblingIndex(parent_ ? static_cast<int>(parent_->children_.size()) : 0);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return *t;
}

Transform* Transform::find(std::string_view nameOrPath) const {
    if (nameOrPath.find('/') != std::string_view::npos) {
        const Transform* cur = this;
        size_t start = 0;
        while (cur && start <= nameOrPath.size()) {
            size_t slash = nameOrPath.find('/', start);
            std::string_view part = nameOrPath.substr(
                start, slash == std::string_view::npos ? nameOrPath.size() - start : slash - start);
            // Only the first live child with a matching name is followed; a later sibling of the
            // same name is not tried.
            const Transform* next = nullptr;
            for (auto* c : cur->children_)
                if (c->gameObject().name() == part && !c->gameObject().isDestroyed()) {
                    next = c;
                    break;
                }
            cur = next;
            if (slash == std::string_view::npos) break;
            start = slash + 1;
        }
        return const_cast<Transform*>(cur == this ? nullptr : cur);
    }
    // Breadth first, so the nearest descendant of that name wins.
    std::deque<const Transform*> queue(children_.begin(), children_.end());
    while (!queue.empty()) {
        const Transform* t = queue.front();
        queue.pop_front();
        if (!t->gameObject().isDestroyed() && t->gameObject().name() == nameOrPath)
            return const_cast<Transform*>(t);
        for (auto* c : t->children_)
            queue.push_back(c);
    }
    return nullptr;
}

} // namespace hs
