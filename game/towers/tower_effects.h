// What towers ask of the effect, sound, popup and level services, each skipped quietly when the service
// or the named effect is missing (tests, tools without content, effects not authored yet).
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/core/reflect.h"
#include "game/services/vfx_config.h"

namespace hs {
class GameObject;
class Transform;
} // namespace hs

namespace hs::game {

struct AudioConfig;

namespace tower_fx {

// The effect configuration, or null.
const VFXConfig* Effects();
// Places the pooled effect at the position; null when there is none.
GameObject* Play(const TemplateRef& effect, Vec3 position);
// One of the sound list's clips on the sound-effect channel, picked by the member.
void Sound(std::string AudioConfig::*clip);
// The particle setting's level offset (0 or negative).
int ParticleLevelDelta();
void NeonText(Vec3 position, Transform* parent, const std::string& text, int level);
// The level's cost rates (1 without buffs).
float MoneyCostRate();
float RockCostRate();

} // namespace tower_fx
} // namespace hs::game
