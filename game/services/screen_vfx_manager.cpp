// Screen effects as values moving in real time.
#include "game/services/screen_vfx_manager.h"

namespace hs::game {

void ScreenVFXManager::ShakeScreen(float duration, float strength) {
    shakeLeft_ = duration;
    shakeStrength_ = strength;
}

void ScreenVFXManager::SetTone(Vec3 colorVector3, float duration) { tone_.start(colorVector3, duration); }

void ScreenVFXManager::Flash(Color color, float fadeOutDuration) {
    flashColor_ = color;
    flash_ = {};
    flash_.from = color.a;
    flash_.to = 0;
    flash_.duration = fadeOutDuration;
    if (fadeOutDuration <= 0) flash_.from = 0;
}

void ScreenVFXManager::FadeIn(Color color, float duration) {
    coverColor_ = color;
    cover_.start(1, duration);
}

void ScreenVFXManager::FadeOut(float duration) { cover_.start(0, duration); }

void ScreenVFXManager::update() {
    float dt = world().time().unscaledDeltaTime();
    tone_.tick(dt);
    cover_.tick(dt);
    flash_.tick(dt);
    if (shakeLeft_ > 0) shakeLeft_ -= dt;
}

} // namespace hs::game
