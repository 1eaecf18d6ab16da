// The normal ellipse: a shield against direct hits (its size is data).
#pragma once

#include "game/enemies/kinds/elliptic_shield.h"

namespace hs::game {

class NormalElliptic final : public EllipticShield<Enemy> {
  public:
    const char* typeName() const override { return "NormalElliptic"; }
};

} // namespace hs::game
