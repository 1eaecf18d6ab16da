// Screen effects as values moving in real time.
#include "game/services/screen_vfx_manager.h"

#include <algorithm>

#include "engine/render/particle_emitter.h"
#include "game/services/camera_controller.h"
#include "game/services/opinion_manager.h"

namespace hs::game {

namespace {
CameraController* Camera(CameraController* own) {
    return own ? own : CameraController::Instance();
}

// Stops every effect of one weather on the camera and plays the one at index (none for -1).
void PlayWeather(std::vector<ParticleEmitter*>& effects, int index) {
    for (auto* e : effects)
        if (e) e->stop();
    if (index >= 0 && index < static_cast<int>(effects.size()) && effects[static_cast<size_t>(index)])
        effects[static_cast<size_t>(index)]->play();
}
} // namespace

void ScreenVFXManager::ShakeScreen(float duration, float strength) {
    // Players who turned shaking off get none at all, not a weaker one.
    if (!OpinionManager::CurrentScreenShake()) return;
    shakeLeft_ = duration;
    shakeStrength_ = strength;
    if (auto* camera = Camera(cameraVFX)) camera->ShakeCamera(duration, strength);
}

void ScreenVFXManager::SetTone(Vec3 colorVector3, float duration) {
    tone_.start(colorVector3, duration);
    if (auto* camera = Camera(cameraVFX)) camera->SetScreenTone(colorVector3, duration);
}

void ScreenVFXManager::EnableSnow(int param) {
    snow_ = param;
    if (auto* camera = Camera(cameraVFX)) PlayWeather(camera->snowParticle, param);
}
void ScreenVFXManager::EnableWind(int param) {
    wind_ = param;
    if (auto* camera = Camera(cameraVFX)) PlayWeather(camera->windParticle, param);
}
void ScreenVFXManager::EnableStorm(int param) {
    storm_ = param;
    if (auto* camera = Camera(cameraVFX)) PlayWeather(camera->stormParticle, param);
}
void ScreenVFXManager::DisableSnow() {
    EnableSnow(-1);
}
void ScreenVFXManager::DisableWind() {
    EnableWind(-1);
}
void ScreenVFXManager::DisableStorm() {
    EnableStorm(-1);
}

void ScreenVFXManager::Flash(Color color, float fadeOutDuration) {
    if (OpinionManager::CurrentReducedFlashing()) {
        // Lightning and blasts come in bursts: a flash too soon after the last one is left out.
        double now = world().time().realTime();
        if (now - lastSoftFlash_ < kMinFlashGap || fadeOutDuration <= 0 || color.a <= 0) return;
        lastSoftFlash_ = now;
        float peak = std::min(color.a, kSoftFlashAlpha);
        float nowAlpha = FlashAlpha();
        flashColor_ = color;
        flashRise_ = {};
        flashRise_.from = nowAlpha;
        flashRise_.to = peak;
        flashRise_.duration = kSoftFlashRise;
        flash_ = {};
        flash_.from = peak;
        flash_.to = 0;
        flash_.duration = std::max(fadeOutDuration, kSoftFlashFade);
        return;
    }
    flashRise_ = {};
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

void ScreenVFXManager::FadeOut(float duration) {
    cover_.start(0, duration);
}

void ScreenVFXManager::update() {
    float dt = world().time().unscaledDeltaTime();
    tone_.tick(dt);
    cover_.tick(dt);
    // The fade starts once the soft rise is over.
    if (flashRise_.elapsed < flashRise_.duration)
        flashRise_.tick(dt);
    else
        flash_.tick(dt);
    if (shakeLeft_ > 0) shakeLeft_ -= dt;
}

} // namespace hs::game
