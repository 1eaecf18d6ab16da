// The end-of-level statistics from the level's events.
#include "game/level/level_statistics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "game/core/level_event_hander.h"
#include "game/level/level_data_manager.h"
#include "game/towers/tower.h"

namespace hs::game {

// Registers this object's address with the events, so it must stay where it is, and each
// registration needs its match in the destructor. Until the first level start, started is false
// and the other handlers ignore what they receive.
LevelStatistics::LevelStatistics(World& world) : world_(world) {
    LevelEventHander::AddLevelStartEvent(this, &LevelStatistics::OnLevelStartEvent);
    LevelEventHander::AddLevelOverEvent(this, &LevelStatistics::OnLevelOverEvent);
    LevelEventHander::AddEnemyDamageEvent(this, &LevelStatistics::OnEnemyDamageEvent);
    LevelEventHander::AddEnemyKillEvent(this, &LevelStatistics::OnEnemyKillEvent);
    LevelEventHander::AddMoneyUpdateEvent(this, &LevelStatistics::OnMoneyUpdateEvent);
    LevelEventHander::AddRockUpdateEvent(this, &LevelStatistics::OnRockUpdateEvent);
    LevelEventHander::AddTowerDeathEvent(this, &LevelStatistics::OnTowerDeathEvent);
    LevelEventHander::AddTowerGainHpEvent(this, &LevelStatistics::OnTowerGainHpEvent);
}

// Without these removals the events would go on calling a destroyed object. An event added to the
// constructor needs its line here.
LevelStatistics::~LevelStatistics() {
    LevelEventHander::RemoveLevelStartEvent(this, &LevelStatistics::OnLevelStartEvent);
    LevelEventHander::RemoveLevelOverEvent(this, &LevelStatistics::OnLevelOverEvent);
    LevelEventHander::RemoveEnemyDamageEvent(this, &LevelStatistics::OnEnemyDamageEvent);
    LevelEventHander::RemoveEnemyKillEvent(this, &LevelStatistics::OnEnemyKillEvent);
    LevelEventHander::RemoveMoneyUpdateEvent(this, &LevelStatistics::OnMoneyUpdateEvent);
    LevelEventHander::RemoveRockUpdateEvent(this, &LevelStatistics::OnRockUpdateEvent);
    LevelEventHander::RemoveTowerDeathEvent(this, &LevelStatistics::OnTowerDeathEvent);
    LevelEventHander::RemoveTowerGainHpEvent(this, &LevelStatistics::OnTowerGainHpEvent);
}

// Also clears started, so a caller that wants counting to go on must set it afterwards, as
// OnLevelStartEvent does.
void LevelStatistics::Reset() {
    towers_.clear();
    other_ = {};
    moneyEarned = moneySpent = rockEarned = rockSpent = 0;
    towersLost = 0;
    // Starts at the full share because OnTowerGainHpEvent can only lower it.
    sunHealthLow = 1;
    secondsPlayed = 0;
    started = over = victory = false;
    lastMoney_ = lastRock_ = 0;
    startTime_ = world_.time().time();
}

std::vector<LevelStatistics::PerTower> LevelStatistics::TowersByDamage() const {
    std::vector<PerTower> sorted = towers_;
    // Sorts a copy, leaving towers_ in its own order; the stable sort keeps kinds of equal damage
    // in the order of their first entry.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const PerTower& a, const PerTower& b) { return a.damage > b.damage; });
    return sorted;
}

// Finds or creates the sums of a kind; an empty name goes to other_. The reference points into a
// vector that the next new kind may move, so use it at once and do not store it.
LevelStatistics::PerTower& LevelStatistics::Entry(const std::string& tower) {
    if (tower.empty()) return other_;
    for (auto& t : towers_)
        if (t.tower == tower) return t;
    towers_.push_back({tower, 0, 0});
    return towers_.back();
}

void LevelStatistics::OnLevelStartEvent(const LevelData_SO*) {
    Reset();
    started = true;
    // The starting purse is set without an announcement: the steps are counted from it.
    if (auto* data = LevelDataManager::Instance()) {
        // Without these starting totals, a purse of 100 that rises to 130 would count as 130
        // earned instead of 30.
        lastMoney_ = data->Money();
        lastRock_ = data->Rock();
    }
}

void LevelStatistics::OnLevelOverEvent(bool isVictory, bool) {
    // The first end announced is the one that counts; a later one changes neither the result nor
    // the time.
    if (!started || over) return;
    over = true;
    victory = isVictory;
    secondsPlayed = world_.time().time() - startTime_;
}

// Hits, kills and losses count on to the next level's start: the sun's last sweep after a victory
// belongs to the level.
void LevelStatistics::OnEnemyDamageEvent(const std::string& tower, int damage) {
    if (!started) return;
    // A kind's first hit creates its entry, and a kill without an earlier hit does the same in
    // OnEnemyKillEvent.
    Entry(tower).damage += damage;
}

void LevelStatistics::OnEnemyKillEvent(const std::string& tower) {
    if (!started) return;
    ++Entry(tower).kills;
}

// The event brings a total, so the step is its distance from the last one: from 100 to 130 adds 30
// to earned, then to 80 adds 50 to spent. After the end the total is still followed but no longer
// counted.
void LevelStatistics::OnMoneyUpdateEvent(int money) {
    if (!started) return;
    if (!over) (money > lastMoney_ ? moneyEarned : moneySpent) += std::abs(money - lastMoney_);
    lastMoney_ = money;
}

// Works like OnMoneyUpdateEvent with its own last total; an unchanged total adds 0.
void LevelStatistics::OnRockUpdateEvent(int rock) {
    if (!started) return;
    if (!over) (rock > lastRock_ ? rockEarned : rockSpent) += std::abs(rock - lastRock_);
    lastRock_ = rock;
}

void LevelStatistics::OnTowerDeathEvent(Tower*) {
    if (started) ++towersLost;
}

// Keeps the lowest share seen: a sun tower at 30 of 120 gives 0.25, and healing to 60 does not
// raise it again. Towers outside sunnyTowerList are ignored, and the test on MaxHealth prevents a
// division by zero.
void LevelStatistics::OnTowerGainHpEvent(Tower* tower) {
    auto* data = LevelDataManager::Instance();
    if (!started || over || !tower || !data || tower->MaxHealth() <= 0) return;
    for (Tower* sun : data->sunnyTowerList)
        if (sun == tower)
            sunHealthLow = std::min(sunHealthLow, static_cast<float>(std::max(0, tower->Health())) /
                                                      static_cast<float>(tower->MaxHealth()));
}

// The list holds the named kinds, most damage first, while the sums without a tower go to
// otherDamage and otherKills.
Json LevelStatistics::ToJson() const {
    Json list = Json::array();
    for (const auto& t : TowersByDamage()) {
        Json entry = Json::object();
        entry["tower"] = t.tower;
        entry["damage"] = t.damage;
        entry["kills"] = t.kills;
        list.push_back(std::move(entry));
    }
    Json out = Json::object();
    out["perTower"] = std::move(list);
    out["moneyEarned"] = moneyEarned;
    out["moneySpent"] = moneySpent;
    out["rockEarned"] = rockEarned;
    out["rockSpent"] = rockSpent;
    out["towersLost"] = towersLost;
    // Rounded for output alone, the stored sums stay exact: a share of 0.33333 is written to three
    // decimals and 75.678 seconds to two.
    out["sunHealthLow"] = std::round(sunHealthLow * 1000) / 1000;
    out["secondsPlayed"] = std::round(secondsPlayed * 100) / 100;
    out["otherDamage"] = other_.damage;
    out["otherKills"] = other_.kills;
    return out;
}

} // namespace hs::game
