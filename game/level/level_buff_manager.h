// Buff and weather effects of a running level. So far it holds the cost rates that prices read;
// the effects themselves come with the buffs.
#pragma once

#include "game/core/singleton.h"

namespace hs::game {

class LevelBuffManager final : public Singleton<LevelBuffManager> {
public:
    const char* typeName() const override { return "LevelBuffManager"; }

    float moneyCostRate = 1;
    float rockCostRate = 1;

    void ResetData() {
        moneyCostRate = 1;
        rockCostRate = 1;
    }
};

} // namespace hs::game
