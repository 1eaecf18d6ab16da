// A box collider, turned with its object; the size scales with the object's x and y scale.
#pragma once

#include "engine/physics/collider_2d.h"

namespace hs {

class BoxCollider2D final : public Collider2D {
  public:
    BoxCollider2D() : Collider2D(ColliderShape::Box) {}
    const char* typeName() const override { return "BoxCollider2D"; }
    void reflect(Reflector& r) override;

    Vec2 size() const { return halfSize_ * 2.0f; }
    void setSize(Vec2 size);
};

} // namespace hs
