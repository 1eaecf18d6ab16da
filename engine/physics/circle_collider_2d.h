// A circle collider; the radius scales with the larger of the object's x and y scale.
#pragma once

#include "engine/physics/collider_2d.h"

namespace hs {

class CircleCollider2D final : public Collider2D {
  public:
    CircleCollider2D() : Collider2D(ColliderShape::Circle) {}
    const char* typeName() const override { return "CircleCollider2D"; }
    void reflect(Reflector& r) override;

    float radius() const { return radius_; }
    void setRadius(float radius);
};

} // namespace hs
