// The refusal notice: placing, fitting and fading the line, and the record scripts read.
#include "game/ui/refusal_notice.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/services/camera_controller.h"
#include "game/towers/tower_const_config.h"
#include "game/towers/tower_shop.h"
#include "game/ui/ui_util.h"

namespace hs::game {

namespace {
// Limit of the record of shown terms: the 65th term pushes out the oldest.
constexpr size_t kShownKept = 64;
// FitToText uses the icon's size and gap both to work out the room for text and to place it, so
// the two calculations stay in step.
constexpr float kIconSize = 34;
constexpr float kIconGap = 12;
} // namespace

void RefusalNotice::reflect(Reflector& r) {
    ReflectRef(r, "notice", notice);
    ReflectRef(r, "iconImage", iconImage);
    ReflectRef(r, "label", label);
    r.field("defaultIcon", defaultIcon);
    r.field("fadeInDuration", fadeInDuration, {.min = 0, .max = 5});
    r.field("holdDuration", holdDuration, {.min = 0, .max = 20});
    r.field("fadeOutDuration", fadeOutDuration, {.min = 0, .max = 5});
    // pointGap and topBand are in canvas units; PlaceNear multiplies them by the canvas scale
    // before using them on screen coordinates.
    r.field("pointGap", pointGap, {.min = 0, .max = 400});
    r.field("topBand", topBand, {.min = 0, .max = 540});
    r.field("popScale", popScale, {.min = 0, .max = 1});
    reflectEase(r, "popEase", popEase);
    r.field("padding", padding, {.min = 0, .max = 100});
    r.field("maxWidth", maxWidth, {.min = 100, .max = 1900});
}

void RefusalNotice::Awake() {
    // Saved before PlaceNear first moves the pill, because a notice without a place returns to
    // this spot.
    if (RectTransform* pill = notice.get(*this)) restPosition_ = pill->anchoredPosition();
    if (CanvasGroup* g = Group()) {
        g->alpha = 0;
        // A notice must never take the finger that a player moves on to the next thing.
        g->blocksRaycasts = false;
        g->interactable = false;
    }
}

// Adds the CanvasGroup when the pill lacks one, so a null result means only that the notice
// reference did not resolve.
CanvasGroup* RefusalNotice::Group() const {
    RectTransform* pill = notice.get(*this);
    if (!pill) return nullptr;
    auto* g = pill->gameObject().getComponent<CanvasGroup>();
    return g ? g : &pill->gameObject().addComponent<CanvasGroup>();
}

// An empty term means there is nothing to say, and Display ignores it. The return after the switch
// covers values that match no case.
std::string RefusalNotice::TermOf(ShopRefusal refusal) {
    switch (refusal) {
    case ShopRefusal::None:
        return "";
    case ShopRefusal::NoLevel:
        return "UI_Refuse_NoLevel";
    case ShopRefusal::UnknownTower:
        return "UI_Refuse_UnknownTower";
    case ShopRefusal::OutsideArea:
        return "UI_Refuse_OutsideArea";
    case ShopRefusal::WrongTile:
        return "UI_Refuse_WrongTile";
    case ShopRefusal::Occupied:
        return "UI_Refuse_Occupied";
    case ShopRefusal::NotEnoughMoney:
        return "UI_Refuse_NotEnoughMoney";
    case ShopRefusal::NotEnoughRock:
        return "UI_Refuse_NotEnoughRock";
    case ShopRefusal::TechLevel:
        return "UI_Refuse_TechLevel";
    case ShopRefusal::NotInPrepare:
        return "UI_Refuse_NotInPrepare";
    case ShopRefusal::NoSuchOption:
        return "UI_Refuse_NoSuchOption";
    case ShopRefusal::MaxLevel:
        return "UI_Refuse_MaxLevel";
    case ShopRefusal::CannotDegrade:
        return "UI_Refuse_CannotDegrade";
    case ShopRefusal::CannotSell:
        return "UI_Refuse_CannotSell";
    }
    return "";
}

// A term outside the table gives an empty string, which Display turns into defaultIcon.
std::string RefusalNotice::IconOf(const std::string& term) {
    static const std::pair<const char*, const char*> kIcons[] = {
        {"UI_Refuse_NotEnoughMoney", "Coin"}, {"UI_Refuse_NotEnoughRock", "Crystal"},
        {"UI_Refuse_TechLevel", "Lock"},      {"UI_Refuse_UpgradeSunFirst", "Lock"},
        {"UI_Refuse_Cooldown", "Pause"},      {"UI_Refuse_NotInPrepare", "Pause"},
        {"UI_Refuse_Occupied", "Square"},     {"UI_Refuse_MaxLevel", "Star"},
    };
    for (auto& [t, icon] : kIcons)
        if (term == t) return icon;
    return "";
}

// Without an instance the term is only logged, so ShownTerms will not contain it.
void RefusalNotice::Show(const std::string& term, FormatArgs args, const std::string& icon) {
    if (RefusalNotice* n = Instance()) {
        n->Display(term, args, icon, nullptr);
        return;
    }
    Log::info("Refused: " + term);
}

// A point is passed on as a rectangle of zero size, so the pill is centred on the point itself.
void RefusalNotice::ShowAt(const std::string& term, Vec2 screenPoint, FormatArgs args,
                           const std::string& icon) {
    ShowNear(term, Rect{screenPoint.x, screenPoint.y, 0, 0}, std::move(args), icon);
}

void RefusalNotice::ShowNear(const std::string& term, Rect screenRect, FormatArgs args,
                             const std::string& icon) {
    if (RefusalNotice* n = Instance()) {
        // Passing the address of a parameter works because Display has finished with the rectangle
        // before it returns; the tween callbacks do not capture it.
        n->Display(term, args, icon, &screenRect);
        return;
    }
    Log::info("Refused: " + term);
}

void RefusalNotice::ShowAtWorld(const std::string& term, Vec2 worldPos, FormatArgs args,
                                const std::string& icon) {
    RefusalNotice* n = Instance();
    if (!n) {
        Log::info("Refused: " + term);
        return;
    }
    Camera* camera = CameraController::FindMainCamera(n->world());
    // With no camera the world position cannot be turned into a screen place, so the notice uses
    // its resting spot.
    if (!camera) {
        n->Display(term, args, icon, nullptr);
        return;
    }
    // The cell's square on screen, so the line clears the whole cell.
    Vec2 a = camera->worldToScreen(worldPos - Vec2{0.5f, 0.5f});
    Vec2 b = camera->worldToScreen(worldPos + Vec2{0.5f, 0.5f});
    // World and screen y may run in opposite directions, hence min and abs: corners (100, 300) and
    // (140, 260) give x 100, y 260 and a size of 40 by 40.
    Rect cell{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    n->Display(term, args, icon, &cell);
}

std::vector<std::string> RefusalNotice::ShownTerms() {
    RefusalNotice* n = Instance();
    return n ? n->shown_ : std::vector<std::string>{};
}

// Empties the record only; the current term and a notice still on screen are left as they are.
void RefusalNotice::ClearShown() {
    if (RefusalNotice* n = Instance()) n->shown_.clear();
}

std::string RefusalNotice::CurrentTerm() {
    RefusalNotice* n = Instance();
    return n ? n->current_ : std::string();
}

// Records and logs the term before it looks for the pill, so scripts can read a refusal even when
// there is no pill to show it.
void RefusalNotice::Display(const std::string& term, const FormatArgs& args, const std::string& icon,
                            const Rect* near) {
    if (term.empty()) return;
    if (shown_.size() >= kShownKept) shown_.erase(shown_.begin());
    shown_.push_back(term);
    current_ = term;
    Log::info("Refused: " + term);
    RectTransform* pill = notice.get(*this);
    CanvasGroup* group = Group();
    if (!pill || !group) return;
    pill->gameObject().setActive(true);
    if (Text* t = label.get(*this)) t->setTerm(term, args);
    if (UiImage* image = iconImage.get(*this)) {
        // The caller's icon wins, then the table, then defaultIcon: UI_Refuse_Occupied without an
        // icon gives Square, while UI_Refuse_WrongTile falls through to the default.
        std::string glyph = icon.empty() ? IconOf(term) : icon;
        SetIcon(image, glyph.empty() ? defaultIcon : glyph);
    }
    // Fitting must come before placing, since PlaceNear centres and clamps by the pill's new size.
    FitToText();
    PlaceNear(near);
    // A new refusal replaces the old one at once: same fade, fresh hold.
    killTweensOf(group);
    // The fade belongs to the group and the pop to the transform, so each needs its own call.
    killTweensOf(&pill->transform());
    // Lets an older callback see that it has been replaced: if notice 1 is followed by notice 2,
    // serial_ is 2 and the callback holding 1 stops.
    uint64_t serial = ++serial_;
    // The callbacks look the object up by id before they read serial_, because the notice may have
    // been destroyed in the meantime. That order of the two tests must stay.
    uint64_t self = gameObject().id();
    World* w = &world();
    // Alpha is not reset to 0 here, so a notice that arrives during a fade goes on from the
    // opacity then on screen.
    auto set = [group](float a) { group->alpha = a; };
    auto get = [group] { return group->alpha; };
    tweenAlpha(group, get, set, 1.0f, fadeInDuration).setRealtime().onComplete([=, this] {
        if (!w->findById(self) || serial != serial_) return;
        // The hold is the delay of the fade-out. Fading in for 0.2 seconds, holding for 1.5 and
        // fading out for 0.3 makes 2 seconds, in real time.
        tweenAlpha(group, get, set, 0.0f, fadeOutDuration)
            .setEase(Ease::InQuad)
            .setDelay(holdDuration)
            .setRealtime()
            .onComplete([=, this] {
                // Tested again because a newer notice may have come during the hold, and its term
                // must not be wiped.
                if (w->findById(self) && serial == serial_) current_.clear();
            });
    });
    PopScale(pill->transform(), Vec3::one(), {popScale, popScale, 0}, fadeInDuration + 0.2f, popEase);
}

// Sizes the pill to its text when a renderer can measure it; the icon sits left of the text.
void RefusalNotice::FitToText() {
    RectTransform* pill = notice.get(*this);
    Text* t = label.get(*this);
    auto* events = world().getSystem<EventSystem>();
    Renderer* renderer = events ? events->renderer() : nullptr;
    // Without a renderer the pill keeps its former size, and PlaceNear works with that.
    if (!pill || !t || !renderer) return;
    // Room left for text: a maxWidth of 600 and padding of 16 give 600 - 32 - 34 - 12 = 522.
    float inner = maxWidth - 2 * padding - kIconSize - kIconGap;
    // Measured on one line at the label's own size (reference pixels, as the layout); drawn at the
    // screen's scale a line runs a little wider, hence the margin.
    t->wrap = false;
    Vec2 size = t->preferredSize(*renderer);
    float width = size.x * 1.06f + 8;
    // The widened figure is what counts: a line measured at 490 becomes 527.4 and wraps when inner
    // is 522. The label's width is set before the second measurement, so that the height covers
    // the wrapped lines.
    if (width > inner) {
        t->wrap = true;
        if (auto* tr = dynamic_cast<RectTransform*>(&t->transform())) tr->setSize({inner, tr->size().y});
        size = t->preferredSize(*renderer);
        width = inner;
    }
    if (size.x <= 0 || size.y <= 0) return;
    Vec2 text{width, size.y + 4};
    // The taller of text and icon decides, with half the padding above and half below: text of 28
    // beside the icon of 34, with padding 16, gives 50.
    float height = std::max(text.y, kIconSize) + padding;
    pill->setSize({padding + kIconSize + kIconGap + text.x + padding, height});
    if (auto* tr = dynamic_cast<RectTransform*>(&t->transform())) {
        // Anchored and pivoted at the middle of the left edge, so the position is an offset from
        // that edge: with padding 16 the text starts at 62 and the icon at 16.
        tr->setAnchors({0, 0.5f}, {0, 0.5f});
        tr->setPivot({0, 0.5f});
        tr->setSize(text);
        tr->setAnchoredPosition({padding + kIconSize + kIconGap, 0});
    }
    if (UiImage* image = iconImage.get(*this))
        if (auto* ir = dynamic_cast<RectTransform*>(&image->transform())) {
            ir->setAnchors({0, 0.5f}, {0, 0.5f});
            ir->setPivot({0, 0.5f});
            ir->setSize({kIconSize, kIconSize});
            ir->setAnchoredPosition({padding, 0});
        }
}

// Centred above the place of the refusal and kept inside the screen; below it when the HUD's top bar
// leaves no room above; at the resting spot without a place.
void RefusalNotice::PlaceNear(const Rect* near) {
    RectTransform* pill = notice.get(*this);
    RectTransform* parent = pill ? pill->parentRect() : nullptr;
    auto* events = world().getSystem<EventSystem>();
    if (!pill) return;
    if (!near || !parent || !events) {
        pill->setAnchoredPosition(restPosition_);
        return;
    }
    Canvas* root = pill->rootCanvas();
    // Converts canvas units to screen pixels, and falls back to 1 without a root canvas or with a
    // scale that is not positive.
    float k = root && root->scaleFactor() > 0 ? root->scaleFactor() : 1;
    Vec2 screenSize = events->screenSize();
    Vec2 own = pill->size() * k;
    float gap = pointGap * k;
    float centre = near->x + near->w * 0.5f;
    // The inner max keeps the upper bound from falling below 0 when the pill is wider than the
    // screen, as std::clamp needs ordered bounds. A centre of 100 with a width of 400 gives -100,
    // which becomes 0.
    float left = std::clamp(centre - own.x * 0.5f, 0.0f, std::max(0.0f, screenSize.x - own.x));
    // Screen y grows downwards: a place at y 500 with a gap of 20 and a height of 50 puts the top
    // at 430.
    float top = near->y - gap - own.y;
    if (top < topBand * k) top = near->bottom() + gap;
    // The switch to below may run past the bottom edge, so the result is pulled back onto the
    // screen.
    top = std::clamp(top, 0.0f, std::max(0.0f, screenSize.y - own.y));
    Vec2 pivot = pill->pivot();
    // The pivot's y counts up from the bottom while screen y counts down, hence 1 - pivot.y. A 400
    // by 50 pill at left 0, top 430 with a central pivot gives (200, 455).
    Vec2 at{left + pivot.x * own.x, top + (1 - pivot.y) * own.y};
    Vec2 local = parent->screenToLocal(at);
    pill->setLocalPosition({local.x, local.y, 0});
}

} // namespace hs::game
