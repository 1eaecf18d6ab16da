// Level currencies with their clamps and update events, and the sun tower list.
#include "game/level/level_data_manager.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "game/core/game_manager.h"
#include "game/core/level_event_hander.h"
#include "game/level/level_data_so.h"
#include "game/towers/mini_sun_tower.h"
#include "game/towers/sun_tower.h"

namespace hs::game {

// Keeps a level's running amounts and its list of sun towers. A load clears the old values, writes
// the clamped start amounts without an update event, then scans the scene and takes techLevel from
// the last SunTower listed. Later gains and costs pass the wudi check, the clamp and the event, in
// that order. The towers must be in the scene before the load event, or techLevel stays 1.
void LevelDataManager::OnLevelLoadedEvent(const LevelData_SO* levelData) {
    ResetData();
    levelData_SO = levelData;
    if (levelData) {
        money = std::clamp(levelData->playerStartMoney, 0, kMaxMoney);
        rock = std::clamp(levelData->playerStartRock, 0, kMaxRock);
    }
    RegisterSunnyTower();
    for (Tower* t : sunnyTowerList)
        if (dynamic_cast<SunTower*>(t)) techLevel = t->level;
}

void LevelDataManager::ResetData() {
    levelData_SO = nullptr;
    money = 0;
    rock = 0;
    techLevel = 1;
    enemyKillCount = 0;
    sunnyTowerList.clear();
}

namespace {
// While wudi is set, a negative value ends the call early, so no update event goes out either.
bool LossesIgnored(int value) {
    auto* gm = GameManager::Instance();
    return value < 0 && gm && gm->wudi;
}

// Adds in 64 bits so that a huge gain cannot overflow before the clamp.
int ClampedAdd(int current, int value, int top) {
    // With top 10000, 9990 + 50 gives 10000, and 30 - 50 gives 0: overspending is cut off, not
    // refused.
    int64_t sum = static_cast<int64_t>(current) + value;
    return static_cast<int>(std::clamp<int64_t>(sum, 0, top));
}
} // namespace

void LevelDataManager::GainMoney(int value) {
    if (LossesIgnored(value)) return;
    money = ClampedAdd(money, value, kMaxMoney);
    LevelEventHander::CallMoneyUpdateEvent(money);
}

void LevelDataManager::GainRock(int value) {
    if (LossesIgnored(value)) return;
    rock = ClampedAdd(rock, value, kMaxRock);
    LevelEventHander::CallRockUpdateEvent(rock);
}

void LevelDataManager::RegisterSunnyTower() {
    sunnyTowerList.clear();
    for (SunTower* t : world().findObjectsOfType<SunTower>())
        sunnyTowerList.push_back(t);
    for (MiniSunTower* t : world().findObjectsOfType<MiniSunTower>())
        sunnyTowerList.push_back(t);
}

Vec3 LevelDataManager::GetMainSunnyTowerPosition() {
    if (sunnyTowerList.empty()) RegisterSunnyTower();
    if (sunnyTowerList.empty()) return {};
    for (Tower* t : sunnyTowerList)
        if (dynamic_cast<SunTower*>(t)) return t->transform().position();
    return sunnyTowerList.front()->transform().position();
}

// Takes the first listed tower in the Death state, else the front one. Unlike the main position,
// an empty list is not filled by a new scan.
Vec3 LevelDataManager::GetDeathSunnyTowerPosition() {
    if (sunnyTowerList.empty()) return {};
    for (Tower* t : sunnyTowerList)
        if (t->towerActiveState == TowerActiveState::Death) return t->transform().position();
    return sunnyTowerList.front()->transform().position();
}

void LevelDataManager::OnDestory() {
    sunnyTowerList.clear();
    Singleton::OnDestory();
}

} // namespace hs::game
