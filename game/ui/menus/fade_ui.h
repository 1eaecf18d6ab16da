// The screen cover: fades between scenes, the flash layer and the start-up splash with its emblem.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"
#include "engine/core/math.h"
#include "engine/routine/routine.h"

namespace hs {
class CanvasGroup;
class UiImage;
} // namespace hs

namespace hs::game {

class FadeUI final : public Component {
public:
    const char* typeName() const override { return "FadeUI"; }

    // Paths of the three full-screen images from this object.
    std::string fadeUI = "Fade", flashUI = "Flash", fairyUI = "Fairy";
    // Also draw the cover and flash that the screen-effect manager keeps as values (its fades of level
    // loading and unloading), taking the stronger of the two.
    // The images that show them ("" for none).
    std::string mirrorCover = "ScreenCover", mirrorFlash = "ScreenFlash";
    // The title and describe lines (a canvas of their own): above the cover while the screen is covered
    // (the level texts show on it during loading), below the level's dialogs and menus otherwise.
    std::string textLines = "Lines";
    int coveredTextOrder = 101, uncoveredTextOrder = 5;

    void FadeIn(Color color, float duration);
    void FadeOut(float duration);
    void Flash(Color color, float fadeOutDuration);
    void GameStartFadeAnime();

    float FadeAlpha() const;
    float FlashAlpha() const;
    float FairyAlpha() const;

    void reflect(Reflector& r) override {
        r.field("fadeUI", fadeUI);
        r.field("flashUI", flashUI);
        r.field("fairyUI", fairyUI);
        r.field("mirrorCover", mirrorCover);
        r.field("mirrorFlash", mirrorFlash);
        r.field("textLines", textLines);
        r.field("coveredTextOrder", coveredTextOrder);
        r.field("uncoveredTextOrder", uncoveredTextOrder);
    }

protected:
    void awake() override;
    void onDestroy() override;
    void lateUpdate() override;

private:
    Routine StartAnime();
    CanvasGroup* Group(const std::string& path) const;
    static void FadeGroup(CanvasGroup& group, float to, float duration);

    CanvasGroup* fadeGroup = nullptr;
    CanvasGroup* flashGroup = nullptr;
    CanvasGroup* fairyGroup = nullptr;
};

} // namespace hs::game
