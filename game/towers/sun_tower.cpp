// The main sun tower, and the day waves, emergency explosions and collapse both sun towers share.
#include "game/towers/sun_tower.h"

#include <cmath>
#include <set>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/routine/routine_system.h"
#include "game/core/const_manager.h"
#include "game/core/game_manager.h"
#include "game/core/level_event_hander.h"
#include "game/core/level_state_manager.h"
#include "game/enemies/enemy.h"
#include "game/level/damage_source.h"
#include "game/level/level_data_manager.h"
#include "game/level/level_data_so.h"
#include "game/level/level_time_manager.h"
#include "game/map/map_data_manager.h"
#include "game/map/map_tower_manager.h"
#include "game/progress/game_data_manager.h"
#include "game/services/audio_config.h"
#include "game/services/pool_manager.h"
#include "game/services/popup_text_manager.h"
#include "game/services/screen_vfx_manager.h"
#include "game/services/vfx_manager.h"
#include "game/towers/tower_const_config.h"
#include "game/towers/tower_effects.h"
#include "game/towers/tower_state_data_so.h"

namespace hs::game {

namespace sun_tower_detail {

namespace {

// The object that carries the rigidbody is asked first, then the collider's own object and its
// parents. The result is null when neither way leads to an enemy, so callers test it.
Enemy* EnemyOf(Collider2D& collider) {
    if (Rigidbody2D* body = collider.attachedRigidbody())
        if (Enemy* enemy = body->gameObject().getComponent<Enemy>()) return enemy;
    return collider.gameObject().getComponentInParent<Enemy>();
}

// Falls back to 0 when the configuration, the progress or the difficulty entry is missing; the
// outer part of the day shockwave then takes no health.
float DamageRate() {
    const GameConstConfig* config = ConstManager::GameConfig();
    auto* progress = GameDataManager::Instance();
    const DifficultyConfig* difficulty =
        config && progress ? config->GetDifficultyConfig(progress->levelDifficulty) : nullptr;
    return difficulty ? difficulty->damageRate : 0;
}

} // namespace

void Shake(float duration, float strength) {
    if (auto* screen = ScreenVFXManager::Instance()) screen->ShakeScreen(duration, strength);
}

void FlashLight() {
    if (auto* screen = ScreenVFXManager::Instance()) screen->Flash(screen->defaultFlashColorLight, 0.06f);
}

bool InPlayableArea(const Tower& tower) {
    auto* map = MapDataManager::Instance();
    if (!map || map->Tilemap_TileType().empty()) return true;
    Vector2Int cell = map->WorldToArrayPos(tower.transform().position());
    return map->CheckIsInMap(cell.y, cell.x, true);
}

// Without a clock both day counts are 0, so tests of the form day + 1 == TotalDay fail for day 0
// and the last-day rules stay off.
int TotalDay() {
    auto* clock = LevelTimeManager::Instance();
    return clock ? clock->TotalDay() : 0;
}

int CurrentDay() {
    auto* clock = LevelTimeManager::Instance();
    return clock ? clock->CurrentDay() : 0;
}

bool GraceRunning() {
    auto* clock = LevelTimeManager::Instance();
    return clock && clock->UsingDelayWin();
}

void StopGrace() {
    if (auto* clock = LevelTimeManager::Instance()) clock->StopDelayWin();
}

// A map of 30 by 40 cells gives 50 + 5 = 55 steps, and no map gives 5. The squares are taken in
// double, so large sides do not overflow int.
int WaveSteps(int width, int height) {
    return static_cast<int>(
               std::sqrt(static_cast<double>(width) * width + static_cast<double>(height) * height)) +
           5;
}

int WaveSteps() {
    auto* map = MapDataManager::Instance();
    return WaveSteps(map ? map->Width() : 0, map ? map->Height() : 0);
}

GameObject* PlayEffect(TemplateRef VFXConfig::*effect, Vec3 position) {
    const VFXConfig* fx = tower_fx::Effects();
    return fx ? tower_fx::Play(fx->*effect, position) : nullptr;
}

// Takes the pointer by reference and nulls it on every path, so pushing the same field twice
// returns the effect only once. Without a pool the effect is just switched off.
void PushEffect(GameObject*& effect) {
    World* world = World::current();
    if (effect && world && world->findById(effect->id()) == effect && effect->activeSelf()) {
        if (auto* pool = PoolManager::Instance())
            pool->PushObject(effect);
        else
            effect->setActive(false);
    }
    effect = nullptr;
}

Routine DayShockwave(Tower& tower, bool main) {
    co_await waitForSeconds(1);
    auto* physics = tower.world().getSystem<PhysicsWorld>();
    if (!physics) co_return;
    // The circle grows by 1 every 0.1 seconds, so 55 steps take about 5.5 seconds after the
    // opening second. The reach and the mask are fixed here for the whole wave.
    const int steps = WaveSteps();
    const LayerMask mask = LayerMask::get(physics->layers(), tower.Data().attackLayer);
    std::set<const Collider2D*> struck;
    std::vector<Collider2D*> found;
    for (int r = 1; r <= steps; ++r) {
        physics->overlapCircle(tower.Position2D(), static_cast<float>(r), mask, found);
        // The enemies to strike this step, gathered first: a kill returns the enemy to the pool.
        std::vector<Enemy*> targets;
        for (Collider2D* c : found) {
            if (struck.count(c)) continue;
            // Beyond radius 8 a mini sun tower's wave is spent.
            if (!main && r > 8) break;
            // Each circle contains the smaller ones, so a collider is remembered at the first
            // radius that reaches it. Without this an enemy beyond radius 8 would lose health
            // again at every later step.
            struck.insert(c);
            if (Enemy* enemy = EnemyOf(*c)) targets.push_back(enemy);
        }
        for (Enemy* enemy : targets) {
            // An enemy with two colliders can be listed twice, and an earlier blow of this step
            // may already have killed it.
            if (enemy->IsDeath()) continue;
            // Made anew for each enemy and gone at the end of the loop body, so the damage source
            // is not held across the wait below.
            DamageSource::Scope source(&tower);
            if (r < 9)
                enemy->KillSelf(true);
            else
                enemy->GainHp(-static_cast<int>(DamageRate() * static_cast<float>(enemy->Health())), true,
                              false);
        }
        co_await waitForSeconds(0.1);
    }
}

bool TakeEmergency(SunTowerShared& flags, bool unlocked, int health, int value, int maxHealth) {
    if (!unlocked || value >= 0 || maxHealth <= 0) return false;
    float x = static_cast<float>(health + value) / static_cast<float>(maxHealth);
    if (x <= 2.0f / 3.0f && flags.damage66) {
        flags.damage66 = false;
        return true;
    }
    if (x <= 1.0f / 3.0f && flags.damage33) {
        flags.damage33 = false;
        return true;
    }
    if (x <= 0.1f && flags.damage0) {
        flags.damage0 = false;
        return true;
    }
    return false;
}

Routine Collapse(Tower& sun) {
    if (auto* game = GameManager::Instance()) game->UnloadLevel(false, false, false);
    sun.invincibleTime = 12;
    GameObject* enterDeath = PlayEffect(&VFXConfig::sunTowerEnterDeathVFX, sun.transform().position());
    // The id is noted while the effect surely exists; after the wait the pointer alone could not
    // tell whether the effect is still there.
    uint64_t enterDeathId = enterDeath ? enterDeath->id() : 0;
    co_await waitForSeconds(4.2);
    // The qualified call runs the base death only. A virtual call would land in SunEnterDeath,
    // which can start this collapse again.
    sun.Tower::OnEnterDeath();
    tower_fx::Sound(&AudioConfig::sunTowerDeath);
    if (enterDeath && sun.world().findById(enterDeathId) == enterDeath) PushEffect(enterDeath);
    PlayEffect(&VFXConfig::sunTowerDeathVFX, sun.transform().position());
    Shake(0.3f, 5);
    co_await waitForSeconds(1.5);
    World& world = sun.world();
    // By id: a tower destroyed meanwhile (by its own death or the level leaving) is passed over.
    std::vector<uint64_t> others;
    // Only ids are kept, because the loop below waits 0.1 seconds after each tower and the world
    // can change in between. The sun itself is left out and goes last.
    for (Tower* t : world.findObjectsOfType<Tower>())
        if (t != &sun) others.push_back(t->gameObject().id());
    for (uint64_t id : others) {
        GameObject* object = world.findById(id);
        Tower* tower = object && !object->isDestroyed() ? object->getComponent<Tower>() : nullptr;
        if (tower) {
            if (!tower->IsDeath()) tower->OnEnterDeath();
            PlayEffect(&VFXConfig::towerSell, tower->transform().position());
            // The position is copied before the object is destroyed, since the registry finds the
            // tower to delete by its place.
            Vec3 at = tower->transform().position();
            // The tower's own OnEnterDeath may already have destroyed the object.
            if (!object->isDestroyed()) world.destroy(*object);
            if (auto* registry = MapTowerManager::Instance()) registry->DelTower(at);
        }
        co_await waitForSeconds(0.1);
    }
    PlayEffect(&VFXConfig::towerSell, sun.transform().position());
    if (auto* registry = MapTowerManager::Instance()) registry->DelTower(sun.transform().position());
    // Has to stay the last step: the lines above still read the sun's transform and use its world.
    world.destroy(sun.gameObject());
}

} // namespace sun_tower_detail

// ---- shared ----

using namespace sun_tower_detail;

// Goes with Unsubscribe, which names the same object and the same members; the kinds call the two
// from onEnable and onDisable. OnStartNewDayEvent is virtual, so the base member pointer still
// reaches the override of the kind.
void SunTowerShared::Subscribe() {
    LevelEventHander::AddStartNewDayEvent<SunTowerShared>(this, &SunTowerShared::OnStartNewDayEvent);
    LevelEventHander::AddTimeStateChangeEvent<SunTowerShared>(this, &SunTowerShared::OnTimeStateChangeEvent);
}

void SunTowerShared::Unsubscribe() {
    LevelEventHander::RemoveStartNewDayEvent<SunTowerShared>(this, &SunTowerShared::OnStartNewDayEvent);
    LevelEventHander::RemoveTimeStateChangeEvent<SunTowerShared>(this,
                                                                 &SunTowerShared::OnTimeStateChangeEvent);
}

bool SunTowerShared::DayWave(int day) {
    Tower& self = Self();
    const int total = TotalDay();
    // With 5 days in total, day 0 does nothing, days 1 to 4 bring the glow and the shockwave, and
    // day 5 goes on to the final branch below.
    if (day != 0 && day != total) {
        PlayEffect(&VFXConfig::sunTowerGlowVFX, self.transform().position());
        if (!NoDamageSunTower()) startRoutine(self, KillEnemies());
    }
    if (day != total) return false;
    PlayEffect(&VFXConfig::sunTowerGlowVFX, self.transform().position());
    // Replaces the 5 seconds the kinds set before they call DayWave, so that order must stay.
    self.invincibleTime = 10;
    return true;
}

void SunTowerShared::OnTimeStateChangeEvent(int day, TimeState timeState) {
    // Days count from 0, so in a level of 5 days the last evening is that of day 4.
    if (timeState != TimeState::Evening || day + 1 != TotalDay()) return;
    auto* clock = LevelTimeManager::Instance();
    if (!clock || day < 0 || day >= static_cast<int>(clock->dayData.size())) return;
    // The delays split the evening into thirds in whole seconds: an evening of 50 gives 16 and 32,
    // because e / 3 is cut to 16 before it is doubled.
    int e = clock->dayData[static_cast<size_t>(day)].EveningSecond();
    phase2Delay = static_cast<float>(e / 3);
    phase3Delay = static_cast<float>((e / 3) * 2);
    // The old effect goes back first, as overwriting the field would leave it running with nothing
    // here to stop it.
    PushEffect(raisePowerVFX);
    raisePowerVFX = PlayEffect(&VFXConfig::sunTowerRaisePower1VFX, Self().transform().position());
}

void SunTowerShared::StepPowerUp(float dt) {
    const Vec3 at = Self().transform().position();
    // A delay of 0 means that no countdown runs. Each one is set back to exactly 0 when it runs
    // out, so its effect comes once. The day limits differ: with CurrentDay at 1 the second effect
    // is passed over and the third still plays.
    if (phase2Delay > 0) {
        phase2Delay -= dt;
        if (phase2Delay <= 0) {
            phase2Delay = 0;
            if (CurrentDay() > 1) raisePowerVFX2 = PlayEffect(&VFXConfig::sunTowerRaisePower2VFX, at);
        }
    }
    if (phase3Delay > 0) {
        phase3Delay -= dt;
        if (phase3Delay <= 0) {
            phase3Delay = 0;
            if (CurrentDay() > 0) raisePowerVFX3 = PlayEffect(&VFXConfig::sunTowerRaisePower3VFX, at);
        }
    }
}

void SunTowerShared::CheckEnemyInFight() {
    auto* state = LevelStateManager::Instance();
    if (state && state->CurrentLevelState() == LevelState::Fight) CheckEnemy();
}

void SunTowerShared::CheckEnemy() {
    // Runs every frame of a fight, so the plain day and grace tests come before the physics query.
    if (CurrentDay() + 1 != TotalDay() || !GraceRunning()) return;
    Tower& self = Self();
    auto* physics = self.world().getSystem<PhysicsWorld>();
    if (!physics) return;
    std::vector<Collider2D*> found;
    if (physics->overlapCircle(self.Position2D(), approveRange,
                               LayerMask::get(physics->layers(), self.Data().attackLayer), found) > 0) {
        self.invincibleTime += 2;
        StopGrace();
    }
}

void SunTowerShared::SunGainHp(int value, TowerDamageType damageType, Enemy* enemy) {
    Tower& self = Self();
    if (value < 0) {
        // A fragile sun tower turns any hit into one of its whole health and skips the emergency
        // check. For the others CheckHpRate must come before the base GainHp, since it adds the
        // hit to the health from before it.
        if (FragialSunTower())
            value = -self.health;
        else if (!self.IsInvincible())
            CheckHpRate(value);
    }
    // Qualified, because a virtual call would come back here through the kind's override and never
    // end.
    self.Tower::GainHp(value, damageType, enemy);
    // Tested after healing as well as after hits. With a maximum of 1000, health 150 is under the
    // limit of 200 and ends up between 100 and 549.
    if (static_cast<float>(self.health) < 0.2f * static_cast<float>(self.MaxHealth()) && GraceRunning()) {
        self.invincibleTime += 2;
        self.health += self.world().random().range(-50, 400);
        StopGrace();
    }
}

void SunTowerShared::CheckHpRate(int value) {
    Tower& self = Self();
    if (TakeEmergency(*this, upgrade4A, self.health, value, self.MaxHealth())) MiniExplosion();
}

void SunTowerShared::MiniExplosion() {
    Tower& tower = Self();
    // The invincibility, effects and sound come even when there is no physics system; only the
    // damage needs it.
    tower.invincibleTime += 2;
    Vec3 at = tower.transform().position();
    PlayEffect(&VFXConfig::sunTowerHugeDamage, at);
    Shake(0.05f, 1);
    FlashLight();
    tower_fx::Sound(&AudioConfig::towerRevive);
    auto* physics = tower.world().getSystem<PhysicsWorld>();
    if (!physics) return;
    std::vector<Collider2D*> found;
    physics->overlapCircle(at.xy(), 1.5f, LayerMask::get(physics->layers(), tower.Data().attackLayer), found);
    std::vector<Enemy*> enemies;
    for (Collider2D* c : found)
        if (Enemy* enemy = EnemyOf(*c)) enemies.push_back(enemy);
    DamageSource::Scope source(&tower);
    // Half of the maximum health, rounded up: 100 loses 50 and 101 loses 51. It goes by the
    // maximum, so an enemy already below half is dealt its full remaining health or more.
    for (Enemy* enemy : enemies)
        if (!enemy->IsDeath()) enemy->GainHp(-((enemy->MaxHealth() + 1) / 2), false, false);
}

void SunTowerShared::SunEnterDeath(bool raiseHealth) {
    Tower& self = Self();
    if (GraceRunning()) {
        int extra = self.world().random().range(0, 50);
        // With 30 health left and a draw of 20, a mini sun tower ends at 50 and the main one at
        // 20.
        self.health = raiseHealth ? self.health + extra : extra;
        self.invincibleTime += 2;
        StopGrace();
    }
    StopPowerEffects();
    // Read after StopGrace, so that a win brought about by ending the grace period is seen here
    // and no collapse starts. Without a state manager the state counts as None and the collapse
    // does start.
    auto* state = LevelStateManager::Instance();
    LevelState now = state ? state->CurrentLevelState() : LevelState::None;
    if (now != LevelState::Win && now != LevelState::Lose) startRoutine(self, KillTowers());
}

void SunTowerShared::UnlockOnUpgrade(int newLevel, TowerRepackType repack) {
    if (newLevel == 4 && repack == TowerRepackType::Repack1) {
        // The unlock stays for the life of the tower, as nothing here clears it; ReviveSun relies
        // on it to re-arm the explosions.
        upgrade4A = true;
        ArmExplosions();
    }
}

void SunTowerShared::ReviveSun() {
    // Qualified for the same reason as in SunGainHp: the overrides of ReviveTower call ReviveSun.
    Self().Tower::ReviveTower();
    if (upgrade4A) ArmExplosions();
}

Routine SunTowerShared::KillTowers() {
    return Collapse(Self());
}

void SunTowerShared::StopPowerEffects() {
    PushEffect(raisePowerVFX);
    PushEffect(raisePowerVFX2);
    PushEffect(raisePowerVFX3);
    PushEffect(fullPowerVFX);
}

// ---- SunTower ----

void SunTower::reflect(Reflector& r) {
    // The two production cooldowns are not reflected; awake works them out from AttackTime.
    Tower::reflect(r);
    r.field("towerBuff", towerBuff);
    r.field("stateEffectTime", stateEffectTime, {.min = 0});
    r.field("moneyProduceTimeRate", moneyProduceTimeRate, {.min = 0});
    r.field("rockProduceTimeRate", rockProduceTimeRate, {.min = 0});
}

void SunTower::awake() {
    Tower::awake();
    approveRange = world().random().range(0.6f, 2.4f);
    // The first payments ignore the production rates. With an AttackTime of 12, money first comes
    // after 4 seconds and rock after 15; from then on the periods apply.
    produceMoneyCooldown = AttackTime() / 3;
    produceRockCooldown = AttackTime() + 3;
}

void SunTower::onEnable() {
    Subscribe();
}

void SunTower::onDisable() {
    Unsubscribe();
}

void SunTower::OnStartNewDayEvent(int day) {
    invincibleTime = 5;
    if (day != 0) FlashLight();
    // Outside the playable area the tower still turns invincible and flashes, but it neither
    // revives towers nor sends a wave.
    if (!InPlayableArea(*this)) return;
    if (!NoHealSunTower()) ReviveTower(day);
    // True only on the last day; on the days before it DayWave has started the ordinary shockwave
    // itself.
    if (DayWave(day)) KillAllEnemys();
}

void SunTower::update() {
    Tower::update();
    float dt = world().time().deltaTime();
    StepPowerUp(dt);
    // While the tower is dead or the level makes it poor the cooldowns stand still, so no payments
    // pile up for later.
    if (!IsDeath() && !PoorSunTower()) Produce(dt);
    CheckEnemyInFight();
}

void SunTower::Produce(float dt) {
    auto* level = LevelDataManager::Instance();
    auto* popups = PopupTextManager::Instance();
    produceMoneyCooldown -= dt;
    produceRockCooldown -= dt;
    // Worked out anew each frame, so a changed AttackTime counts from the next payment on, while
    // the cooldown already running keeps its length.
    const float moneyPeriod = moneyProduceTimeRate * AttackTime();
    const float rockPeriod = rockProduceTimeRate * AttackTime();
    // A period of 0 would pay every frame: such a sun tower produces nothing.
    if (moneyPeriod > 0 && produceMoneyCooldown <= 0) {
        // Added rather than assigned, so the overshoot of a frame is not lost: at -0.25 with a
        // period of 10 the next wait is 9.75. One frame pays once at most, and a longer debt is
        // paid over the following frames.
        produceMoneyCooldown += moneyPeriod;
        int money = static_cast<int>(GetSpecialElementValue(SpecialElementType::MoneyProduction));
        if (level) level->GainMoney(money);
        if (popups) popups->CreateMoneyProducePopup(transform().position(), money);
    }
    if (rockPeriod > 0 && produceRockCooldown <= 0) {
        produceRockCooldown += rockPeriod;
        int rock = static_cast<int>(GetSpecialElementValue(SpecialElementType::RockProduction));
        if (level) level->GainRock(rock);
        if (popups) popups->CreateRockProducePopup(transform().position(), rock);
    }
}

void SunTower::GainHp(int value, TowerDamageType damageType, Enemy* enemy) {
    SunGainHp(value, damageType, enemy);
}

void SunTower::OnEnterDeath() {
    SunEnterDeath(false);
}

void SunTower::OnUpgrade(int newLevel, TowerRepackType repack) {
    const auto& colors = TowerConstConfig::Current().SunTowerUpgradeFlashColor;
    if (auto* screen = ScreenVFXManager::Instance()) {
        // A level without a colour in the list gives no flash, but the shake, the sound and the
        // upgrade itself still follow.
        if (newLevel >= 0 && newLevel < static_cast<int>(colors.size()))
            screen->Flash(colors[static_cast<size_t>(newLevel)], 0.5f);
        screen->ShakeScreen(0.1f, 0.8f);
    }
    tower_fx::Sound(&AudioConfig::sunTowerUpgrade);
    // Stored before the event is sent, so that a listener reading techLevel finds the new level.
    if (auto* level = LevelDataManager::Instance()) level->techLevel = newLevel;
    LevelEventHander::CallTechUpgradeEvent(newLevel);
    UnlockOnUpgrade(newLevel, repack);
}

void SunTower::ReviveTower() {
    ReviveSun();
}

// Not the override above, which revives this tower alone: this overload starts the revival of all
// towers.
void SunTower::ReviveTower(int day) {
    if (day == 0) return;
    tower_fx::Sound(&AudioConfig::sunTowerGlowAudioClip);
    startRoutine(*this, ReviveTowers());
}

Routine SunTower::ReviveTowers() {
    co_await waitForSeconds(1.5);
    // Listed once after the opening wait, so a tower built during the pass is not included. The
    // ids are looked up again at each step because towers can vanish between the waits.
    std::vector<uint64_t> ids;
    for (Tower* t : world().findObjectsOfType<Tower>())
        ids.push_back(t->gameObject().id());
    for (uint64_t id : ids) {
        GameObject* object = world().findById(id);
        Tower* tower = object && !object->isDestroyed() ? object->getComponent<Tower>() : nullptr;
        if (tower) {
            // Virtual, and the list includes this sun tower, so the daily pass also re-arms its
            // emergency explosions once they are unlocked.
            tower->ReviveTower();
            tower->AddState(towerBuff.get(), stateEffectTime);
            // Added to the time still left, so the sun's own invincibility from the start of the
            // day is lengthened and not cut.
            tower->invincibleTime += stateEffectTime;
        }
        co_await waitForSeconds(0.05);
    }
}

Routine SunTower::KillEnemies() {
    return DayShockwave(*this, true);
}

void SunTower::KillAllEnemys() {
    startRoutine(*this, KillAllEnemies());
}

Routine SunTower::KillAllEnemies() {
    PushEffect(fullPowerVFX);
    fullPowerVFX = PlayEffect(&VFXConfig::sunTowerFullPowerVFX, transform().position());
    co_await waitForSeconds(4.5);
    Shake(0.2f, 4);
    tower_fx::Sound(&AudioConfig::sunTowerWave);
    PlayEffect(&VFXConfig::sunTowerExploseVFX, transform().position());
    auto* physics = world().getSystem<PhysicsWorld>();
    if (!physics) co_return;
    const int steps = WaveSteps();
    const LayerMask mask = LayerMask::get(physics->layers(), Data().attackLayer);
    std::vector<Collider2D*> found;
    for (int r = 1; r <= steps; ++r) {
        // Unlike DayShockwave this keeps no list of struck colliders: the dead are skipped by
        // IsDeath, and an enemy that walks into the covered area later is still killed. The count
        // covers the whole circle: at 200 a draw from 0 to 199 must be 40 or less, so about one
        // kill in five shows its effect.
        int count = physics->overlapCircle(Position2D(), static_cast<float>(r), mask, found);
        std::vector<Enemy*> enemies;
        for (Collider2D* c : found)
            if (Enemy* enemy = EnemyOf(*c)) enemies.push_back(enemy);
        for (Enemy* enemy : enemies) {
            if (enemy->IsDeath()) continue;
            // Crowds burst into fewer effects.
            bool useVFX = count <= 40 || world().random().range(0, count) <= 40;
            DamageSource::Scope source(this);
            enemy->KillSelf(useVFX);
        }
        co_await waitForSeconds(0.1);
    }
}

} // namespace hs::game
