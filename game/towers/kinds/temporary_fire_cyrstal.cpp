// Temporary fire crystal: search, pick and the self-consuming combo.
#include "game/towers/kinds/temporary_fire_cyrstal.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_state_data_so.h"
#include "game/towers/kinds/fire_cyrstal.h"

namespace hs::game {

namespace {
// What each hit costs the crystal itself.
constexpr int kWearPerHit = 10;
} // namespace

void TemporaryFireCyrstal::reflect(Reflector& r) {
    Tower::reflect(r);
    search.reflect(r);
}

float TemporaryFireCyrstal::GetSpecialElementValue(SpecialElementType elementType) const {
    float value = Tower::GetSpecialElementValue(elementType);
    return elementType == SpecialElementType::BurnTime ? value * HeatwaveRate(*this) : value;
}

void TemporaryFireCyrstal::SearchTarget() {
    SetLockTarget(nullptr);
    CrystalSearch::Rules rules = CrystalSearch::EnemiesLacking(
        enemyState ? enemyState->enemyStateName : std::string(), CrystalSearch::Stop::AtOnce);
    search.Run(*this, rules);
    if (search.dfsTargets.empty()) return;

    // The search stopped at the first unburnt candidate, which is then the last one found.
    int last = static_cast<int>(search.dfsTargets.size()) - 1;
    SetLockTarget(search.dfsTargets[static_cast<size_t>(last)]);
    // Every candidate burns: the last one stays locked for a running combo, but no attack starts.
    if (!search.breakFlag || !TargetExsit(lockTarget)) return;
    if (const TemplateRef* beam = CrystalSearch::BeamTemplate(false)) search.DFSVFX(*this, last, *beam);
    towerActiveState = TowerActiveState::Attack;
}

Routine TemporaryFireCyrstal::Attack() {
    int n = ComboCount();
    while (n > 0) {
        bool hit = TargetExsit(lockTarget) &&
                   search.Strike(lockTarget, enemyState.get(),
                                 GetSpecialElementValue(SpecialElementType::BurnTime) + 0.1f,
                                 static_cast<int>(AttackPower()));
        AttackAnime();
        if (hit) GainHp(-kWearPerHit, TowerDamageType::SelfDamage, nullptr);
        if (--n <= 0 || IsDeath()) co_return;
        co_await waitForSeconds(ComboTime());
        if (IsDeath()) co_return;
        SearchTarget();
        towerActiveState = TowerActiveState::Cooldown;
        if (!TargetExsit(lockTarget)) co_return;
    }
}

} // namespace hs::game
