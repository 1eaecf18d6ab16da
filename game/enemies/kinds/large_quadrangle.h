// The large quadrangle: fewer children on Normal and Hard (its numbers are in its template).
#pragma once

#include "game/enemies/kinds/quadrangle_enemy.h"

namespace hs::game {

class LargeQuadrangle final : public QuadrangleEnemy {
  public:
    const char* typeName() const override { return "LargeQuadrangle"; }
};

} // namespace hs::game
