// The small sun tower: the shared sun behaviour without revival, production, tech level or final wave.
#include "game/towers/mini_sun_tower.h"

#include "engine/core/world.h"

namespace hs::game {

using namespace sun_tower_detail;

void MiniSunTower::awake() {
    Tower::awake();
    approveRange = world().random().range(0.6f, 2.4f);
}

void MiniSunTower::onEnable() {
    Subscribe();
}

void MiniSunTower::onDisable() {
    Unsubscribe();
}

void MiniSunTower::OnStartNewDayEvent(int day) {
    // Set before DayWave, which raises it to 10 on the last day. Its result is dropped here, so
    // this tower gets the glow and the invincibility then but starts no final wave.
    invincibleTime = 5;
    if (InPlayableArea(*this)) DayWave(day);
}

void MiniSunTower::update() {
    Tower::update();
    StepPowerUp(world().time().deltaTime());
    CheckEnemyInFight();
}

void MiniSunTower::GainHp(int value, TowerDamageType damageType, Enemy* enemy) {
    SunGainHp(value, damageType, enemy);
}

void MiniSunTower::OnEnterDeath() {
    // True adds the random health of a grace period win to what is left, where the main sun tower
    // replaces it.
    SunEnterDeath(true);
}

void MiniSunTower::OnUpgrade(int newLevel, TowerRepackType repack) {
    UnlockOnUpgrade(newLevel, repack);
}

void MiniSunTower::ReviveTower() {
    ReviveSun();
}

Routine MiniSunTower::KillEnemies() {
    return DayShockwave(*this, false);
}

} // namespace hs::game
