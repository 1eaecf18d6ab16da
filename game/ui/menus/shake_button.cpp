// Size feedback of buttons.
#include "game/ui/menus/shake_button.h"

#include "engine/tween/tween.h"

namespace hs::game {

// Grows the element on enter and returns it on exit, killing the transform's tweens first so that
// two never compete for the scale.
void ShakeButton::onPointerEnter(const PointerEvent&) {
    Transform& t = transform();
    // Starting from the rest size keeps quick re-entries from beginning half grown.
    t.setLocalScale(startScale);
    killTweensOf(&t);
    tweenLocalScale(t, startScale + deltaScale, scaleDuration).setEase(scaleEase).setRealtime();
}

void ShakeButton::onPointerExit(const PointerEvent&) {
    Transform& t = transform();
    killTweensOf(&t);
    tweenLocalScale(t, startScale, scaleDuration).setEase(scaleEase).setRealtime();
}

} // namespace hs::game
