// Bomb blasts: effect, flash, shake and sound, then the colliders in reach.
#include "game/towers/kinds/bomb_blast.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_data_so.h"
#include "game/level/damage_source.h"
#include "game/services/audio_config.h"
#include "game/services/screen_vfx_manager.h"
#include "game/services/vfx_manager.h"
#include "game/towers/tower.h"
#include "game/towers/tower_effects.h"

namespace hs::game::bomb_blast {

// Carries out a bomb's explosion in stages: the effects, the collider query, the owning enemies,
// then the damage. HurtingBlast runs the whole chain, with Detonate supplying the colliders and
// EnemiesOf turning them into a finished list before the first hit. Radius and damage are both
// read from the bomb when it goes off.
float Radius(const Tower& bomb) {
    return bomb.GetSpecialElementValue(SpecialElementType::ExplotionRadio);
}

std::vector<Collider2D*> Detonate(Tower& bomb, const TemplateRef& effect, float radius, bool shake,
                                  std::string AudioConfig::*clip) {
    Vec3 at = bomb.transform().position();
    if (auto* vfx = VFXManager::Instance()) vfx->InitBulletExploseVFX(effect, at, radius);
    if (auto* screen = ScreenVFXManager::Instance()) {
        screen->Flash(screen->defaultFlashColorLight, 0.06f);
        if (shake) screen->ShakeScreen(0.05f, 1);
    }
    tower_fx::Sound(clip);
    std::vector<Collider2D*> found;
    auto* physics = PhysicsWorld::current();
    // The effects have already played by now, so a radius of zero still shows and sounds but
    // reaches nothing.
    if (!physics || radius <= 0) return found;
    LayerMask mask = LayerMask::get(physics->layers(), bomb.Data().attackLayer);
    physics->overlapCircle(at.xy(), radius, mask, found);
    return found;
}

// The attached body's own object is asked first; the collider's parents are climbed only when
// there is no body or it carries no Enemy.
Enemy* EnemyOf(Collider2D& collider) {
    Rigidbody2D* body = collider.attachedRigidbody();
    Enemy* enemy = body ? body->gameObject().getComponent<Enemy>() : nullptr;
    return enemy ? enemy : collider.gameObject().getComponentInParent<Enemy>();
}

Tower* TowerOf(Collider2D& collider) {
    return collider.gameObject().getComponentInParent<Tower>();
}

// An enemy with two colliders in reach would otherwise be hurt twice: colliders of A, B and A
// again give A, B.
std::vector<Enemy*> EnemiesOf(const std::vector<Collider2D*>& colliders) {
    std::vector<Enemy*> out;
    for (Collider2D* c : colliders)
        if (Enemy* e = c ? EnemyOf(*c) : nullptr)
            if (std::find(out.begin(), out.end(), e) == out.end()) out.push_back(e);
    return out;
}

bool IsEnemyWall(const Enemy& enemy) {
    int wallLayer = LayerMask::nameToLayer("EnemyWall");
    // A negative index is taken as an unknown layer, and then no enemy counts as a wall.
    return wallLayer >= 0 && enemy.gameObject().layer() == wallLayer;
}

void HurtingBlast(Tower& bomb, bool onlyBig) {
    const VFXConfig* fx = tower_fx::Effects();
    auto found = Detonate(bomb, fx ? fx->bulletExplosionPulse : TemplateRef{}, Radius(bomb), true,
                          &AudioConfig::towerExploseBullet);
    // Truncated once for the whole blast: an attack power of 12.9 takes 12 from each enemy.
    int damage = static_cast<int>(bomb.AttackPower());
    for (Enemy* enemy : EnemiesOf(found)) {
        if (onlyBig) {
            // Without data there is no body type to judge, so such an enemy is spared like a wall.
            if (IsEnemyWall(*enemy) || !enemy->Data()) continue;
            EnemyBodyType body = enemy->Data()->enemyBodyType;
            if (body != EnemyBodyType::Large && body != EnemyBodyType::Boss) continue;
        }
        DamageSource::Scope source(&bomb);
        enemy->GainHp(-damage, false, false);
    }
}

} // namespace hs::game::bomb_blast
