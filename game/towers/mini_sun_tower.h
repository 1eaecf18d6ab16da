// The small sun tower: a sun of the level like the main one (its death loses the level, it turns
// invincible and sends a shockwave each day), without the revival, production or tech level.
#pragma once

#include "engine/routine/routine.h"
#include "game/towers/sun_tower.h"

namespace hs::game {

class MiniSunTower final : public Tower, public SunTowerShared {
  public:
    const char* typeName() const override { return "MiniSunTower"; }

    void OnStartNewDayEvent(int day) override;

    void GainHp(int value, TowerDamageType damageType, Enemy* enemy) override;
    void OnEnterDeath() override;
    void OnUpgrade(int newLevel, TowerRepackType repack) override;
    void ReviveTower() override;
    // Lethal within radius 8; the outer part of the wave does nothing.
    Routine KillEnemies() override;

  protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    Tower& Self() override { return *this; }
};

} // namespace hs::game
