// The blast of the explosion enemies: killed, they blow up and hurt the towers around them; removed
// without children (KillSelf) they vanish harmlessly. Shared by the normal, large and boss kinds.
#pragma once

#include <string>
#include <vector>

#include "game/enemies/difficulty_value.h"
#include "game/enemies/enemy.h"

namespace hs::game {

namespace explosion_blast {
// The blast effect and sound at the enemy, and `damage` to every tower with a collider within the radius
// on the layers (each tower once).
void Blast(Enemy& enemy, float radius, int damage, const std::vector<std::string>& layers);
// The rest of a death that the blast replaces the burst of: kill count, states, sound, burst (only when
// there was no blast), children, back to the pool.
void FinishDeath(Enemy& enemy, bool initKids, bool useVFX);
} // namespace explosion_blast

template <class Base> class ExplosionBlast : public Base {
  public:
    void reflect(Reflector& r) override {
        Base::reflect(r);
        r.field("explosionRadio", explosionRadio, {.min = 0, .max = 20});
        r.field("explosionDamageExpert", explosionDamageExpert, {.min = 0});
        r.field("explosionDamageHard", explosionDamageHard, {.min = 0});
        r.field("explosionDamageNormal", explosionDamageNormal, {.min = 0});
        r.field("damageLayer", damageLayer);
    }

    float explosionRadio = 0;
    float explosionDamageExpert = 0, explosionDamageHard = 0, explosionDamageNormal = 0;
    std::vector<std::string> damageLayer;

    // The blast damage on the difficulty the level is played on, truncated.
    int ExplosionDamage() const {
        return static_cast<int>(
            DifficultyValue(explosionDamageNormal, explosionDamageHard, explosionDamageExpert));
    }

    void OnDeath(bool initKids, bool useVFX) override {
        if (this->IsDeath()) return;
        this->enemyState = EnemyState::Death;
        if (initKids) explosion_blast::Blast(*this, explosionRadio, ExplosionDamage(), damageLayer);
        explosion_blast::FinishDeath(*this, initKids, useVFX);
    }
};

} // namespace hs::game
