// The dark ground behind everything the main camera does not cover.
#pragma once

#include "game/core/singleton.h"

namespace hs::game {

// The window's renderer already fills the area outside the 16:9 picture with its bar colour, so this
// single instance only has to exist; it keeps the place other code looks for.
class BlackBlock final : public Singleton<BlackBlock> {
  public:
    const char* typeName() const override { return "BlackBlock"; }
};

} // namespace hs::game
