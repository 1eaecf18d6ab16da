// Environment states of the weathers and the storm's lightning.
#include "game/level/level_buff_manager.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/routine/routine_system.h"
#include "game/core/game_types.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_state_data_so.h"
#include "game/map/map_data_manager.h"
#include "game/map/map_tower_manager.h"
#include "game/services/audio_config.h"
#include "game/services/audio_manager.h"
#include "game/services/screen_vfx_manager.h"
#include "game/services/vfx_manager.h"
#include "game/towers/tower.h"
#include "game/towers/tower_data_so.h"
#include "game/towers/tower_state_data_so.h"

namespace hs::game {

// Holds the level-wide modifiers and the environment states that weathers put on towers and
// enemies, and runs the storm's lightning. Adding a state records it in a list and applies it to
// the objects present; the refresh methods apply the lists to a single object. EnableLightning
// arms a countdown that update runs down, and each time it expires SetThunder starts as a routine
// that delivers a volley of strikes.
void LevelBuffManager::OnLevelLoadedEvent(const LevelData_SO*) {
    ResetData();
}

// Clearing the lists only stops later refreshes from applying these states; it does not take them
// off towers or enemies that already carry them.
void LevelBuffManager::ResetData() {
    maxSunTowerLevel = 4;
    fragialSunTower = false;
    poorSunTower = false;
    noHealSunTower = false;
    noDamageSunTower = false;
    moneyCostRate = 1;
    rockCostRate = 1;
    towerCDRate = 1;
    towerEnvironmentStateList.clear();
    enemyEnvironmentStateList.clear();
}

void LevelBuffManager::AddTowerState(const TowerStateData_SO* state) {
    if (!state) return;
    towerEnvironmentStateList.push_back(state);
    for (Tower* tower : world().findObjectsOfType<Tower>())
        tower->AddState(state, -1);
}

// A state that is not listed is left alone, so towers that got the same state from elsewhere keep
// it.
void LevelBuffManager::RemoveTowerState(const TowerStateData_SO* state) {
    if (!state) return;
    auto it = std::find(towerEnvironmentStateList.begin(), towerEnvironmentStateList.end(), state);
    if (it == towerEnvironmentStateList.end()) return;
    // Off the list first: a tower that loses a state refreshes from the list.
    towerEnvironmentStateList.erase(it);
    for (Tower* tower : world().findObjectsOfType<Tower>())
        tower->RemoveState(state);
}

void LevelBuffManager::AddEnemyState(const EnemyStateData_SO* state) {
    if (!state) return;
    enemyEnvironmentStateList.push_back(state);
    for (Enemy* enemy : world().findObjectsOfType<Enemy>())
        enemy->AddState(state, -1);
}

void LevelBuffManager::RemoveEnemyState(const EnemyStateData_SO* state) {
    if (!state) return;
    auto it = std::find(enemyEnvironmentStateList.begin(), enemyEnvironmentStateList.end(), state);
    if (it == enemyEnvironmentStateList.end()) return;
    // The entry goes before the enemies are told, in the same order as for towers.
    enemyEnvironmentStateList.erase(it);
    for (Enemy* enemy : world().findObjectsOfType<Enemy>())
        enemy->RemoveState(*state);
}

void LevelBuffManager::RefreshTowerState(Tower& tower) {
    // A copy: adding a state may remove others, which refreshes again.
    std::vector<const TowerStateData_SO*> states = towerEnvironmentStateList;
    for (const TowerStateData_SO* state : states)
        tower.AddState(state, -1);
}

void LevelBuffManager::RefreshEnemyState(Enemy* enemy) {
    if (!enemy) return;
    // Walks a copy, so a change to the list while states are being added cannot invalidate the
    // loop.
    std::vector<const EnemyStateData_SO*> states = enemyEnvironmentStateList;
    for (const EnemyStateData_SO* state : states)
        enemy->AddState(state, -1);
}

void LevelBuffManager::EnableLightning(float damage, float time, int count) {
    useLightning = true;
    lightningDamage = damage;
    lightningTime = time;
    lightningCount = count;
    // The first volley also waits, for 0.6 to 1.0 of the interval: with a time of 10 that is
    // between 6 and 10.
    lightningCounter = time * world().random().range(0.6f, 1.0f);
}

// Also cuts short a volley in progress, which tests the flag after each wait.
void LevelBuffManager::DiabaleLightning() {
    useLightning = false;
}

void LevelBuffManager::update() {
    if (!useLightning) return;
    float dt = world().time().deltaTime();
    lightningCounter -= dt;
    // Runs down only while lightning is enabled, because of the early return above.
    lightningAudioCounter -= dt;
    if (lightningCounter < 0) {
        startRoutine(*this, SetThunder());
        // Adding rather than assigning carries the overshoot into the next wait. With a time of
        // 10, a counter at -0.02 and a draw of 0.8, the next wait is 7.98.
        lightningCounter += lightningTime * world().random().range(0.6f, 1.0f);
    }
}

namespace {

constexpr const char* kLightningRod = "LightningRod";

// The distinct towers of the registry inside the playable area, rows top to bottom, each left to right.
std::vector<Tower*> TowersInPlay(const MapTowerManager& registry) {
    // Listing a tower once, however many cells it covers, gives every tower the same chance in the
    // draw.
    std::vector<Tower*> out;
    const Grid2D<Tower*>& grid = registry.Towermap_Tower();
    for (int i = 0; i < grid.rows(); ++i)
        for (int j = 0; j < grid.columns(); ++j)
            if (Tower* t = registry.GetTower(i, j); t && std::find(out.begin(), out.end(), t) == out.end())
                out.push_back(t);
    return out;
}

// The first living lightning rod on the 5 x 5 cells around the position, or null.
Tower* RodNear(const MapTowerManager& registry, Vec2 position) {
    for (Tower* t : registry.GetTowersBySquare(position, 2))
        if (t->Data().towerName == kLightningRod && !t->IsDeath()) return t;
    return nullptr;
}

void StrikeEffects(LevelBuffManager& self, Vec3 point) {
    if (auto* vfx = VFXManager::Instance(); vfx && vfx->VFXData) {
        vfx->InitVFX(vfx->VFXData->thunder, point, Vec2{0, 1});
        vfx->InitBulletExploseVFX(vfx->VFXData->bulletExplosionDarkSun, point, 1.5f);
    }
    if (auto* audio = AudioManager::Instance()) {
        const AudioConfig& sounds = audio->Sounds();
        // Limits this second sound to once per 10 on the counter, while the plain thunder below
        // plays at every strike. In a quick volley of five, at most the first strike plays both.
        if (self.lightningAudioCounter < 0) {
            self.lightningAudioCounter = 10;
            audio->PlaySoundEffect(AudioType::SE, sounds.thunderDamage);
        }
        audio->PlaySoundEffect(AudioType::SE, sounds.thunder);
    }
    if (auto* screen = ScreenVFXManager::Instance()) {
        screen->Flash(screen->defaultFlashColorVeryLight, 0.05f);
        screen->ShakeScreen(0.5f, 0.03f);
    }
}

} // namespace

Routine LevelBuffManager::SetThunder() {
    // The count is copied at the start, so a later EnableLightning does not change a volley
    // already running. A count of 3 gives three strikes with a wait after each; zero or less gives
    // none.
    int remaining = lightningCount;
    for (bool first = true;; first = false) {
        if (!first) {
            if (!useLightning) co_return;
            --remaining;
        }
        if (remaining <= 0) co_return;
        // The registry and the towers are looked up afresh on each pass, because towers may come
        // and go during the wait and no pointer may be kept across it. A pass without towers still
        // uses up one strike.
        auto* registry = MapTowerManager::Instance();
        std::vector<Tower*> candidates = registry ? TowersInPlay(*registry) : std::vector<Tower*>{};
        if (!candidates.empty()) {
            // The draw needs an exclusive upper bound: with three towers, the index is 0, 1 or 2.
            Tower* target = candidates[static_cast<size_t>(
                world().random().range(0, static_cast<int>(candidates.size())))];
            Vec3 point = target->transform().position();
            // A rod near the target draws the strike to itself.
            if (Tower* rod = RodNear(*registry, point.xy())) point = rod->transform().position();
            StrikeEffects(*this, point);
            // The fraction is dropped, so 12.7 takes 12 health.
            int damage = static_cast<int>(lightningDamage);
            // The strike reaches the 3 x 3 cells around the point. Gathering distinct towers first
            // means one that covers several of those cells is hurt once.
            std::vector<Tower*> hit;
            for (Tower* t : registry->GetTowersBySquare(point.xy(), 1))
                if (std::find(hit.begin(), hit.end(), t) == hit.end()) hit.push_back(t);
            // Protection is tested per tower at the moment of its hit, around its own position
            // rather than the strike point. A living rod two cells away spares it, one three cells
            // away does not, and a rod that dies earlier in this loop no longer counts.
            for (Tower* t : hit)
                if (!RodNear(*registry, t->transform().position().xy()))
                    t->GainHp(-damage, TowerDamageType::Eletric, nullptr);
        }
        co_await waitForSeconds(world().random().range(0.1f, 0.2f));
    }
}

} // namespace hs::game
