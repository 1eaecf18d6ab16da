// The screen cover: fades between scenes, the flash layer and the start-up splash with its emblem.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"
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
    // While the screen-effect manager's cover is up (a scene change), a glowing mark turns and a caption
    // says what is coming, so a covered screen never sits blank. Both fade with the cover.
    std::string loading = "Lines/Loading";
    std::string loadingSpinner = "Lines/Loading/Spinner";
    std::string loadingCaption = "Lines/Loading/Caption";
    float spinnerSpeed = 300; // degrees per real second, clockwise
    // The caption of a cover nobody named: leaving a level for the map, else a plain word.
    std::string toMapKey = "UI_Loading_WorldMap";
    std::string loadingKey = "UI_Loading";

    void FadeIn(Color color, float duration);
    void FadeOut(float duration);
    void Flash(Color color, float fadeOutDuration);
    void GameStartFadeAnime();
    // The caption of the cover that comes next (or is up): the level being loaded, the scene being
    // opened. It holds until the cover is gone.
    void SetLoadingCaption(const std::string& text);
    const std::string& LoadingCaption() const { return caption_; }
    bool LoadingShown() const { return loadingShown_; }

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
        r.field("loading", loading);
        r.field("loadingSpinner", loadingSpinner);
        r.field("loadingCaption", loadingCaption);
        r.field("spinnerSpeed", spinnerSpeed);
        r.field("toMapKey", toMapKey);
        r.field("loadingKey", loadingKey);
    }

  protected:
    void awake() override;
    void onDestroy() override;
    void lateUpdate() override;
    bool updatesOnRealTime() const override { return true; }

  private:
    Routine StartAnime();
    CanvasGroup* Group(const std::string& path) const;
    static void FadeGroup(CanvasGroup& group, float to, float duration);
    void UpdateLoading(float cover);
    std::string GuessCaption() const;

    CanvasGroup* fadeGroup = nullptr;
    CanvasGroup* flashGroup = nullptr;
    CanvasGroup* fairyGroup = nullptr;
    std::string caption_;
    bool named_ = false;     // the caption was given, not guessed
    bool coverSeen_ = false; // the cover has been up since the caption was set
    bool loadingShown_ = false;
};

} // namespace hs::game
