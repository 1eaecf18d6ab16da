// The sun towers: the buildings a level is about. At each new day they turn invincible and send out a
// shockwave; the main one also revives and strengthens every tower, produces money and rock, sets the
// tech level and clears the map on the final wave. A dying sun tower loses the level, unless the grace
// period at the end of the last day is running, in which case it wins it.
#pragma once

#include "engine/core/reflect.h"
#include "engine/routine/routine.h"
#include "game/level/level_buff_manager.h"
#include "game/towers/tower.h"

namespace hs::game {

struct TowerStateData_SO;
struct VFXConfig;

// What both sun towers have and do alike. Each sun tower derives directly from Tower and also from this
// class, which reaches the tower through Self().
class SunTowerShared {
  public:
    // The running power-up effects of the last evening and the final wave.
    GameObject* raisePowerVFX = nullptr;
    GameObject* raisePowerVFX2 = nullptr;
    GameObject* raisePowerVFX3 = nullptr;
    GameObject* fullPowerVFX = nullptr;
    // Countdowns to the second and third power-up effect.
    float phase2Delay = 0;
    float phase3Delay = 0;
    // An enemy this close counts as reaching the tower (drawn anew when the tower is made).
    float approveRange = 1.5f;
    // The emergency explosions still available, and whether they are unlocked.
    bool damage66 = true;
    bool damage33 = true;
    bool damage0 = true;
    bool upgrade4A = false;

    // Invincibility, and the waves and revivals of the kind, at the start of each day.
    virtual void OnStartNewDayEvent(int day) = 0;
    // On the last evening: the countdowns to the later power-up effects, and the first one.
    void OnTimeStateChangeEvent(int day, TimeState timeState);
    // During the grace period of the last day, an enemy within approveRange wins the level.
    void CheckEnemy();
    // Fires an emergency explosion when a hit takes health to 2/3, 1/3 or 0.1 of the maximum.
    void CheckHpRate(int value);
    void MiniExplosion();
    // The day shockwave, which differs beyond radius 8.
    virtual Routine KillEnemies() = 0;
    // The level is lost: the sun tower and then every tower collapse.
    Routine KillTowers();

  protected:
    virtual ~SunTowerShared() = default;
    virtual Tower& Self() = 0;
    // The day and time-of-day subscriptions, while the tower is active.
    void Subscribe();
    void Unsubscribe();
    // The shared end of a new day (after the kind's own steps): between the first and the last day the
    // glow and, unless the level forbids it, the shockwave; once the last day is over the glow and 10
    // seconds of invincibility. True on that final day.
    bool DayWave(int day);
    // Frame step: the later power-up effects come due, and in a fight an approaching enemy is checked.
    void StepPowerUp(float dt);
    void CheckEnemyInFight();
    // GainHp of both: fragile suns die of any hit, others may fire an emergency explosion first; after
    // the base GainHp, health under 20 % during the grace period wins the level.
    void SunGainHp(int value, TowerDamageType damageType, Enemy* enemy);
    // OnEnterDeath of both: a win during the grace period (health set to, or for a mini sun raised by, a
    // random 0..49), the power-up effects stop, and the collapse starts unless the level is over.
    void SunEnterDeath(bool raiseHealth);
    // Level 4 of the first repack unlocks the emergency explosions.
    void UnlockOnUpgrade(int newLevel, TowerRepackType repack);
    // The base revival, then the explosions re-armed when unlocked.
    void ReviveSun();
    // Re-arms the three emergency explosions.
    void ArmExplosions() { damage66 = damage33 = damage0 = true; }
    // Stops the power-up effects that exist.
    void StopPowerEffects();
};

class SunTower final : public Tower, public SunTowerShared {
  public:
    const char* typeName() const override { return "SunTower"; }
    void reflect(Reflector& r) override;

    // Given to every tower at each new day, for stateEffectTime seconds (with as much invincibility).
    AssetRef<TowerStateData_SO> towerBuff;
    float stateEffectTime = 20;
    // Production periods in multiples of AttackTime.
    float moneyProduceTimeRate = 1;
    float rockProduceTimeRate = 1;
    float produceMoneyCooldown = 0;
    float produceRockCooldown = 0;

    void OnStartNewDayEvent(int day) override;

    void GainHp(int value, TowerDamageType damageType, Enemy* enemy) override;
    // Replaces the base: a win during the grace period, otherwise the collapse of every tower.
    void OnEnterDeath() override;
    void OnUpgrade(int newLevel, TowerRepackType repack) override;
    void ReviveTower() override;
    // The day's revival of every tower (not on day 0).
    void ReviveTower(int day);
    Routine ReviveTowers();
    // The day shockwave: kills what it reaches within radius 8, takes damageRate of the health beyond.
    Routine KillEnemies() override;
    // The final wave on the last day.
    Routine KillAllEnemies();
    void KillAllEnemys();

  protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    Tower& Self() override { return *this; }

  private:
    void Produce(float dt);
};

namespace sun_tower_detail {

// The sun tower rules of the level buffs (all off without a buff manager).
inline bool NoHealSunTower() {
    auto* m = LevelBuffManager::Instance();
    return m && m->noHealSunTower;
}
inline bool NoDamageSunTower() {
    auto* m = LevelBuffManager::Instance();
    return m && m->noDamageSunTower;
}
inline bool FragialSunTower() {
    auto* m = LevelBuffManager::Instance();
    return m && m->fragialSunTower;
}
inline bool PoorSunTower() {
    auto* m = LevelBuffManager::Instance();
    return m && m->poorSunTower;
}

// The playable area holds the tower's cell (or there is no map grid at all).
bool InPlayableArea(const Tower& tower);
int TotalDay();
int CurrentDay();
bool GraceRunning();
void StopGrace();
// The map diagonal in cells plus 5: the reach of the waves.
int WaveSteps();
// trunc(sqrt(w² + h²)) + 5.
int WaveSteps(int width, int height);
// Screen shake and the light flash of the screen effects.
void Shake(float duration, float strength);
void FlashLight();
// Effects of the effect configuration by member; null when missing.
GameObject* PlayEffect(TemplateRef VFXConfig::*effect, Vec3 position);
void PushEffect(GameObject*& effect);
// The day shockwave of a sun tower: lethal up to radius 8; beyond it the main tower takes
// trunc(damageRate × health) and a mini one does nothing.
Routine DayShockwave(Tower& tower, bool main);
// The sequence that loses the level.
Routine Collapse(Tower& sun);
// The emergency explosion to fire for a hit (and clears its flag); false when none.
bool TakeEmergency(SunTowerShared& flags, bool unlocked, int health, int value, int maxHealth);

} // namespace sun_tower_detail

} // namespace hs::game
