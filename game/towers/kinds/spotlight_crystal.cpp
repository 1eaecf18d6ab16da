// Spotlight crystal: the nearest target, the single hit and the neighbour bonus.
#include "game/towers/kinds/spotlight_crystal.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"
#include "game/enemies/enemy.h"
#include "game/level/damage_source.h"
#include "game/map/map_tower_manager.h"

namespace hs::game {

namespace {
// SearchTarget collects the enemies the light reaches, locks the one nearest to the crystal and
// switches to the attack state; Attack then hits it once and draws the beam found by that search.
// The two share selectId and the search's lists, so Attack depends on the latest SearchTarget.
// AttackPower adds a neighbour bonus that counts only while upgrade3B is set, which OnUpgrade and
// OnDegrade switch.
constexpr float kBonusPerNeighbour = 20;
constexpr int kMaxNeighbours = 3;
} // namespace

void SpotlightCrystal::reflect(Reflector& r) {
    Tower::reflect(r);
    search.reflect(r);
}

float SpotlightCrystal::NeighbourBonus() const {
    if (!upgrade3B) return 0;
    auto* registry = MapTowerManager::Instance();
    if (!registry) return 0;
    int count = 0;
    for (Tower* t : registry->GetTowersBySquare(Position2D(), 1))
        if (t && t != this && t->Data().towerName == Data().towerName) ++count;
    // Five matching neighbours still count as three: 20 * min(5, 3) = 60.
    return kBonusPerNeighbour * static_cast<float>(std::min(count, kMaxNeighbours));
}

float SpotlightCrystal::AttackPower() const {
    // The bonus is added before the rate multiplies: a base of 100, no increase, two neighbours
    // and a rate of 1.5 give 1.5 * (100 + 40) = 210.
    return attackPowerMulRate *
           (static_cast<float>(Data().attackPower) + attackPowerEncrease + NeighbourBonus());
}

void SpotlightCrystal::SearchTarget() {
    SetLockTarget(nullptr);
    selectId = -1;
    CrystalSearch::Rules rules;
    rules.accept = [](Collider2D& c) -> GameObject* {
        Enemy* enemy = CrystalSearch::EnemyOf(c);
        return enemy ? &enemy->gameObject() : nullptr;
    };
    rules.stops = [](GameObject&) { return true; };
    rules.stop = CrystalSearch::Stop::AfterScan;
    search.Run(*this, rules);

    // The candidate nearest to the crystal itself, wherever it was seen; ties go to the earlier one.
    Vec2 here = Position2D();
    float best = 0;
    for (int i = 0; i < static_cast<int>(search.dfsList.size()); ++i) {
        float d = Vec2::distance(here, search.dfsList[static_cast<size_t>(i)]->transform().position2D());
        // The test on selectId admits the first candidate whatever its distance, so the starting 0
        // in best is never compared.
        if (selectId < 0 || d < best) {
            selectId = i;
            best = d;
        }
    }
    if (selectId < 0) return;
    // The index was chosen by distances from dfsList but is used on dfsTargets, so both lists must
    // keep the same order.
    SetLockTarget(search.dfsTargets[static_cast<size_t>(selectId)]);
    // The beam comes with the hit.
    if (TargetExsit(lockTarget)) towerActiveState = TowerActiveState::Attack;
}

Routine SpotlightCrystal::Attack() {
    if (TargetExsit(lockTarget))
        if (auto* enemy = lockTarget->getComponent<Enemy>()) {
            DamageSource::Scope source(this);
            // The cast drops the fraction before the sign is applied: a power of 52.9 takes 52
            // health.
            enemy->GainHp(-static_cast<int>(AttackPower()), true, false);
            search.PlayHit(lockTarget->transform().position());
        }
    if (const TemplateRef* beam = CrystalSearch::BeamTemplate(true)) search.DFSVFX(*this, selectId, *beam);
    AttackAnime();
    co_await nextFrame();
}

void SpotlightCrystal::OnUpgrade(int newLevel, TowerRepackType repack) {
    if (newLevel == 4 && repack == TowerRepackType::Repack2) upgrade3B = true;
}

void SpotlightCrystal::OnDegrade(int oldLevel, TowerRepackType repack) {
    if (oldLevel == 4 && repack == TowerRepackType::Repack2) upgrade3B = false;
}

} // namespace hs::game
