// Apple tower: decay, burst, and the ripening into a gold or crystal apple.
#include "game/towers/kinds/apple_tower.h"

#include "engine/core/game_object.h"
#include "game/enemies/enemy.h"
#include "game/map/map_tower_manager.h"
#include "game/services/audio_config.h"
#include "game/towers/kinds/kind_helpers.h"

namespace hs::game {

namespace {

// Mines of that kind around the cell, not counting those going with a torn-down scene.
int CountAround(const std::vector<Tower*>& towers, const char* name) {
    int n = 0;
    for (Tower* t : towers)
        if (t && !t->gameObject().isDestroyed() && t->Data().towerName == name) ++n;
    return n;
}

} // namespace

void AppleTower::reflect(Reflector& r) {
    Tower::reflect(r);
    r.field("goldApple", goldApple);
    r.field("crystalApple", crystalApple);
    r.field("autoHealthDecrease", autoHealthDecrease, {.min = 0});
    r.field("timer", timer, {.min = 0});
}

void AppleTower::update() {
    kind_helpers::Decay(*this, timer, autoHealthDecrease);
    FrameStep();
}

void AppleTower::Burst(Tower& tower, const EnemyStateData_SO* enemyStateAdd) {
    float r = tower.GetSpecialElementValue(SpecialElementType::ExplotionRadio);
    kind_helpers::Burst(tower, &VFXConfig::bulletExplosionDarkSun, r, &AudioConfig::enemyBouns);
    int heal = static_cast<int>(tower.GetSpecialElementValue(SpecialElementType::HealPower));
    for (Enemy* enemy : kind_helpers::EnemiesInRange(tower, r)) {
        if (enemy->IsDeath()) continue;
        enemy->GainHp(heal, false, false);
        // A kill sends the enemy back to the pool: no state for it then.
        if (enemyStateAdd && !enemy->IsDeath()) enemy->AddState(enemyStateAdd, 6.6f);
    }
}

void AppleTower::OnEnterDeath() {
    Burst(*this, nullptr);
    Tower::OnEnterDeath();
}

void AppleTower::onDestroy() {
    Tower::onDestroy();
    // The ring is read once the apple has left its cell; outside a running level (a scene torn down)
    // nothing grows.
    auto* registry = MapTowerManager::Instance();
    if (!registry || !kind_helpers::LevelRunning()) return;
    std::vector<Tower*> ring = registry->GetTowersBySquare(Position2D(), 1);
    if (CountAround(ring, "GoldMine") > 7)
        kind_helpers::BuildInPlace(*this, goldApple);
    else if (CountAround(ring, "CrystalMine") >= 8)
        kind_helpers::BuildInPlace(*this, crystalApple);
}

} // namespace hs::game
