// Collider2D: settings, world-shape geometry (closest point, overlap) and its place in the physics world.
#include "engine/physics/collider_2d.h"

#include <algorithm>
#include <box2d/box2d.h>

#include "engine/core/game_object.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"

namespace hs {

// Keeps a collider's settings and passes them on to Box2D. The trigger flag, friction and
// restitution go straight to the fixture when there is one, while a new offset goes through
// shapeChanged, which has the physics world rebuild the shape. onEnable looks up that world and
// attaches, and onDisable detaches. The geometry queries all work on the result of worldShape.
GameObject& Collision2D::gameObject() const {
    return otherCollider->gameObject();
}

void Collider2D::reflect(Reflector& r) {
    r.field("isTrigger", trigger_);
    r.field("offset", offset_);
    r.field("friction", friction_, {.min = 0});
    r.field("restitution", restitution_, {.min = 0});
}

void Collider2D::applyFields() {
    // Without a fixture the values just stay in the members.
    if (!fixture_) return;
    fixture_->SetSensor(trigger_);
    fixture_->SetFriction(friction_);
    fixture_->SetRestitution(restitution_);
    shapeChanged();
}

int Collider2D::layer() const {
    return gameObject().layer();
}

void Collider2D::setTrigger(bool trigger) {
    trigger_ = trigger;
    if (fixture_) fixture_->SetSensor(trigger);
}

void Collider2D::setOffset(Vec2 offset) {
    offset_ = offset;
    shapeChanged();
}

void Collider2D::setFriction(float friction) {
    friction_ = friction;
    if (fixture_) fixture_->SetFriction(friction);
}

void Collider2D::setRestitution(float restitution) {
    restitution_ = restitution;
    if (fixture_) fixture_->SetRestitution(restitution);
}

void Collider2D::shapeChanged() {
    // onDisable does not itself clear physics_, so attached_ has to be checked as well.
    if (attached_ && physics_) physics_->rebuildShape(*this);
}

void Collider2D::onEnable() {
    physics_ = &world().system<PhysicsWorld>();
    physics_->attach(*this);
}

void Collider2D::onDisable() {
    // physics_ starts out null, so a disable with no enable before it does nothing.
    if (physics_) physics_->detach(*this);
}

ColliderShape Collider2D::worldShape() const {
    if (attached_) return world_;
    // Not in the world: work it out from the transform as the physics world would.
    const Transform& t = transform();
    Vec3 s = t.lossyScale();
    ColliderShape out;
    out.kind = kind_;
    out.center = t.transformPoint(offset_);
    // The signs are dropped so that a mirrored object keeps a positive size: radius 0.5 at scale
    // (-2, 1) gives 0.5 * max(2, 1) = 1.
    out.radius = radius_ * std::max(std::fabs(s.x), std::fabs(s.y));
    out.halfExtents = {halfSize_.x * std::fabs(s.x), halfSize_.y * std::fabs(s.y)};
    out.axisX = t.right();
    return out;
}

Vec2 Collider2D::closestPoint(Vec2 p) const {
    return worldShape().closestPoint(p);
}

bool Collider2D::overlapsCircle(Vec2 c, float r) const {
    return worldShape().overlapsCircle(c, r);
}

} // namespace hs
