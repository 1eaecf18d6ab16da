// The world map's way back to the main menu (storing where the map was left) and the way to the map.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"

namespace hs::game {

class BackToMenuButton final : public Component {
  public:
    const char* typeName() const override { return "BackToMenuButton"; }
    void BackToMenu();

  protected:
    void start() override;
};

class BackToMapButton final : public Component {
  public:
    const char* typeName() const override { return "BackToMapButton"; }
    void BackToMap();

  protected:
    void start() override;
};

} // namespace hs::game
