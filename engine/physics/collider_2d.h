// Base of the 2D colliders: shape placement, trigger flag, material, and the contacts it reports.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/collider_shape.h"

class b2Body;
class b2Fixture;

namespace hs {

class PhysicsWorld;
class Rigidbody2D;

// A collider belongs to the nearest Rigidbody2D on its object or an ancestor; without one it is a static
// collider of its own. Its layer is its object's layer (GameObject::layer()), and the layer table decides
// what it touches. Contacts go to every component of its object (and of its body's object, if another):
// a trigger reports each entry once (onTriggerEnter), a solid contact reports every step it lasts
// (onCollisionStay). Contacts need at least one dynamic body, as in Box2D. Sizes scale with the object.
class Collider2D : public Component {
  public:
    void reflect(Reflector& r) override;

    bool isTrigger() const { return trigger_; }
    void setTrigger(bool trigger);
    // Centre of the shape in the object's local space.
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 offset);
    float friction() const { return friction_; }
    void setFriction(float friction);
    float restitution() const { return restitution_; }
    void setRestitution(float restitution);

    // Order of first activation: physics queries list colliders by it.
    uint32_t id() const { return id_; }
    int layer() const;
    // Null for a static collider or while inactive.
    Rigidbody2D* attachedRigidbody() const { return rigidbody_; }
    // In the physics world now (active, enabled, placed).
    bool isAttached() const { return attached_; }

    // World shape after the last sync (the transform's when not attached).
    ColliderShape worldShape() const;
    // The point of the collider nearest to `point`; `point` itself when it is inside.
    Vec2 closestPoint(Vec2 point) const;
    bool overlapsCircle(Vec2 center, float radius) const;
    bool overlapsPoint(Vec2 point) const { return overlapsCircle(point, 0); }

    b2Fixture* box2dFixture() const { return fixture_; }

  protected:
    explicit Collider2D(ColliderShape::Kind kind) : kind_(kind) {}
    void onEnable() override;
    void onDisable() override;
    // A kind's size changed: rebuild the shape if it is in the world.
    void shapeChanged();
    // Fields were read into a collider already in the world: pass them on to it.
    void applyFields();
    void componentsChanged() override { listenersStale_ = true; }
    // Shape in local units before the object's scale (radius, or half size for a box).
    float radius_ = 0.5f;
    Vec2 halfSize_{0.5f, 0.5f};

  private:
    friend class PhysicsWorld;
    friend class Rigidbody2D;

    const ColliderShape::Kind kind_;
    bool trigger_ = false;
    Vec2 offset_;
    float friction_ = 0.2f;
    float restitution_ = 0;

    PhysicsWorld* physics_ = nullptr;
    uint32_t id_ = 0;
    uint64_t attachStamp_ = 0; // when it last joined the world, so contacts of an earlier stay are spotted
    bool attached_ = false;
    bool pendingAttach_ = false;
    int index_ = -1;   // in PhysicsWorld's collider list
    int gridRef_ = -1; // in the query grid
    Rigidbody2D* rigidbody_ = nullptr;
    b2Body* ownBody_ = nullptr; // static body of a collider without a Rigidbody2D
    b2Fixture* fixture_ = nullptr;
    int syncedLayer_ = 0;
    Vec2 syncedScale_{1, 1};
    // Shape relative to its body, fixed at the last (re)build.
    Vec2 bodyCenter_;
    float bodyAngle_ = 0; // radians
    float scaledRadius_ = 0;
    Vec2 scaledHalf_;
    Vec3 syncedPosition_; // static collider: transform pose at the last sync
    float syncedRotation_ = 0;
    Vec2 syncedLocalPose_; // collider on a descendant of its body: place relative to the body
    float syncedLocalRotation_ = 0;
    ColliderShape world_;
    // The components that hear this collider's contacts (its object's, then its body's object's), in
    // their order; worked out again when a list changes or a default hook turns out to be empty.
    std::vector<Component*> collisionListeners_, triggerListeners_;
    const Rigidbody2D* listenersBody_ = nullptr;
    bool listenersStale_ = true;
};

} // namespace hs
