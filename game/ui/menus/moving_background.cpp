// Drifting decorations of the menus.
#include "game/ui/menus/moving_background.h"

#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/menus/menu_util.h"

namespace hs::game {

// Shifts the element by a third of its size (by nothing without a rect), then tweens it linearly
// back to its authored position over 120 seconds, restarting each loop.
void MovingBackground::start() {
    Transform& t = transform();
    Vec3 p = t.localPosition();
    Vec2 size{0, 0};
    if (auto* rect = menus::RectOf(gameObject())) size = rect->size();
    t.setLocalPosition(p + Vec3{size.x / 3, size.y / 3, 0});
    tweenLocalPosition(t, p, 120).setEase(Ease::Linear).setLoops(999, LoopType::Restart);
}

} // namespace hs::game
