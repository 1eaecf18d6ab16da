// The normal quadrangle: fewer children on Normal and Hard (its numbers are in its template).
#pragma once

#include "game/enemies/kinds/quadrangle_enemy.h"

namespace hs::game {

class NormalQuadrangle final : public QuadrangleEnemy {
  public:
    const char* typeName() const override { return "NormalQuadrangle"; }
};

} // namespace hs::game
