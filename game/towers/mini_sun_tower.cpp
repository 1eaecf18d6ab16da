// The small sun tower.
#include "game/towers/mini_sun_tower.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/routine/routine_system.h"
#include "game/core/level_event_hander.h"
#include "game/core/level_state_manager.h"
#include "game/level/level_time_manager.h"
#include "game/services/vfx_config.h"

namespace hs::game {

using namespace sun_tower_detail;

void MiniSunTower::awake() {
    Tower::awake();
    approveRange = world().random().range(0.6f, 2.4f);
}

void MiniSunTower::onEnable() {
    LevelEventHander::AddStartNewDayEvent(this, &MiniSunTower::OnStartNewDayEvent);
    LevelEventHander::AddTimeStateChangeEvent(this, &MiniSunTower::OnTimeStateChangeEvent);
}

void MiniSunTower::onDisable() {
    LevelEventHander::RemoveStartNewDayEvent(this, &MiniSunTower::OnStartNewDayEvent);
    LevelEventHander::RemoveTimeStateChangeEvent(this, &MiniSunTower::OnTimeStateChangeEvent);
}

void MiniSunTower::OnStartNewDayEvent(int day) {
    invincibleTime = 5;
    const int total = TotalDay();
    if (!InPlayableArea(*this)) return;
    if (day != 0 && day != total) {
        PlayEffect(&VFXConfig::sunTowerGlowVFX, transform().position());
        if (!NoDamageSunTower()) startRoutine(*this, KillEnemies());
    }
    if (day == total) {
        PlayEffect(&VFXConfig::sunTowerGlowVFX, transform().position());
        invincibleTime = 10;
    }
}

void MiniSunTower::OnTimeStateChangeEvent(int day, TimeState timeState) {
    if (timeState != TimeState::Evening || day + 1 != TotalDay()) return;
    auto* clock = LevelTimeManager::Instance();
    if (!clock || day < 0 || day >= static_cast<int>(clock->dayData.size())) return;
    int e = clock->dayData[static_cast<size_t>(day)].EveningSecond();
    phase2Delay = static_cast<float>(e / 3);
    phase3Delay = static_cast<float>((e / 3) * 2);
    PushEffect(raisePowerVFX);
    raisePowerVFX = PlayEffect(&VFXConfig::sunTowerRaisePower1VFX, transform().position());
}

void MiniSunTower::update() {
    Tower::update();
    float dt = world().time().deltaTime();
    if (phase2Delay > 0) {
        phase2Delay -= dt;
        if (phase2Delay <= 0) {
            phase2Delay = 0;
            if (CurrentDay() > 1)
                raisePowerVFX2 = PlayEffect(&VFXConfig::sunTowerRaisePower2VFX, transform().position());
        }
    }
    if (phase3Delay > 0) {
        phase3Delay -= dt;
        if (phase3Delay <= 0) {
            phase3Delay = 0;
            if (CurrentDay() > 0)
                raisePowerVFX3 = PlayEffect(&VFXConfig::sunTowerRaisePower3VFX, transform().position());
        }
    }
    auto* state = LevelStateManager::Instance();
    if (state && state->CurrentLevelState() == LevelState::Fight) CheckEnemy();
}

void MiniSunTower::CheckEnemy() {
    if (CurrentDay() + 1 != TotalDay() || !GraceRunning()) return;
    auto* physics = world().getSystem<PhysicsWorld>();
    if (!physics) return;
    std::vector<Collider2D*> found;
    if (physics->overlapCircle(Position2D(), approveRange,
                               LayerMask::get(physics->layers(), Data().attackLayer), found) > 0) {
        invincibleTime += 2;
        StopGrace();
    }
}

void MiniSunTower::GainHp(int value, TowerDamageType damageType, Enemy* enemy) {
    if (value < 0) {
        if (FragialSunTower())
            value = -health;
        else if (!IsInvincible())
            CheckHpRate(value);
    }
    Tower::GainHp(value, damageType, enemy);
    if (static_cast<float>(health) < 0.2f * static_cast<float>(MaxHealth()) && GraceRunning()) {
        invincibleTime += 2;
        health += world().random().range(-50, 400);
        StopGrace();
    }
}

void MiniSunTower::CheckHpRate(int value) {
    if (TakeEmergency(*this, upgrade4A, health, value, MaxHealth())) MiniExplosion();
}

void MiniSunTower::MiniExplosion() {
    sun_tower_detail::MiniExplosion(*this);
}

void MiniSunTower::OnEnterDeath() {
    if (GraceRunning()) {
        health += world().random().range(0, 50);
        invincibleTime += 2;
        StopGrace();
    }
    StopPowerEffects();
    auto* state = LevelStateManager::Instance();
    LevelState now = state ? state->CurrentLevelState() : LevelState::None;
    if (now != LevelState::Win && now != LevelState::Lose) startRoutine(*this, KillTowers());
}

void MiniSunTower::OnUpgrade(int newLevel, TowerRepackType repack) {
    if (newLevel == 4 && repack == TowerRepackType::Repack1) {
        upgrade4A = true;
        ArmExplosions();
    }
}

void MiniSunTower::ReviveTower() {
    Tower::ReviveTower();
    if (upgrade4A) ArmExplosions();
}

Routine MiniSunTower::KillEnemies() {
    return DayShockwave(*this, false);
}

Routine MiniSunTower::KillTowers() {
    return Collapse(*this);
}

} // namespace hs::game
