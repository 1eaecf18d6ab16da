// The lobbed arc.
#include "game/towers/bullets/lobbed_flight.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "game/towers/bullets/firing_tower.h"
#include "game/towers/tower.h"

namespace hs::game {

// Draws a parabola by moving only the child sprite, while the body keeps its own path. Bind must
// find the sprite and Start must set T and H before Step can lift anything.
void LobbedFlight::Bind(GameObject& bullet) {
    sprite = nullptr;
    for (Transform* child : bullet.transform().children()) {
        if (!child->gameObject().getComponent<SpriteRenderer>()) continue;
        // The first child with a renderer is only a fallback; a later one named "Sprite" replaces
        // it.
        if (!sprite || child->gameObject().name() == "Sprite") sprite = child;
        if (child->gameObject().name() == "Sprite") break;
    }
}

void LobbedFlight::Start(const Tower* tower, float flyingTime) {
    T = flyingTime;
    float range = firing_tower::AttackRange(tower);
    // Speed 10, time 0.5, range 10 and flyingHeight 2 give H = 1, so shorter shots fly lower.
    H = range > 0 ? firing_tower::BulletSpeed(tower) * flyingTime / range * flyingHeight : 0;
}

float LobbedFlight::GetHeight(float t) const {
    if (T <= 0) return 0;
    return 4 * H / T * t - 4 * H / (T * T) * t * t;
}

void LobbedFlight::Step(float& flyingTime, float dt) {
    if (flyingTime <= 0) return;
    float t0 = T - flyingTime;
    float t1 = t0 + dt;
    if (sprite) {
        Vec3 p = sprite->position();
        // Adding differences keeps the body's own motion. With T = 1 and H = 2 the height at 0.25
        // is 1.5; a step that overshoots the end takes off just the height still left.
        p.y += flyingTime - dt < 0 ? -GetHeight(t0) : GetHeight(t1) - GetHeight(t0);
        sprite->setPosition(p);
    }
    flyingTime -= dt;
}

void LobbedFlight::Reset() {
    if (sprite) sprite->setLocalPosition({0, 0, sprite->localPosition().z});
}

} // namespace hs::game
