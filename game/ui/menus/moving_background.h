// A decoration that drifts slowly back to its place, over and over.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"

namespace hs::game {

class MovingBackground final : public Component {
  public:
    const char* typeName() const override { return "MovingBackground"; }

  protected:
    void start() override;
};

} // namespace hs::game
