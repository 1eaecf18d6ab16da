// The lightning rod: electricity does not hurt it. Storm strikes aimed near a living rod land on it, and
// the towers around it are spared (the storm's rule finds the rod by its name, "LightningRod").
#pragma once

#include "game/towers/kinds/attack_kit.h"
#include "game/towers/tower.h"

namespace hs::game {

class LightningRod final : public Tower {
  public:
    const char* typeName() const override { return "LightningRod"; }

    void GainHp(int value, TowerDamageType damageType, Enemy* enemy) override {
        Tower::GainHp(attack_kit::WithoutElectricDamage(value, damageType), damageType, enemy);
    }
};

} // namespace hs::game
