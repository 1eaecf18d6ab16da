// Whole-screen effects: flash, fade cover, shake, colour tone and weather particles. Shake, tone and weather
// go on to the camera controller; the cover and the flash are kept here as values that move in real time
// (the overlay draws them, headless runs read them).
#pragma once

#include "engine/core/math.h"
#include "game/core/singleton.h"

namespace hs::game {

class CameraController;
class FadeUI;

class ScreenVFXManager final : public Singleton<ScreenVFXManager> {
  public:
    const char* typeName() const override { return "ScreenVFXManager"; }

    CameraController* cameraVFX = nullptr;
    FadeUI* fadeVFX = nullptr;
    // The defaults of a new manager; the scene authors the real colours.
    Color defaultFadeColor{27, 27, 27, 1};
    Color defaultFlashColor{255, 255, 255, 0.5f};
    Color defaultFlashColorLight{255, 255, 255, 0.15f};
    Color defaultFlashColorVeryLight{255, 255, 255, 0.03f};

    void ShakeScreen(float duration, float strength);
    void SetTone(Vec3 colorVector3, float duration);
    // The flash layer takes the colour at once and fades to nothing over fadeOutDuration (real time).
    void Flash(Color color, float fadeOutDuration);
    // Covers the screen with the colour over duration (real time).
    void FadeIn(Color color, float duration);
    // Uncovers it.
    void FadeOut(float duration);
    // Weather on the camera: stop every effect of that weather and play the one at index param.
    void EnableSnow(int param);
    void EnableWind(int param);
    void EnableStorm(int param);
    void DisableSnow();
    void DisableWind();
    void DisableStorm();

    // The state the renderer draws.
    Vec3 Tone() const { return tone_.value(); }
    Vec3 ToneTarget() const { return tone_.to; }
    Color CoverColor() const { return coverColor_; }
    float CoverAlpha() const { return cover_.value(); }
    Color FlashColor() const { return flashColor_; }
    // With reduced flashing a flash swells up softly before it fades.
    float FlashAlpha() const {
        return flashRise_.elapsed < flashRise_.duration ? flashRise_.value() : flash_.value();
    }
    // Reduced flashing: at most three flashes a second, none brighter than this, each rising over
    // kSoftFlashRise and fading over at least kSoftFlashFade real seconds.
    static constexpr float kMinFlashGap = 1.0f / 3.0f;
    static constexpr float kSoftFlashAlpha = 0.12f;
    static constexpr float kSoftFlashRise = 0.12f;
    static constexpr float kSoftFlashFade = 0.5f;
    float ShakeLeft() const { return shakeLeft_; }
    int SnowIndex() const { return snow_; }
    int WindIndex() const { return wind_; }
    int StormIndex() const { return storm_; }

    void reflect(Reflector& r) override {
        r.field("defaultFadeColor", defaultFadeColor);
        r.field("defaultFlashColor", defaultFlashColor);
        r.field("defaultFlashColorLight", defaultFlashColorLight);
        r.field("defaultFlashColorVeryLight", defaultFlashColorVeryLight);
    }

  protected:
    void update() override;
    bool updatesOnRealTime() const override { return true; }

  private:
    // A value moving linearly from `from` to `to` over `duration` real seconds.
    template <class T> struct Ramp {
        T from{}, to{};
        float duration = 0, elapsed = 0;
        T value() const {
            if (duration <= 0 || elapsed >= duration) return to;
            float t = elapsed / duration;
            return Lerp(from, to, t);
        }
        void start(T target, float seconds) {
            from = value();
            to = target;
            duration = seconds;
            elapsed = 0;
        }
        void tick(float dt) { elapsed += dt; }
    };
    static float Lerp(float a, float b, float t) { return a + (b - a) * t; }
    static Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

    Ramp<Vec3> tone_{{1, 1, 1}, {1, 1, 1}};
    Ramp<float> cover_;
    Ramp<float> flash_;
    Ramp<float> flashRise_;
    double lastSoftFlash_ = -1e9;
    Color coverColor_{0, 0, 0, 1};
    Color flashColor_{1, 1, 1, 1};
    float shakeLeft_ = 0;
    float shakeStrength_ = 0;
    int snow_ = -1, wind_ = -1, storm_ = -1;
};

} // namespace hs::game
