// SacredBomb: the fuse, and the blast at the moment of death.
#include "game/towers/kinds/sacred_bomb.h"

#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "game/enemies/enemy.h"
#include "game/services/audio_config.h"
#include "game/towers/kinds/bomb_blast.h"
#include "game/towers/tower_effects.h"
#include "game/towers/tower_state_data_so.h"

namespace hs::game {

void SacredBomb::reflect(Reflector& r) {
    Tower::reflect(r);
    ReflectFuse(r);
    r.field("towerState", towerState);
}

void SacredBomb::update() {
    BurnFuse(*this, world().time().deltaTime());
    FrameStep();
}

// The blast comes before the base death. Its colliders are first reduced to a list of towers, so
// the receivers are settled before any of them is changed.
void SacredBomb::OnEnterDeath() {
    float r = bomb_blast::Radius(*this);
    const VFXConfig* fx = tower_fx::Effects();
    // Without the effects config an empty template is passed, and the search for colliders still
    // takes place.
    auto found = bomb_blast::Detonate(*this, fx ? fx->bulletExplosionDarkSun : TemplateRef{}, r, false,
                                      &AudioConfig::enemyBouns);
    int heal = static_cast<int>(GetSpecialElementValue(SpecialElementType::HealPower));
    std::vector<Tower*> towers;
    // Colliders without a tower are dropped, and so is the bomb itself, which must not heal itself
    // while dying.
    for (Collider2D* c : found)
        if (Tower* t = bomb_blast::TowerOf(*c); t && t != this) towers.push_back(t);
    for (Tower* t : towers) {
        t->GainHp(heal, TowerDamageType::Heal, nullptr);
        t->AddState(towerState.get(), 10);
        // Adds to the time already left instead of replacing it: 2 seconds become 7.
        t->InvincibleTime(t->InvincibleTime() + 5);
    }
    Tower::OnEnterDeath();
}

} // namespace hs::game
