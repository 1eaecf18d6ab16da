// A menu button that opens the settings panel.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"

namespace hs::game {

class OpinoinButton final : public Component {
  public:
    const char* typeName() const override { return "OpinoinButton"; }
    void OpenPanel();

  protected:
    void start() override;
};

} // namespace hs::game
