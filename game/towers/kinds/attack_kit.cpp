// Bodies of the attack towers' shared pieces.
#include "game/towers/kinds/attack_kit.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world.h"
#include "game/enemies/enemy.h"
#include "game/services/vfx_manager.h"
#include "game/towers/tower.h"
#include "game/towers/tower_effects.h"

namespace hs::game::attack_kit {

// Gives attack towers small stateless helpers for reading storm states, finding colliders and
// enemies, and drawing effects. Around and EnemyOf work as a pair: one collects colliders, the
// other turns each into a live enemy or null. The drawing helpers take a pointer to a config field
// and look it up in the current effects.
int StormLevel(const Tower& tower) {
    static const char* const kStorm[] = {"Tower_Weather_Storm_Lv4", "Tower_Weather_Storm_Lv3",
                                         "Tower_Weather_Storm_Lv2", "Tower_Weather_Storm_Lv1"};
    // Ordered strongest first, so a tower with both Lv4 and Lv2 stops at i = 0 and returns 4.
    for (int i = 0; i < 4; ++i)
        if (tower.HasState(kStorm[i])) return 4 - i;
    return 0;
}

Enemy* EnemyOf(Collider2D& collider) {
    Enemy* enemy = collider.gameObject().getComponentInParent<Enemy>();
    // Inactive enemies are refused as well as destroyed ones, so callers must expect null even for
    // a collider that belongs to an enemy.
    if (!enemy || enemy->gameObject().isDestroyed() || !enemy->gameObject().activeInHierarchy())
        return nullptr;
    return enemy;
}

std::vector<Collider2D*> Around(World& world, Vec2 center, float radius, const LayerMask& mask) {
    std::vector<Collider2D*> found;
    // Without a physics system the result is simply empty.
    if (auto* physics = world.getSystem<PhysicsWorld>()) physics->overlapCircle(center, radius, mask, found);
    return found;
}

void Line(TemplateRef VFXConfig::*line, Vec3 from, Vec3 to) {
    const VFXConfig* fx = tower_fx::Effects();
    auto* vfx = VFXManager::Instance();
    // A missing config, manager or template means no line is drawn.
    if (!fx || !vfx || (fx->*line).empty()) return;
    vfx->InitLineVFX(fx->*line, from, to, 0, 0.3f, 0.05f, 0.3f);
}

void Effect(TemplateRef VFXConfig::*effect, Vec3 at) {
    if (const VFXConfig* fx = tower_fx::Effects()) tower_fx::Play(fx->*effect, at);
}

void Burst(TemplateRef VFXConfig::*effect, Vec3 at, float radius) {
    const VFXConfig* fx = tower_fx::Effects();
    auto* vfx = VFXManager::Instance();
    if (!fx || !vfx || (fx->*effect).empty()) return;
    vfx->InitBulletExploseVFX(fx->*effect, at, radius);
}

} // namespace hs::game::attack_kit
