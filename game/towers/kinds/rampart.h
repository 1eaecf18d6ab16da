// The rampart: a plain blocking tower with nothing of its own beyond its data.
#pragma once

#include "game/towers/tower.h"

namespace hs::game {

class Rampart final : public Tower {
  public:
    const char* typeName() const override { return "Rampart"; }
};

} // namespace hs::game
