// The burst of a bullet with its tower's attack power.
#include "game/towers/bullets/shrapnel_blast.h"

#include "game/services/vfx_manager.h"
#include "game/towers/bullets/bullet_explosion.h"
#include "game/towers/bullets/firing_tower.h"
#include "game/towers/tower.h"

namespace hs::game {

// Holds a copy of the tower's blast values from firing to burst. Arm fills it, and Burst refreshes
// layer and power from a tower that still stands before exploding.
void ShrapnelBlast::Arm(const Tower* tower) {
    explotionRadio = firing_tower::Special(tower, SpecialElementType::ExplotionRadio);
    shrapnelNumber = firing_tower::Special(tower, SpecialElementType::ShrapnelNumber);
    blastLayer = firing_tower::AttackLayer(tower);
    blastPower = firing_tower::AttackPower(tower);
}

void ShrapnelBlast::Burst(const Tower* firing, Vec3 at) {
    // Radius and shrapnel number are not refreshed: they stay as they were at firing.
    if (firing) {
        blastLayer = firing_tower::AttackLayer(firing);
        blastPower = firing_tower::AttackPower(firing);
    }
    auto* vfx = VFXManager::Instance();
    TemplateRef effect = vfx && vfx->VFXData ? vfx->VFXData->bulletExplosionDarkSun : TemplateRef{};
    // The power loses its fraction here, so 12.9 hits as 12.
    ExplodeBullet(effect, at.xy(), at.z, explotionRadio, blastLayer, static_cast<int>(blastPower),
                  shrapnelNumber);
}

} // namespace hs::game
