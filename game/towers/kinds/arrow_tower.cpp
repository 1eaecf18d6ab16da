// The arrow tower's neighbour bonus.
#include "game/towers/kinds/arrow_tower.h"

#include <algorithm>

#include "game/map/map_tower_manager.h"

namespace hs::game {

namespace {
// Shortens the attack time by the number of like towers nearby. OnUpgrade and OnDegrade switch the
// bonus, and AttackTime counts the neighbours anew on each call, so towers built or removed count
// at once.
constexpr float kNeighbourBonus = 0.2f;
constexpr int kMostNeighbours = 3;
} // namespace

int ArrowTower::NeighbourCount() const {
    auto* registry = MapTowerManager::Instance();
    if (!registry) return 0;
    int n = 0;
    for (Tower* t : registry->GetTowersBySquare(Position2D(), 1))
        if (t != this && t->Data().towerName == Data().towerName) ++n;
    return std::min(n, kMostNeighbours);
}

float ArrowTower::AttackTime() const {
    int n = upgrade3B ? NeighbourCount() : 0;
    // With attack time 1.5, decrease 0.1, two neighbours and a rate of 0.9: 0.9 × (1.5 - 0.1 -
    // 0.4) = 0.9 s.
    return attackTimeMulRate *
           (Data().attackTime - attackTimeDecrease - kNeighbourBonus * static_cast<float>(n));
}

void ArrowTower::OnUpgrade(int newLevel, TowerRepackType repack) {
    Tower::OnUpgrade(newLevel, repack);
    // Both level and branch must match, and OnDegrade tests the same pair to undo it.
    if (newLevel == 4 && repack == TowerRepackType::Repack2) upgrade3B = true;
}

void ArrowTower::OnDegrade(int oldLevel, TowerRepackType repack) {
    Tower::OnDegrade(oldLevel, repack);
    if (oldLevel == 4 && repack == TowerRepackType::Repack2) upgrade3B = false;
}

} // namespace hs::game
