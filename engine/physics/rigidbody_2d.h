// A 2D physics body on a scene object: dynamic, kinematic or static, moved by Box2D in the fixed step.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/physics_types.h"

class b2Body;

namespace hs {

class PhysicsWorld;
class Collider2D;

// The body exists only while its object is active in the hierarchy; each activation starts clean (zero
// velocity, at the transform). Colliders on the object and on descendants without a body of their own
// belong to it. Before a step the body takes a transform that was moved since the last step; after a
// step a moving body writes its position (and rotation, unless fixed) back to the transform.
class Rigidbody2D final : public Component {
  public:
    const char* typeName() const override { return "Rigidbody2D"; }
    void reflect(Reflector& r) override;

    BodyType bodyType() const { return type_; }
    void setBodyType(BodyType type);

    // World units per second.
    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    // Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);

    float mass() const { return mass_; }
    void setMass(float mass);
    float linearDamping() const { return linearDamping_; }
    void setLinearDamping(float damping);
    float angularDamping() const { return angularDamping_; }
    void setAngularDamping(float damping);
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);
    bool fixedRotation() const { return fixedRotation_; }
    void setFixedRotation(bool fixed);
    // Continuous collision against static bodies for a fast solid body. While any body has it, Box2D
    // solves time of impact for every dynamic body against static ones, which is costly in crowds.
    // Trigger colliders never take part in it.
    bool isBullet() const { return bullet_; }
    void setBullet(bool bullet);

    // Moves body and transform together at once; queries see the new place immediately.
    Vec2 position() const;
    void setPosition(Vec2 p);
    // Degrees, counter-clockwise.
    float rotation() const;
    void setRotation(float degrees);

    // A force for the next step, or an impulse that changes the velocity now (dynamic bodies only).
    void addForce(Vec2 force);
    void addImpulse(Vec2 impulse);

    bool isAwake() const;
    void wakeUp();

    b2Body* box2dBody() const { return body_; }

  protected:
    void onEnable() override;
    void onDisable() override;
    // The colliders of the body hand their contacts to this object's components too.
    void componentsChanged() override;

  private:
    friend class PhysicsWorld;
    friend class Collider2D;

    void refreshMass();

    BodyType type_ = BodyType::Dynamic;
    float mass_ = 1;
    float linearDamping_ = 0;
    float angularDamping_ = 0.05f;
    float gravityScale_ = 1;
    bool fixedRotation_ = false;
    bool bullet_ = false;

    // Kept while there is no body; a new body starts from these (reset on deactivation).
    Vec2 pendingVelocity_;
    float pendingAngularVelocity_ = 0; // radians per second

    PhysicsWorld* physics_ = nullptr;
    b2Body* body_ = nullptr;
    int index_ = -1;      // in PhysicsWorld's body list
    Vec3 syncedPosition_; // transform pose at the last sync, to spot moves made by others
    float syncedRotation_ = 0;
};

} // namespace hs
