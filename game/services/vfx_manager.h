// Places particle, explosion and line effects taken from the object pool: position, orientation along a
// direction, scale by radius or enemy size.
#pragma once

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/reflect.h"
#include "engine/render/particle_effect.h"
#include "game/core/game_types.h"
#include "game/core/singleton.h"
#include "game/services/vfx_config.h"

namespace hs::game {

class VFXManager final : public Singleton<VFXManager> {
  public:
    const char* typeName() const override { return "VFXManager"; }

    AssetRef<VFXConfig> VFXData;
    // The particle setting's level offset (0 or negative), applied to every enemy effect but a boss's;
    // the settings manager keeps it equal to the player's choice.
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
    // Below full effects every particle effect of a placed object emits fewer and smaller particles: a
    // quarter fewer and a tenth smaller per level down. The authored effect is kept, so a later change of
    // the setting (or back to full) starts from it again.
    void ThinEffects(GameObject& object);
    static float CountFactor(int delta) { return delta >= 0 ? 1.0f : std::max(0.25f, 1.0f + 0.25f * delta); }
    static float SizeFactor(int delta) { return delta >= 0 ? 1.0f : std::max(0.5f, 1.0f + 0.1f * delta); }

    void reflect(Reflector& r) override { r.field("VFXData", VFXData); }

  protected:
    void Awake() override;

  private:
    std::unordered_map<uint64_t, std::vector<ParticleEffect>> authored_; // object id -> its emitters' effects
    GameObject* InitEnemyVFX(const std::vector<TemplateRef>& list, EnemyBodyType type, Vec3 position,
                             Vec2 direction, float scale);
};

} // namespace hs::game
