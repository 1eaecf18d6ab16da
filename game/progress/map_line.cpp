// Lines between map buttons.
#include "game/progress/map_line.h"

#include <cmath>

#include "engine/core/template_library.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_content.h"
#include "game/ui/menus/menu_util.h"

namespace hs::game {

// Converts both ends into the parent's local space, then takes the bar's position, length and
// rotation from those two local points. The order matters, since the bar is a child of that same
// parent and the values are set relative to it.
GameObject* DrawMapLine(World& world, const std::string& lineTemplate, Vec3 a, Vec3 b, Transform* parent) {
    if (b == Vec3{0, 0, 0} || !parent) return nullptr;
    Vec2 la = parent->inverseTransformPoint(a.xy());
    Vec2 lb = parent->inverseTransformPoint(b.xy());
    GameObject* line = nullptr;
    auto* content = world.getSystem<GameContent>();
    if (content && content->templates() && content->templates()->has(lineTemplate))
        line = content->templates()->instantiate(lineTemplate, world, parent);
    // Reached when there is no content system, template library or such template, or when
    // instantiating gave null; the RectTransform lets the sizing below work on the plain object
    // too.
    if (!line) {
        line = &world.createObject("Line", parent);
        line->replaceTransform<RectTransform>();
    }
    Vec2 mid = (la + lb) * 0.5f;
    Vec2 d = la - lb;
    float length = std::sqrt(d.x * d.x + d.y * d.y);
    // Minus the signed angle from a - b to the left direction (-1, 0).
    Vec2 left{-1, 0};
    // For a = (0, 0) and b = (0, 10), d is (0, -10), the angle is -90 and the bar is turned by
    // +90. Equal points give length 0 and angle 0.
    float signedAngle = std::atan2(d.x * left.y - d.y * left.x, d.x * left.x + d.y * left.y) * 180.0f / kPi;
    if (auto* rect = menus::RectOf(*line)) {
        rect->setAnchoredPosition(mid);
        rect->setSizeDelta({length, 5});
    } else {
        line->transform().setLocalPosition({mid.x, mid.y, 0});
    }
    line->transform().setLocalRotation(-signedAngle);
    line->transform().setAsFirstSibling();
    return line;
}

} // namespace hs::game
