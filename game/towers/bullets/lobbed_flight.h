// The visual arc of a lobbed bullet: its child sprite is lifted along a parabola while the body flies
// straight, and lands on the body exactly when the flight time is up.
#pragma once

namespace hs {
class Transform;
class GameObject;
} // namespace hs

namespace hs::game {

class Tower;

struct LobbedFlight {
    // Template value: the arc height relative to a shot at the tower's full range.
    float flyingHeight = 0;
    // The lifted child sprite.
    Transform* sprite = nullptr;
    // Flight time and arc height of the current shot.
    float T = 0;
    float H = 0;

    // Finds the child sprite (a child named "Sprite", else the first child with a sprite).
    void Bind(GameObject& bullet);
    // H = BulletSpeed × flyingTime / AttackRange × flyingHeight of the tower (0 without a tower or range).
    void Start(const Tower* tower, float flyingTime);
    // h(t) = 4H/T·t - 4H/T²·t², the peak H at T/2.
    float GetHeight(float t) const;
    // One frame: lifts (or, in the last frame, lands) the sprite and counts flyingTime down.
    void Step(float& flyingTime, float dt);
    // The sprite back on the body.
    void Reset();
};

} // namespace hs::game
