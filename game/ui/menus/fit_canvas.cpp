// Canvas fitting by aspect ratio.
#include "game/ui/menus/fit_canvas.h"

#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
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
}

} // namespace hs::game
