// The large ellipse: a shield against direct hits (its size is data).
#pragma once

#include "game/enemies/kinds/elliptic_shield.h"

namespace hs::game {

class LargeElliptic final : public EllipticShield<Enemy> {
  public:
    const char* typeName() const override { return "LargeElliptic"; }
};

} // namespace hs::game
