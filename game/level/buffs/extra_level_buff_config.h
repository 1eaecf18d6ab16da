// A label of one extra rule of a level (card lock, stand-up, larger enemies...), shown on the level
// information panel; it has no effect of its own.
#pragma once

#include <string>

#include "engine/core/reflect.h"
#include "game/core/game_types.h"

namespace hs::game {

struct ExtraLevelBuffConfig {
    ExtraLevelBuffs buffType = ExtraLevelBuffs::None;
    std::string buffIcon;
    std::string buffNameKey;
    std::string buffDescribeKey;

    virtual ~ExtraLevelBuffConfig() = default;
    virtual std::string CreateName() const;
    virtual std::string CreateDescribe() const;

    void reflect(Reflector& r);
};

} // namespace hs::game
