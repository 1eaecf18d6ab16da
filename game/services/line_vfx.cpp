// The phases of a line effect.
#include "game/services/line_vfx.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/line_renderer.h"
#include "game/services/pool_manager.h"

namespace hs::game {

// Plays a two-point line through delay, fade in, hold and fade out, then gives the object back to
// the pool or deactivates it. The step is kept in phrase, and update() runs one step per frame on
// world time. Enabling restarts the effect with default values, so Init must be called after
// activation for its own values to last.
void LineVFX::awake() {
    lineRenderer = gameObject().getComponent<LineRenderer>();
}

void LineVFX::onEnable() {
    if (lineRenderer) lineRenderer->setPoints({});
    phrase = 0;
    Init({0, 0, 0}, {2, 0, 0}, 1, 0.8f, 0.03f, 0.15f);
}

void LineVFX::Init(Vec3 startPos, Vec3 endPos, float delay, float display, float fadeIn, float fadeOut) {
    if (lineRenderer) {
        lineRenderer->setWorldSpace(true);
        lineRenderer->setPoints({startPos.xy(), endPos.xy()});
    }
    startDelay = delay;
    displayDuration = display;
    fadeInDuration = fadeIn;
    fadeOutDuration = fadeOut;
    phrase = 0;
    SetColor(startColor);
}

void LineVFX::SetColor(Color c) {
    if (lineRenderer) lineRenderer->setColors(c, c);
}

void LineVFX::update() {
    float dt = world().time().deltaTime();
    // A duration of zero or less jumps straight to the end colour and avoids the division. With
    // 0.03 and frames of 0.016, t is about 0.53, then capped at 1, which moves to the next step.
    auto fade = [&](Color from, Color to, float duration, int next) {
        fadeElapsed_ += dt;
        float t = duration <= 0 ? 1 : std::min(1.0f, fadeElapsed_ / duration);
        SetColor(Color::lerp(from, to, t));
        if (t >= 1) phrase = next;
    };
    switch (phrase) {
    case 0:
        // The test includes zero, so even a delay of 0 spends one frame here.
        if (startDelay >= 0) {
            startDelay -= dt;
            return;
        }
        phrase = 1;
        fadeElapsed_ = 0;
        return;
    case 1:
        fade(startColor, endColor, fadeInDuration, 2);
        return;
    case 2:
        if (displayDuration >= 0) {
            displayDuration -= dt;
            return;
        }
        phrase = 3;
        fadeElapsed_ = 0;
        return;
    case 3:
        fade(endColor, startColor, fadeOutDuration, 4);
        return;
    default:
        if (auto* pool = PoolManager::Instance())
            pool->PushObject(&gameObject());
        else
            gameObject().setActive(false);
    }
}

} // namespace hs::game
