// IceBomb: the fuse, and the blast at the moment of death.
#include "game/towers/kinds/ice_bomb.h"

#include "engine/core/world.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_state_data_so.h"
#include "game/services/audio_config.h"
#include "game/towers/kinds/bomb_blast.h"
#include "game/towers/tower_effects.h"

namespace hs::game {

// Burns its fuse before each frame step and, at death, detonates and goes through the enemies the
// blast found. Each gets the freeze state, and a second state as well if the bomb itself holds a
// snow state.
void IceBomb::reflect(Reflector& r) {
    Tower::reflect(r);
    ReflectFuse(r);
    r.field("enemyFreeze", enemyFreeze);
    r.field("exploseVFX", exploseVFX);
}

float IceBomb::SnowFreezeTime() const {
    // The heaviest snow counts first.
    static constexpr struct {
        const char* state;
        float seconds;
    } kSnow[] = {{"Tower_Weather_Snowy_Lv4", 7},
                 {"Tower_Weather_Snowy_Lv3", 6},
                 {"Tower_Weather_Snowy_Lv2", 5},
                 {"Tower_Weather_Snowy_Lv1", 4}};
    // The first match returns, so the table must stay sorted from heaviest to lightest: a bomb
    // holding both Lv1 and Lv3 gets 6 seconds.
    for (const auto& s : kSnow)
        if (HasState(s.state)) return s.seconds;
    return 0;
}

void IceBomb::update() {
    BurnFuse(*this, world().time().deltaTime());
    FrameStep();
}

void IceBomb::OnEnterDeath() {
    float r = bomb_blast::Radius(*this);
    Vec3 at = transform().position();
    tower_fx::Play(exploseVFX, at);
    const VFXConfig* fx = tower_fx::Effects();
    // Without an effects config an empty template is passed, and the blast still goes ahead.
    auto found = bomb_blast::Detonate(*this, fx ? fx->bulletExplosionPulse : TemplateRef{}, r, true,
                                      &AudioConfig::towerExploseBullet);
    float freezeTime = GetSpecialElementValue(SpecialElementType::FreezeTime);
    // Both durations are read once before the loop, so all enemies caught get the same times. A
    // result of 0 means no snow and skips the second state.
    float deepTime = SnowFreezeTime();
    for (Enemy* enemy : bomb_blast::EnemiesOf(found)) {
        enemy->FlashAnime();
        enemy->AddState(enemyState.get(), freezeTime);
        if (deepTime > 0) enemy->AddState(enemyFreeze.get(), deepTime);
    }
    Tower::OnEnterDeath();
}

} // namespace hs::game
