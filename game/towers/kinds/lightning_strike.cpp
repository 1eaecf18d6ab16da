// The strike and its arcs.
#include "game/towers/kinds/lightning_strike.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "game/enemies/enemy.h"
#include "game/level/damage_source.h"
#include "game/towers/kinds/attack_kit.h"
#include "game/towers/tower.h"

namespace hs::game::lightning {

namespace {
// An arc chunk takes the neighbour's health, but never less than this nor more than the ceiling.
constexpr int kArcFloor = 20;
constexpr int kArcCeiling = 100;
} // namespace

// One pass over the colliders in attack range keeps the best enemy so far. Colliders without an
// enemy and enemies hidden from the tower are skipped before the comparison, so a hidden enemy
// cannot displace a visible one.
Enemy* FindTarget(Tower& tower, const LayerMask& mask, const LightningRules& rules) {
    Vec2 position = tower.Position2D();
    Enemy* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    int bestHealth = 0;
    for (Collider2D* c : attack_kit::Around(tower.world(), position, tower.AttackRange(), mask)) {
        Enemy* enemy = attack_kit::EnemyOf(*c);
        if (!enemy) continue;
        float d = Vec2::distance(position, c->transform().position2D());
        float speed = tower.BulletSpeed();
        // A speed of 0 would divide by zero, so the enemy is then judged where it stands now. With
        // distance 6 and speed 3 it is judged where it is expected in 2 seconds.
        Vec2 seen = speed > 0 ? enemy->GetPredictedPosition(d / speed) : enemy->transform().position2D();
        if (tower.CheckHide(position, seen)) continue;
        // Both comparisons are strict, which keeps the earlier collider on a tie. As bestHealth
        // starts at 0, the healthiest rule passes over an enemy with no health left.
        if (rules.healthiest ? enemy->health > bestHealth : d < bestDistance) {
            best = enemy;
            bestDistance = d;
            bestHealth = enemy->health;
        }
    }
    return best;
}

// The rules must supply strikeDamage and arcEnergy, which are called unchecked; selfCost may be
// null.
void Strike(Tower& tower, Enemy& target, const LayerMask& mask, const LightningRules& rules) {
    int p = static_cast<int>(tower.AttackPower());
    int storm = attack_kit::StormLevel(tower);
    // The position is copied before any damage, so the effects and the arc search stay centred on
    // the place of the strike whatever the hit does to the target.
    Vec3 struck = target.transform().position();
    tower.AttackAnime();
    attack_kit::Line(&VFXConfig::lineVFX3, tower.transform().position(), struck);
    attack_kit::Effect(&VFXConfig::bulletDamageThunder, struck);

    // Worked out before GainHp, because the rule needs the health the enemy had before the strike.
    int d = rules.strikeDamage(p, target.health);
    // The scope lives until the function returns, so it covers the strike, the arcs and the
    // tower's own cost.
    DamageSource::Scope source(&tower);
    target.GainHp(-d, true, rules.strikeByState);
    int energy = rules.arcEnergy(p, d, storm);

    if (energy > 0) {
        // One collider per enemy is the rule, but an enemy is arced once even if it had more.
        std::unordered_set<const Enemy*> done{&target};
        for (Collider2D* c : attack_kit::Around(tower.world(), struck.xy(), rules.arcRadius, mask)) {
            Enemy* enemy = attack_kit::EnemyOf(*c);
            if (!enemy || !done.insert(enemy).second) continue;
            // With 150 energy, neighbours of 10, 60 and 300 health take 20, 60 and the last 70.
            // The outer min keeps the energy from going below 0.
            int chunk = std::min(energy, std::clamp(enemy->health, kArcFloor, kArcCeiling));
            Vec3 at = enemy->transform().position();
            enemy->GainHp(-chunk, true, true);
            attack_kit::Line(&VFXConfig::lineVFX3, at, struck);
            energy -= chunk;
            if (energy <= 0) break;
        }
    }
    if (rules.selfCost) {
        int cost = rules.selfCost(storm);
        if (cost != 0) tower.GainHp(-cost, TowerDamageType::SelfDamage, nullptr);
    }
}

} // namespace hs::game::lightning
