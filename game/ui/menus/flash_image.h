// An overlay that lights up at once and fades away: the feedback of counters and buttons.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"
#include "engine/tween/ease.h"

namespace hs::game {

class FlashImage final : public Component {
  public:
    const char* typeName() const override { return "FlashImage"; }

    std::string flashMask = "Flash"; // the overlay object, with or without its own alpha group
    float flashDuration = 0.3f;
    Ease flashEase = Ease::Linear;

    void Flash();

    void reflect(Reflector& r) override {
        r.field("flashMask", flashMask);
        r.field("flashDuration", flashDuration, {.min = 0});
        r.field("flashEase", flashEase);
    }
};

} // namespace hs::game
