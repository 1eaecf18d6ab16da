// The cast tower's lobbed shell (see cast_shell_bullet.h): it flies an arc and bursts where it lands,
// hurting up to ShrapnelNumber enemies within ExplotionRadio with the tower's attack power.
#pragma once

#include "game/towers/bullets/cast_shell_bullet.h"

namespace hs::game {

using CastTowerBullet = CastShellBullet<CastShellKind::Cast>;

} // namespace hs::game
