// Canvas fitting by aspect ratio.
#include "game/ui/menus/fit_canvas.h"

#include "engine/ui/canvas_scaler.h"
#include <algorithm>
#include <vector>

#include "engine/ui/event_system.h"
#include "engine/ui/selectable.h"
#include "game/services/opinion_manager.h"

namespace hs::game {

void FitCanvas::start() {
    Fit();
}

void FitCanvas::update() {
    auto* events = world().getSystem<EventSystem>();
    int scale = followsInterfaceScale ? OpinionManager::CurrentInterfaceScale() : 100;
    if (events && (events->screenSize().x != fittedScreen_.x || events->screenSize().y != fittedScreen_.y ||
                   scale != fittedScale_))
        Fit();
    // Below full size, buttons made since (cards, list rows) get their larger touch areas too.
    if (fittedScale_ < 100 && (sinceTouchWalk_ += world().time().unscaledDeltaTime()) >= kTouchWalkInterval)
        KeepTouchTargets();
}

void FitCanvas::KeepTouchTargets() {
    sinceTouchWalk_ = 0;
    // A finger needs 48 reference pixels whatever the interface size, so a smaller interface keeps
    // touch areas of 48 x 100 / size of its own units.
    float least = kLeastTouch * std::max(1.0f, 100.0f / static_cast<float>(fittedScale_));
    std::vector<Selectable*> targets;
    gameObject().getComponentsInChildren(targets, true);
    for (Selectable* s : targets)
        if (s->minTouchSize > 0) s->minTouchSize = least;
}

void FitCanvas::Fit() {
    auto* scaler = gameObject().getComponent<CanvasScaler>();
    auto* events = world().getSystem<EventSystem>();
    if (!scaler || !events) return;
    if (authoredReference_.x <= 0) authoredReference_ = scaler->referenceResolution;
    fittedScale_ = followsInterfaceScale ? OpinionManager::CurrentInterfaceScale() : 100;
    // A smaller reference draws everything larger.
    scaler->referenceResolution = authoredReference_ * (100.0f / static_cast<float>(fittedScale_));
    Vec2 screen = events->screenSize();
    Vec2 ref = scaler->referenceResolution;
    fittedScreen_ = screen;
    if (screen.y <= 0 || ref.y <= 0) return;
    scaler->matchWidthOrHeight = MatchFor(ref.x / ref.y, screen.x / screen.y);
    if (fittedScale_ != touchScale_) {
        touchScale_ = fittedScale_;
        KeepTouchTargets();
    }
}

} // namespace hs::game
