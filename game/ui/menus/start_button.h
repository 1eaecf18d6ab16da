// The main menu's start: to the world map through the transition.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"

namespace hs::game {

class StartButton final : public Component {
  public:
    const char* typeName() const override { return "StartButton"; }
    void OnClick();

  protected:
    void start() override;
};

} // namespace hs::game
