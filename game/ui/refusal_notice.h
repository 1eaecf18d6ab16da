// The one line that tells the player why a tap of a running level was refused: a glowing pill with a
// glyph and a localized text, near the place of the refusal (a card, a button, a cell of the map) or at
// its resting spot above the build cards. It fades in, holds and fades out in real time, so it also
// speaks during a paused preparation. It never takes a touch.
//
// Callers only need this header:
//   RefusalNotice::Show("UI_Refuse_NotEnoughMoney");
//   RefusalNotice::ShowNear(RefusalNotice::TermOf(refusal), ScreenRectOf(&button->gameObject()));
// Without an in-level interface (headless runs, plain tests) a call does nothing but a debug line.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/reflect.h"
#include "engine/render/render_types.h"
#include "engine/tween/ease.h"
#include "engine/ui/ui_ref.h"
#include "game/core/singleton.h"

namespace hs {
class CanvasGroup;
class RectTransform;
class Text;
class UiImage;
} // namespace hs

namespace hs::game {

enum class ShopRefusal;

class RefusalNotice final : public Singleton<RefusalNotice> {
  public:
    using FormatArgs = std::vector<std::pair<std::string, std::string>>;

    const char* typeName() const override { return "RefusalNotice"; }
    void reflect(Reflector& r) override;

    // ---- the API every panel uses ----
    // At the resting spot. `icon` is a shape name ("Lock", "Coin"); empty takes the icon the term is
    // known by (see IconOf), else the template's default.
    static void Show(const std::string& term, FormatArgs args = {}, const std::string& icon = "");
    // Just above a point in window pixels (y down).
    static void ShowAt(const std::string& term, Vec2 screenPoint, FormatArgs args = {},
                       const std::string& icon = "");
    // Just above the refused card or button (its rectangle in window pixels), or below it when the top
    // bar of the HUD leaves no room above.
    static void ShowNear(const std::string& term, Rect screenRect, FormatArgs args = {},
                         const std::string& icon = "");
    // Beside a world position: the cell that was tapped.
    static void ShowAtWorld(const std::string& term, Vec2 worldPos, FormatArgs args = {},
                            const std::string& icon = "");
    // The term that explains a shop refusal ("UI_Refuse_WrongTile"); empty for None.
    static std::string TermOf(ShopRefusal refusal);
    // The glyph that goes with a refusal term ("Coin" for money, "Crystal" for rock, "Lock" for the tech
    // level...); empty for a term it does not know.
    static std::string IconOf(const std::string& term);

    // ---- what was said (scripts and tests read it) ----
    // Terms shown since the last ClearShown, oldest first (the last 64).
    static std::vector<std::string> ShownTerms();
    static void ClearShown();
    // The term on screen now; empty when the notice is faded out.
    static std::string CurrentTerm();

    // ---- authored parts and looks ----
    UiRef<RectTransform> notice; // the pill that moves and fades
    UiRef<UiImage> iconImage;
    UiRef<Text> label;
    std::string defaultIcon = "Cross";
    float fadeInDuration = 0.15f;
    float holdDuration = 1.8f;
    float fadeOutDuration = 0.45f;
    // Reference pixels between the place of the refusal and the pill.
    float pointGap = 34;
    // Reference pixels at the top of the screen kept for the HUD's top bar.
    float topBand = 112;
    float popScale = 0.12f;
    Ease popEase = Ease::OutBack;
    // Padding around the text, and the widest the pill grows before the text wraps.
    float padding = 22;
    float maxWidth = 760;

  protected:
    void Awake() override;

  private:
    void Display(const std::string& term, const FormatArgs& args, const std::string& icon, const Rect* near);
    CanvasGroup* Group() const;
    void FitToText();
    void PlaceNear(const Rect* near);

    std::vector<std::string> shown_;
    std::string current_;
    Vec2 restPosition_{};
    uint64_t serial_ = 0;
};

} // namespace hs::game
