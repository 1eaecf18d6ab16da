// The mega cast tower's lobbed shell (see cast_shell_bullet.h): the cast tower's shell under its own
// template and pool.
#pragma once

#include "game/towers/bullets/cast_shell_bullet.h"

namespace hs::game {

using MegaCastTowerBullet = CastShellBullet<CastShellKind::MegaCast>;

} // namespace hs::game
