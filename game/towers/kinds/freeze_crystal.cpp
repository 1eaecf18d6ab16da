// Freeze crystal: search, pick, the snow bonus and the freezing combo.
#include "game/towers/kinds/freeze_crystal.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_state_data_so.h"

namespace hs::game {

void FreezeCrystal::reflect(Reflector& r) {
    Tower::reflect(r);
    search.reflect(r);
}

float FreezeCrystal::SnowBonus() const {
    static const char* const kLevels[] = {"Tower_Weather_Snowy_Lv4", "Tower_Weather_Snowy_Lv3",
                                          "Tower_Weather_Snowy_Lv2", "Tower_Weather_Snowy_Lv1"};
    static const float kBonus[] = {20, 15, 10, 5};
    for (int i = 0; i < 4; ++i)
        if (HasState(kLevels[i])) return kBonus[i];
    return 0;
}

float FreezeCrystal::AttackPower() const {
    return attackPowerMulRate * (static_cast<float>(Data().attackPower) + attackPowerEncrease + SnowBonus());
}

void FreezeCrystal::SearchTarget() {
    SetLockTarget(nullptr);
    CrystalSearch::Rules rules = CrystalSearch::EnemiesLacking(
        enemyState ? enemyState->enemyStateName : std::string(), CrystalSearch::Stop::AtOnce);
    search.Run(*this, rules);
    if (search.dfsTargets.empty()) return;
    // The first unfrozen candidate ends the search, so it is the last found; when all are frozen the last
    // one is struck as well.
    int last = static_cast<int>(search.dfsTargets.size()) - 1;
    SetLockTarget(search.dfsTargets[static_cast<size_t>(last)]);
    if (!TargetExsit(lockTarget)) return;
    if (const TemplateRef* beam = CrystalSearch::BeamTemplate(false)) search.DFSVFX(*this, last, *beam);
    towerActiveState = TowerActiveState::Attack;
}

Routine FreezeCrystal::Attack() {
    int n = ComboCount();
    while (n > 0) {
        // A tenth of a second shorter than the freeze time, where fire adds one.
        if (TargetExsit(lockTarget))
            search.Strike(lockTarget, enemyState.get(),
                          GetSpecialElementValue(SpecialElementType::FreezeTime) - 0.1f,
                          static_cast<int>(AttackPower()));
        AttackAnime();
        co_await waitForSeconds(ComboTime());
        if (--n <= 0 || IsDeath()) co_return;
        SearchTarget();
        towerActiveState = TowerActiveState::Cooldown;
        if (!TargetExsit(lockTarget)) co_return;
    }
}

} // namespace hs::game
