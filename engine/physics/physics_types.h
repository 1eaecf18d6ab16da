// Light physics types shared by game code: body kinds, contacts and ray hits.
#pragma once

#include <cstdint>

#include "engine/core/math.h"

namespace hs {

class Collider2D;
class Rigidbody2D;
class GameObject;

// By integer value in templates: Dynamic 0, Kinematic 1, Static 2.
enum class BodyType { Dynamic = 0, Kinematic = 1, Static = 2 };

struct ContactPoint2D {
    Vec2 point;           // world position
    float separation = 0; // negative while the shapes overlap
};

// A solid contact as one of its two sides sees it. Pointers stay valid for the callback only.
struct Collision2D {
    static constexpr int kMaxPoints = 2;

    Collider2D* collider = nullptr;      // this side
    Collider2D* otherCollider = nullptr; // the other side
    Rigidbody2D* rigidbody = nullptr;    // this side's body (null for a static collider)
    Rigidbody2D* otherRigidbody = nullptr;
    // Unit normal pointing from the other collider towards this one (the way this side is pushed).
    Vec2 normal;
    // Velocity of the other side relative to this one at the time of the contact.
    Vec2 relativeVelocity;
    int contactCount = 0;
    ContactPoint2D contacts[kMaxPoints];

    // The object of the other collider.
    GameObject& gameObject() const;
};

struct RaycastHit {
    Collider2D* collider = nullptr;
    Vec2 point;         // where the ray first touches the collider
    Vec2 normal;        // unit surface normal there, facing the ray's origin
    float distance = 0; // from the origin along the ray; 0 when the ray starts inside the collider
};

} // namespace hs
