// Places particle, explosion and line effects taken from the object pool: position, orientation along a
// direction, scale by radius or enemy size.
#pragma once

#include "engine/core/math.h"
#include "engine/core/reflect.h"
#include "game/core/game_types.h"
#include "game/core/singleton.h"
#include "game/services/vfx_config.h"

namespace hs::game {

class VFXManager final : public Singleton<VFXManager> {
public:
    const char* typeName() const override { return "VFXManager"; }

    AssetRef<VFXConfig> VFXData;
    // The particle setting's level offset (0 or negative), applied to every enemy effect but a boss's.
    int particalLevelDelta = 0;

    // The placed object (its particle effect is a component of it), or null when nothing is shown.
    GameObject* InitVFX(const TemplateRef& vfxTemplate, Vec3 position, Vec2 direction);
    GameObject* InitBulletExploseVFX(const TemplateRef& vfxTemplate, Vec3 position, float exploseRadio);
    GameObject* InitEnemyDamageVFX(EnemyBodyType enemyBodyType, Vec3 position, Vec2 direction, float scale);
    GameObject* InitEnemyDeathVFX(EnemyBodyType enemyBodyType, Vec3 position, Vec2 direction, float scale);
    GameObject* InitLineVFX(const TemplateRef& lineVFX, Vec3 startPos, Vec3 endPos, float startDelay,
                            float displayDuration, float fadeInDuration, float fadeOutDuration);

    // The effect level of an enemy size: its value, plus the offset except for a boss; below 0 shows nothing.
    int EnemyEffectLevel(EnemyBodyType enemyBodyType) const;

    void reflect(Reflector& r) override { r.field("VFXData", VFXData); }

private:
    GameObject* InitEnemyVFX(const std::vector<TemplateRef>& list, EnemyBodyType type, Vec3 position, Vec2 direction,
                             float scale);
};

} // namespace hs::game
