// Random points inside waypoint and spawn areas.
#include "game/enemies/target_position.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace hs::game {

Vec3 TargetPosition::RandomPoint(Random& random, Vec3 centre, bool circal, float radio, Vec3 scale) {
    if (circal) {
        // Radius uniform (not its square): points gather near the centre, as the routes are tuned for.
        float r = radio * random.range(0.0f, 1.0f);
        float angle = random.range(0.0f, 2 * kPi);
        return {centre.x + std::cos(angle) * r, centre.y + std::sin(angle) * r, centre.z};
    }
    float a = random.range(0.0f, 1.0f);
    float b = random.range(0.0f, 1.0f);
    float sx = random.range(0, 2) == 0 ? -1.0f : 1.0f;
    float sy = random.range(0, 2) == 0 ? -1.0f : 1.0f;
    return {centre.x + sx * a * (scale.x / 2), centre.y + sy * b * (scale.y / 2), centre.z};
}

Vec3 TargetPosition::GetPos() const {
    return RandomPoint(world().random(), transform().position(), circal, radio, transform().localScale());
}

} // namespace hs::game
