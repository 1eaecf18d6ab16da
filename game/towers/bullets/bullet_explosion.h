// The blast of an exploding bullet: the effect sized to the radius, then damage to what lies within it.
#pragma once

#include "engine/core/math.h"
#include "engine/core/reflect.h"
#include "engine/physics/layer_mask.h"

namespace hs::game {

// Plays `effect` at `centre` sized to `radius`, then every collider on `mask` within the radius, in the
// order found, takes `damage` as GainHp(-damage, true, false) if it belongs to an enemy. With a shrapnel
// limit (>= 0) the first one is always hit and the blast stops once trunc(limit) have been; a negative
// limit hits all. Returns the number hit.
int ExplodeBullet(const TemplateRef& effect, Vec2 centre, float z, float radius, LayerMask mask, int damage,
                  float shrapnelLimit);

} // namespace hs::game
