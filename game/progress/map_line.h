// A line between two buttons of a map (the world map's levels, the tech map's items): a bar 5 units
// thick from the segment's midpoint, as long as the segment and turned along it, under the buttons.
#pragma once

#include <string>

#include "engine/core/math.h"

namespace hs {
class GameObject;
class Transform;
class World;
} // namespace hs

namespace hs::game {

// Draws nothing (null) when b is the zero vector (no such button) or there is no parent.
GameObject* DrawMapLine(World& world, const std::string& lineTemplate, Vec3 a, Vec3 b, Transform* parent);

} // namespace hs::game
