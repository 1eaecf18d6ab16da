// Rigidbody2D: its settings, kept on the component and pushed to the Box2D body while there is one.
#include "engine/physics/rigidbody_2d.h"

#include <box2d/box2d.h>

#include "engine/core/game_object.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world.h"

namespace hs {

// Keeps each setting in a member and copies it to the Box2D body while `body_` is set, so values
// set on an inactive object are not lost. Velocity lives in one place at a time: the pending
// fields without a body, the body itself with one. onEnable and onDisable register with
// PhysicsWorld, which also handles teleports and is told when the bullet flag changes. Changes
// that make Box2D recompute mass from the shapes end in refreshMass, which puts `mass_` back.
static b2BodyType toBox2d(BodyType t) {
    switch (t) {
    case BodyType::Kinematic:
        return b2_kinematicBody;
    case BodyType::Static:
        return b2_staticBody;
    default:
        return b2_dynamicBody;
    }
}

void Rigidbody2D::reflect(Reflector& r) {
    r.field("bodyType", type_, {.min = 0, .max = 2});
    r.field("mass", mass_, {.min = 0.0001});
    r.field("linearDamping", linearDamping_, {.min = 0});
    r.field("angularDamping", angularDamping_, {.min = 0});
    r.field("gravityScale", gravityScale_);
    r.field("fixedRotation", fixedRotation_);
    r.field("bullet", bullet_);
    if (r.reading() && body_) { // read into a live body: pass the values on
        body_->SetType(toBox2d(type_));
        body_->SetLinearDamping(linearDamping_);
        body_->SetAngularDamping(angularDamping_);
        body_->SetGravityScale(gravityScale_);
        body_->SetFixedRotation(fixedRotation_);
        // `bullet_` already holds the value just read, so the body's own flag serves as the old
        // one; PhysicsWorld hears of real changes only.
        if (body_->IsBullet() != bullet_) {
            body_->SetBullet(bullet_);
            physics_->bulletChanged(bullet_);
        }
        // Last, because SetType and SetFixedRotation can both reset the mass data.
        refreshMass();
    }
}

void Rigidbody2D::setBodyType(BodyType type) {
    if (type == type_) return;
    type_ = type;
    if (!body_) return;
    body_->SetType(toBox2d(type));
    refreshMass();
}

Vec2 Rigidbody2D::velocity() const {
    if (!body_) return pendingVelocity_;
    b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::setVelocity(Vec2 v) {
    if (body_)
        body_->SetLinearVelocity({v.x, v.y});
    else
        pendingVelocity_ = v;
}

// Radians per second in both places, degrees outside: 180 set is stored as about 3.14 and read
// back as 180.
float Rigidbody2D::angularVelocity() const {
    return (body_ ? body_->GetAngularVelocity() : pendingAngularVelocity_) * kRad2Deg;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    float w = degreesPerSecond * kDeg2Rad;
    if (body_)
        body_->SetAngularVelocity(w);
    else
        pendingAngularVelocity_ = w;
}

void Rigidbody2D::setMass(float mass) {
    // Written so that zero, negatives and NaN all end at the minimum: -3 becomes 0.0001.
    mass_ = mass > 0.0001f ? mass : 0.0001f;
    refreshMass();
}

void Rigidbody2D::setLinearDamping(float damping) {
    linearDamping_ = damping;
    if (body_) body_->SetLinearDamping(damping);
}

void Rigidbody2D::setAngularDamping(float damping) {
    angularDamping_ = damping;
    if (body_) body_->SetAngularDamping(damping);
}

void Rigidbody2D::setGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) body_->SetGravityScale(scale);
}

void Rigidbody2D::setFixedRotation(bool fixed) {
    fixedRotation_ = fixed;
    if (!body_) return;
    body_->SetFixedRotation(fixed); // resets the mass data
    refreshMass();
}

void Rigidbody2D::setBullet(bool bullet) {
    if (bullet == bullet_) return;
    bullet_ = bullet;
    if (!body_) return;
    body_->SetBullet(bullet);
    physics_->bulletChanged(bullet);
}

Vec2 Rigidbody2D::position() const {
    if (!body_) return transform().position2D();
    b2Vec2 p = body_->GetPosition();
    return {p.x, p.y};
}

void Rigidbody2D::setPosition(Vec2 p) {
    // The transform goes first: teleportBody is handed no position, only this component.
    transform().setPosition2D(p);
    if (body_) physics_->teleportBody(*this);
}

// The transform's: the body follows it (a fixed-rotation body of centred circles does not need to).
float Rigidbody2D::rotation() const {
    return transform().rotation();
}

void Rigidbody2D::setRotation(float degrees) {
    transform().setRotation(degrees);
    if (body_) physics_->teleportBody(*this);
}

void Rigidbody2D::addForce(Vec2 force) {
    // Without a dynamic body the force is dropped, not kept for later as a velocity is. The `true`
    // wakes a sleeping body.
    if (body_ && type_ == BodyType::Dynamic) body_->ApplyForceToCenter({force.x, force.y}, true);
}

void Rigidbody2D::addImpulse(Vec2 impulse) {
    if (body_ && type_ == BodyType::Dynamic) body_->ApplyLinearImpulseToCenter({impulse.x, impulse.y}, true);
}

bool Rigidbody2D::isAwake() const {
    return body_ && body_->IsAwake();
}

void Rigidbody2D::wakeUp() {
    if (body_) body_->SetAwake(true);
}

// Needed after anything that resets the mass data; bodies that are not dynamic are left alone.
void Rigidbody2D::refreshMass() {
    if (!body_ || type_ != BodyType::Dynamic) return;
    body_->ResetMassData(); // shape-based centre and inertia at density 1, then scaled to our mass
    b2MassData md;
    body_->GetMassData(&md);
    if (md.mass > 0 && md.I > 0) {
        float k = mass_ / md.mass;
        // Box2D gives inertia about the body origin, so the centre's offset is taken out, the rest
        // scaled, and the offset added back at the new mass. Shape mass 4, inertia 10, centre 1
        // away, `mass_` 2: (10 - 4) * 0.5 + 2 = 5.
        md.I = (md.I - md.mass * b2Dot(md.center, md.center)) * k + mass_ * b2Dot(md.center, md.center);
    } else {
        // Without shape mass there is nothing to scale and `k` would divide by zero; the body gets
        // its mass but no inertia, so torques do not turn it.
        md.center.SetZero();
        md.I = 0;
    }
    md.mass = mass_;
    body_->SetMassData(&md);
}

void Rigidbody2D::onEnable() {
    physics_ = &world().system<PhysicsWorld>();
    physics_->addBody(*this);
}

void Rigidbody2D::onDisable() {
    if (physics_) physics_->removeBody(*this);
    // A velocity set after this, while still inactive, is kept for the next body.
    pendingVelocity_ = {};
    pendingAngularVelocity_ = 0;
}

void Rigidbody2D::componentsChanged() {
    if (!body_) return;
    // Covers colliders on descendants too, since their fixtures hang on this body. Each fixture's
    // user data must point to its Collider2D, as it is used unchecked.
    for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext())
        reinterpret_cast<Collider2D*>(f->GetUserData().pointer)->listenersStale_ = true;
}

} // namespace hs
