// The main menu scene's root: starts its music.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"

namespace hs::game {

class MainMenuUI final : public Component {
  public:
    const char* typeName() const override { return "MainMenuUI"; }

  protected:
    void start() override;
};

} // namespace hs::game
