// Fire crystal: search, pick and the burning combo.
#include "game/towers/kinds/fire_cyrstal.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_state_data_so.h"

namespace hs::game {

// Burns enemies through the crystal network: SearchTarget runs the shared search, locks one
// candidate and draws the beam to it, and Attack strikes the locked target, searching again
// between the strikes of a combo. Burn time is stretched by the heatwave rate, which tests the
// strongest level first, so a tower holding both Lv4 and Lv1 gets 1.6.
float HeatwaveRate(const Tower& tower) {
    static const char* const kLevels[] = {"Tower_Weather_Heatwave_Lv4", "Tower_Weather_Heatwave_Lv3",
                                          "Tower_Weather_Heatwave_Lv2", "Tower_Weather_Heatwave_Lv1"};
    static const float kRates[] = {1.6f, 1.45f, 1.3f, 1.15f};
    for (int i = 0; i < 4; ++i)
        if (tower.HasState(kLevels[i])) return kRates[i];
    return 1;
}

void FireCyrstal::reflect(Reflector& r) {
    Tower::reflect(r);
    search.reflect(r);
}

// Attack reads its burn time through this override: 4 seconds at Lv2 become 5.2.
float FireCyrstal::GetSpecialElementValue(SpecialElementType elementType) const {
    float value = Tower::GetSpecialElementValue(elementType);
    return elementType == SpecialElementType::BurnTime ? value * HeatwaveRate(*this) : value;
}

void FireCyrstal::SearchTarget() {
    // Cleared first, so a search that finds nothing leaves no old target to strike.
    SetLockTarget(nullptr);
    CrystalSearch::Rules rules = CrystalSearch::EnemiesLacking(
        enemyState ? enemyState->enemyStateName : std::string(), CrystalSearch::Stop::AfterScan);
    search.Run(*this, rules);

    // The healthiest unburnt candidate; the healthiest of all when every one burns. Ties: the earlier.
    int best = -1, bestAny = -1;
    for (int i = 0; i < static_cast<int>(search.dfsTargets.size()); ++i) {
        GameObject& target = *search.dfsTargets[static_cast<size_t>(i)];
        // Needs no null test, because the accept rule let through only objects that carry an
        // Enemy.
        int health = target.getComponent<Enemy>()->health;
        auto healthOf = [&](int j) {
            return search.dfsTargets[static_cast<size_t>(j)]->getComponent<Enemy>()->health;
        };
        if (bestAny < 0 || health > healthOf(bestAny)) bestAny = i;
        // The stop test doubles as the unburnt test. For burning 90, unburnt 40 and unburnt 60,
        // bestAny stays at the first while best moves to the third, which is picked.
        if (rules.stops(target) && (best < 0 || health > healthOf(best))) best = i;
    }
    int pick = best >= 0 ? best : bestAny;
    if (pick < 0) return;
    SetLockTarget(search.dfsTargets[static_cast<size_t>(pick)]);
    if (!TargetExsit(lockTarget)) return;
    if (const TemplateRef* beam = CrystalSearch::BeamTemplate(false)) search.DFSVFX(*this, pick, *beam);
    towerActiveState = TowerActiveState::Attack;
}

Routine FireCyrstal::Attack() {
    int n = ComboCount();
    while (n > 0) {
        if (TargetExsit(lockTarget))
            search.Strike(lockTarget, enemyState.get(),
                          GetSpecialElementValue(SpecialElementType::BurnTime) + 0.1f,
                          static_cast<int>(AttackPower()));
        AttackAnime();
        co_await waitForSeconds(ComboTime());
        // Counted down after the wait, so a combo of 3 strikes up to three times with two new
        // searches between.
        if (--n <= 0 || IsDeath()) co_return;
        SearchTarget();
        // Replaces the Attack state that a successful SearchTarget has just set; the next strike
        // comes from this same loop.
        towerActiveState = TowerActiveState::Cooldown;
        if (!TargetExsit(lockTarget)) co_return;
    }
}

} // namespace hs::game
