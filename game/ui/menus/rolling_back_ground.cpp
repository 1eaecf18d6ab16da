// Scrolling backgrounds.
#include "game/ui/menus/rolling_back_ground.h"

#include <cmath>

#include "engine/ui/rect_transform.h"
#include "game/ui/menus/menu_util.h"

namespace hs::game {

// The interface images have no texture offset, so the picture (a repeating pattern as wide as two
// tiles) is moved by the offset's fractional part, which looks the same.
void RollingBackGround::update() {
    float dt = world().time().deltaTime();
    offset.x = std::fmod(offset.x + moveSpeedX * dt, 1.0f);
    offset.y = std::fmod(offset.y + moveSpeedY * dt, 1.0f);
    if (auto* rect = menus::RectOf(gameObject())) {
        Vec2 size = rect->size();
        Vec3 p = transform().localPosition();
        transform().setLocalPosition({-offset.x * size.x / 2, -offset.y * size.y / 2, p.z});
    }
}

} // namespace hs::game
