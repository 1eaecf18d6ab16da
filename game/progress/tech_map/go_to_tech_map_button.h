// The world map's button to the tech map.
#pragma once

#include "engine/core/component.h"

namespace hs::game {

class GoToTechMapButton final : public Component {
  public:
    const char* typeName() const override { return "GoToTechMapButton"; }
    void ToTechMap();

  protected:
    void start() override;

  private:
    bool bound_ = false;
};

} // namespace hs::game
