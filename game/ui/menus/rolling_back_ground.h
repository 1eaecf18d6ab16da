// A background whose picture scrolls at a steady speed.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"

namespace hs::game {

class RollingBackGround final : public Component {
  public:
    const char* typeName() const override { return "RollingBackGround"; }
    float moveSpeedX = 0, moveSpeedY = 0; // texture units per second

    Vec2 Offset() const { return offset; }

    void reflect(Reflector& r) override {
        r.field("moveSpeedX", moveSpeedX);
        r.field("moveSpeedY", moveSpeedY);
    }

  protected:
    void update() override;
    bool updatesOnRealTime() const override { return true; }

  private:
    Vec2 offset{0, 0};
};

} // namespace hs::game
