// The main menu's exit: asks the application to quit.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"

namespace hs::game {

class ExitButton final : public Component {
  public:
    const char* typeName() const override { return "ExitButton"; }
    void ExitGame();

  protected:
    void start() override;
};

} // namespace hs::game
