// Position, rotation about the view axis and 3D scale, with a parent and ordered children. The world
// values are cached: a change marks the transform and its subtree, and the next read recomputes them.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace hs {

class Transform : public Component {
  public:
    Transform() = default;
    const char* typeName() const override { return "Transform"; }
    void reflect(Reflector& r) override;

    // Local values, relative to the parent.
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) {
        localPosition_ = p;
        changed();
    }
    float localRotation() const { return localRotation_; } // degrees, counter-clockwise
    void setLocalRotation(float degrees) {
        localRotation_ = degrees;
        changed();
    }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) {
        localScale_ = s;
        changed();
    }

    // World values. With a rotated, non-uniformly scaled parent the world scale is approximate.
    Vec3 position() const {
        refresh();
        return worldPosition_;
    }
    void setPosition(Vec3 p);
    Vec2 position2D() const { return position().xy(); }
    void setPosition2D(Vec2 p) { setPosition(Vec3(p, position().z)); }
    float rotation() const {
        refresh();
        return worldRotation_;
    }
    void setRotation(float degrees);
    Vec3 lossyScale() const {
        refresh();
        return worldScale_;
    }
    // Goes up whenever the world pose may have changed (its own change or an ancestor's): a reader that
    // keeps the count it last saw knows whether to look again.
    uint64_t changeCount() const { return changeCount_; }

    // Local point to world and back.
    Vec2 transformPoint(Vec2 local) const;
    Vec2 inverseTransformPoint(Vec2 world) const;
    // Unit vector of the local x axis in the world.
    Vec2 right() const { return Vec2{1, 0}.rotated(rotation()); }

    Transform* parent() const { return parent_; }
    // worldPositionStays keeps the world position, rotation and scale as they are.
    void setParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* child(int i) const { return children_.at(static_cast<size_t>(i)); }
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsLastSibling();
    void setAsFirstSibling() { setSiblingIndex(0); }
    Transform& root();
    // Direct or deeper descendant by name; "A/B" walks a path of child names.
    Transform* find(std::string_view nameOrPath) const;
    bool isChildOf(const Transform& ancestor) const;

  private:
    friend class GameObject;
    friend class World;
    void detachFromParent();
    // The local values or the parent changed: this and every descendant recompute on their next read.
    void changed();
    void refresh() const {
        if (dirty_) recompute();
    }
    void recompute() const;

    Vec3 localPosition_{};
    float localRotation_ = 0;
    Vec3 localScale_ = Vec3::one();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable Vec3 worldPosition_{};
    mutable float worldRotation_ = 0;
    mutable Vec3 worldScale_ = Vec3::one();
    mutable bool dirty_ = true;
    uint64_t changeCount_ = 0;
};

} // namespace hs
