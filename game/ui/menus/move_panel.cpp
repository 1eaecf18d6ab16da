// Sliding panels.
#include "game/ui/menus/move_panel.h"

#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "game/core/level_event_hander.h"

namespace hs::game {

// Slides a panel between its resting place and that place plus (deltaX, deltaY), optionally fading
// its CanvasGroup. awake() records the resting position and alpha, and the moves are measured from
// these, so repeated slides do not drift. With useEvent on, the level interface's events call
// MoveIn and MoveOut with the default durations.
void MovePanel::reflect(Reflector& r) {
    r.field("deltaX", deltaX);
    r.field("deltaY", deltaY);
    r.field("useFade", useFade);
    r.field("useEvent", useEvent);
    r.field("moveEase", moveEase);
    r.field("fadeEase", fadeEase);
    r.field("moveDuration", moveDuration, {.min = 0});
    r.field("fadeDuration", fadeDuration, {.min = 0});
}

void MovePanel::awake() {
    Vec3 p = transform().localPosition();
    startLocalPosX = p.x;
    startLocalPosY = p.y;
    group = gameObject().getComponent<CanvasGroup>();
    if (!group) group = &gameObject().addComponent<CanvasGroup>();
    startFade = group->alpha;
}

void MovePanel::onEnable() {
    if (!useEvent) return;
    LevelEventHander::AddEnableUIEvent(this, &MovePanel::OnEnableUIEvent);
    LevelEventHander::AddDisableUIEvent(this, &MovePanel::OnDisableUIEvent);
}

void MovePanel::onDisable() {
    // Mirrors onEnable, so useEvent must not change while the component is enabled, or the
    // handlers stay registered.
    if (!useEvent) return;
    LevelEventHander::RemoveEnableUIEvent(this, &MovePanel::OnEnableUIEvent);
    LevelEventHander::RemoveDisableUIEvent(this, &MovePanel::OnDisableUIEvent);
}

void MovePanel::MoveTo(float x, float y, float duration) {
    Transform& t = transform();
    // Ends the slide in progress, so two tweens do not pull the position in different directions.
    killTweensOf(&t);
    tweenLocalPosition(t, {x, y, t.localPosition().z}, duration).setEase(moveEase).setRealtime();
}

void MovePanel::FadeTo(float to, float duration, std::function<void()> onFadeComplete) {
    CanvasGroup* g = group;
    killTweensOf(g);
    auto tween = tweenFloat(
                     g, [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, to, duration)
                     .setEase(fadeEase)
                     .setRealtime();
    if (onFadeComplete) tween.onComplete(std::move(onFadeComplete));
}

void MovePanel::MoveIn(float duration, float duration2, std::function<void()> onFadeComplete) {
    // Only -1 means the default; 0 is passed on as a real duration.
    if (duration == -1) duration = moveDuration;
    if (duration2 == -1) duration2 = fadeDuration;
    Transform& t = transform();
    // Jumps to the offset before sliding back: with a resting x of 100 and deltaX of -300, it
    // starts at -200 and ends at 100.
    t.setLocalPosition({startLocalPosX + deltaX, startLocalPosY + deltaY, t.localPosition().z});
    MoveTo(startLocalPosX, startLocalPosY, duration);
    // Without useFade, onFadeComplete is never called.
    if (useFade) {
        group->alpha = 0;
        FadeTo(startFade, duration2, std::move(onFadeComplete));
    }
}

void MovePanel::MoveOut(float duration, float duration2, std::function<void()> onFadeComplete) {
    if (duration == -1) duration = moveDuration;
    if (duration2 == -1) duration2 = fadeDuration;
    // Starts from the current position, so a MoveIn cut short turns back without a jump.
    MoveTo(startLocalPosX + deltaX, startLocalPosY + deltaY, duration);
    if (useFade) FadeTo(0, duration2, std::move(onFadeComplete));
}

} // namespace hs::game
