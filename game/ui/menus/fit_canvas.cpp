// Canvas fitting by aspect ratio.
#include "game/ui/menus/fit_canvas.h"

#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"

namespace hs::game {

void FitCanvas::start() {
    Fit();
}

void FitCanvas::update() {
    auto* events = world().getSystem<EventSystem>();
    if (events && (events->screenSize().x != fittedScreen_.x || events->screenSize().y != fittedScreen_.y))
        Fit();
}

void FitCanvas::Fit() {
    auto* scaler = gameObject().getComponent<CanvasScaler>();
    auto* events = world().getSystem<EventSystem>();
    if (!scaler || !events) return;
    Vec2 screen = events->screenSize();
    Vec2 ref = scaler->referenceResolution;
    fittedScreen_ = screen;
    if (screen.y <= 0 || ref.y <= 0) return;
    scaler->matchWidthOrHeight = MatchFor(ref.x / ref.y, screen.x / screen.y);
}

} // namespace hs::game
