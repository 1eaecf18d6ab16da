// The describe tooltip.
#include "game/ui/describe_panel_controller.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ui/ui_util.h"

namespace hs::game {

namespace {
// Shows one shared tooltip for whichever element called last. The enable event fills the labels,
// sizes the panel, places it and fades it in; update then follows the first touch and starts the
// fade-out once that touch leaves the caller. A hidden panel stays active but transparent and is
// parked at kFarAway. useDescribePanel tells a wanted tooltip from one that is fading out, and
// both fades use the canvas group as their tween key, so a new one replaces the old.
constexpr float kFarAway = -10000;
constexpr float kPadding = 18;
constexpr float kGap = 8;
} // namespace

void DescribePanelController::reflect(Reflector& r) {
    ReflectRef(r, "describePanel", describePanel);
    ReflectRef(r, "titleText", titleText);
    ReflectRef(r, "describeText", describeText);
    r.field("posx", posx);
    r.field("posy", posy);
    r.field("fadeDuration", fadeDuration, {.min = 0});
    r.field("maxWidth", maxWidth, {.min = 100});
}

// Adds the canvas group to the panel on first need, so the result is null only when there is no
// panel.
CanvasGroup* DescribePanelController::Group() const {
    RectTransform* panel = describePanel.get(*this);
    if (!panel) return nullptr;
    auto* g = panel->gameObject().getComponent<CanvasGroup>();
    return g ? g : &panel->gameObject().addComponent<CanvasGroup>();
}

void DescribePanelController::awake() {
    if (CanvasGroup* g = Group()) {
        g->alpha = 0;
        // The tooltip is never a touch target: it must not steal the finger from its caller.
        g->blocksRaycasts = false;
    }
    if (RectTransform* panel = describePanel.get(*this))
        panel->setLocalPosition({kFarAway, kFarAway, kFarAway});
}

// The caller is kept as an id and looked up on each use, so one that has left the world gives null
// instead of a dangling pointer. Id 0 stands for no caller.
GameObject* DescribePanelController::CurrentCaller() const {
    return currentCaller ? world().findById(currentCaller) : nullptr;
}

void DescribePanelController::OnDescribePanelEnableEvent(GameObject* caller, const std::string& title,
                                                         const std::string& describe, bool onlyText) {
    // A call with either text empty is ignored and leaves a tooltip already on show as it is.
    if (title.empty() || describe.empty()) return;
    RectTransform* panel = describePanel.get(*this);
    CanvasGroup* group = Group();
    if (!panel || !group) return;
    // A fade-out still running would pull the alpha down against the new fade-in.
    killTweensOf(group);
    useDescribePanel = true;
    panel->gameObject().setActive(true);
    currentCaller = caller ? caller->id() : 0;
    if (Text* t = titleText.get(*this)) onlyText ? t->setText(title) : t->setTerm(title);
    if (Text* d = describeText.get(*this)) onlyText ? d->setText(describe) : d->setTerm(describe);
    // The size has to be settled before Place, which uses it to pick the position and keep the
    // panel on the screen.
    FitToTexts();
    Place();
    tweenAlpha(
        group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 1.0f, fadeDuration)
        .setRealtime();
}

void DescribePanelController::OnDescribePanelDisableEvent() {
    CanvasGroup* group = Group();
    if (!group) return;
    killTweensOf(group);
    useDescribePanel = false;
    uint64_t self = gameObject().id();
    World* w = &world();
    RectTransform* panel = describePanel.get(*this);
    tweenAlpha(
        group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 0.0f, fadeDuration)
        .setEase(Ease::Linear)
        .setRealtime()
        .onComplete([this, self, w, panel] {
            // By the end of the fade the controller may be gone, or another element may have
            // opened the tooltip again; parking the panel then would hide a tooltip in use.
            if (!w->findById(self) || useDescribePanel) return;
            panel->setLocalPosition({kFarAway, kFarAway, kFarAway});
        });
}

void DescribePanelController::update() {
    if (!useDescribePanel) return;
    auto* input = world().getSystem<Input>();
    auto* events = world().getSystem<EventSystem>();
    GameObject* caller = CurrentCaller();
    // Holds only while the first touch rests on the caller. A lifted finger or a vanished caller
    // falls through to the disable call, which clears useDescribePanel, so the fade-out is started
    // here just once.
    if (input && events && caller && input->touchCount() > 0 &&
        events->isOver(input->touch(0).position, *caller)) {
        Place();
        return;
    }
    OnDescribePanelDisableEvent();
}

// Sizes the tooltip to its two texts when a renderer can measure them.
void DescribePanelController::FitToTexts() {
    RectTransform* panel = describePanel.get(*this);
    Text* title = titleText.get(*this);
    Text* describe = describeText.get(*this);
    auto* events = world().getSystem<EventSystem>();
    Renderer* renderer = events ? events->renderer() : nullptr;
    if (!panel || !title || !describe || !renderer) return;
    float inner = maxWidth - 2 * kPadding;
    Vec2 ts = renderer->measureText(title->text(), title->fontSize, 0, title->richText);
    Vec2 ds = renderer->measureText(describe->text(), describe->fontSize, 0, describe->richText);
    // The wider text decides, with 4 units to spare, up to the inner limit. With maxWidth 560 the
    // limit is 524: texts 120 and 300 wide give 304 and a panel of 340, while a description 800
    // wide gives 524 and is measured again at that width for its wrapped height.
    float width = std::min(inner, std::max(ts.x, ds.x) + 4);
    if (ds.x > inner)
        ds = renderer->measureText(describe->text(), describe->fontSize, inner, describe->richText);
    // Without a usable height the panel and labels keep their earlier layout.
    if (ts.y <= 0 || ds.y <= 0) return;
    float height = kPadding + ts.y + kGap + ds.y + kPadding;
    panel->setSize({width + 2 * kPadding, height});
    if (auto* tr = dynamic_cast<RectTransform*>(&title->transform())) {
        // Anchor and pivot at the top-left corner make the offsets below count from the panel's
        // corner, with negative y going down.
        tr->setAnchors({0, 1}, {0, 1});
        tr->setPivot({0, 1});
        tr->setSize({width, ts.y});
        tr->setAnchoredPosition({kPadding, -kPadding});
    }
    if (auto* dr = dynamic_cast<RectTransform*>(&describe->transform())) {
        dr->setAnchors({0, 1}, {0, 1});
        dr->setPivot({0, 1});
        dr->setSize({width, ds.y + 2});
        // Starts below the title: a title 24 high puts it at -(18 + 24 + 8) = -50.
        dr->setAnchoredPosition({kPadding, -(kPadding + ts.y + kGap)});
    }
}

// Beside the first touch, on the side towards the middle of the screen, kept inside the screen.
void DescribePanelController::Place() {
    RectTransform* panel = describePanel.get(*this);
    RectTransform* parent = panel ? panel->parentRect() : nullptr;
    auto* input = world().getSystem<Input>();
    auto* events = world().getSystem<EventSystem>();
    if (!panel || !parent || !input || !events || input->touchCount() == 0) return;
    Vec2 screen = events->screenSize();
    Vec2 touch = input->touch(0).position;
    Rect own = panel->screenRect();
    // The offsets are in reference pixels of the canvas, times four.
    Canvas* root = panel->rootCanvas();
    float k = root ? root->scaleFactor() : 1;
    float dx = posx * k * 4;
    float dy = posy * k * 4;
    float w = own.w, h = own.h;
    // On a screen 1000 wide with dx 120 and a panel 340 wide, a touch at 200 puts the left edge at
    // 320, and a touch at 800 puts it at 800 - 120 - 340 = 340.
    float left = touch.x < screen.x * 0.5f ? touch.x + dx : touch.x - dx - w;
    float top = touch.y < screen.y * 0.5f ? touch.y + dy : touch.y - dy - h;
    // The inner max keeps the upper bound from dropping below 0, which std::clamp requires; a
    // panel wider than the screen starts at its left edge.
    left = std::clamp(left, 0.0f, std::max(0.0f, screen.x - w));
    top = std::clamp(top, 0.0f, std::max(0.0f, screen.y - h));
    // Top-left corner at (left, top) whatever the tooltip's pivot.
    Vec2 pivot = panel->pivot();
    // Screen y grows downwards while the pivot's y counts from the bottom, hence 1 - pivot.y; a
    // pivot of (0, 1) gives exactly (left, top).
    Vec2 at{left + pivot.x * w, top + (1 - pivot.y) * h};
    Vec2 local = parent->screenToLocal(at);
    panel->setLocalPosition({local.x, local.y, 0});
}

} // namespace hs::game
