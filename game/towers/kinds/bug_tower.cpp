// Bug tower: decay and the burst against towers.
#include "game/towers/kinds/bug_tower.h"

#include "game/services/audio_config.h"
#include "game/towers/kinds/kind_helpers.h"

namespace hs::game {

// Wears the tower down through the shared Decay helper, which works on timer and
// autoHealthDecrease, and on death hurts the towers in range before the base death handling.
void BugTower::reflect(Reflector& r) {
    Tower::reflect(r);
    r.field("autoHealthDecrease", autoHealthDecrease, {.min = 0});
    r.field("timer", timer, {.min = 0});
}

void BugTower::update() {
    kind_helpers::Decay(*this, timer, autoHealthDecrease);
    FrameStep();
}

void BugTower::OnEnterDeath() {
    float r = GetSpecialElementValue(SpecialElementType::ExplotionRadio);
    kind_helpers::Burst(*this, &VFXConfig::bulletExplosionPulse, r, &AudioConfig::towerExploseBullet);
    int damage = static_cast<int>(AttackPower());
    // With type None and no enemy, neither a barbed wall's thorns nor a bullet-proof wall's
    // reduction answers this hit.
    for (Tower* tower : kind_helpers::TowersInRange(*this, r))
        tower->GainHp(-damage, TowerDamageType::None, nullptr);
    Tower::OnEnterDeath();
}

} // namespace hs::game
