// Position, rotation about the view axis and 3D scale, with a parent and ordered children.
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
    void setLocalPosition(Vec3 p) { localPosition_ = p; }
    float localRotation() const { return localRotation_; } // degrees, counter-clockwise
    void setLocalRotation(float degrees) { localRotation_ = degrees; }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) { localScale_ = s; }

    // World values. With a rotated, non-uniformly scaled parent the world scale is approximate.
    Vec3 position() const;
    void setPosition(Vec3 p);
    Vec2 position2D() const { return position().xy(); }
    void setPosition2D(Vec2 p) { setPosition(Vec3(p, position().z)); }
    float rotation() const;
    void setRotation(float degrees);
    Vec3 lossyScale() const;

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

    Vec3 localPosition_{};
    float localRotation_ = 0;
    Vec3 localScale_ = Vec3::one();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

} // namespace hs
