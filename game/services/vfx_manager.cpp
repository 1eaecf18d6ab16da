// Effect placement on top of the pool.
#include "game/services/vfx_manager.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/render/particle_emitter.h"
#include "game/services/line_vfx.h"
#include "game/services/opinion_manager.h"
#include "game/services/pool_manager.h"

namespace hs::game {

// Takes effect objects from the pool, places them and adapts their particles to the player's
// particle setting. Enemy effects go through InitEnemyVFX, which picks a template by level and
// hands it to InitVFX; blasts and lines fetch their object themselves, and lines are not thinned.
// Each path returns null when there is no pool or the pool gives no object, so callers must expect
// that. The offset particalLevelDelta drives both the choice of level and the thinning, and
// authored_ keeps the unthinned effects by object id.
GameObject* VFXManager::InitVFX(const TemplateRef& vfxTemplate, Vec3 position, Vec2 direction) {
    auto* pool = PoolManager::Instance();
    GameObject* object = pool ? pool->GetObject(vfxTemplate) : nullptr;
    if (!object) return nullptr;
    Transform& t = object->transform();
    t.setPosition(position);
    // The template's own rotation (restored on activation) turned by the direction's angle from x.
    float length = direction.length();
    // A near-zero direction would make the division blow up, so it becomes the zero vector, which
    // yields angle 0 and leaves the template's rotation as it is.
    Vec2 d = length <= 0.00001f ? Vec2{} : direction / length;
    float angle = (d.x == 0 && d.y == 0) ? 0 : std::atan2(d.y, d.x) * kRad2Deg;
    // Direction (0, 1) gives 90 degrees, so a template authored at 30 ends at 120.
    t.setRotation(angle + t.rotation());
    ThinEffects(*object);
    return object;
}

void VFXManager::Awake() {
    // Without an OpinionManager the offset keeps its value, 0 by default, which means full
    // effects.
    if (auto* opinions = OpinionManager::Instance()) particalLevelDelta = opinions->ParticalLevelDelta();
}

void VFXManager::ThinEffects(GameObject& object) {
    std::vector<ParticleEmitter*> emitters;
    object.getComponentsInChildren(emitters, true);
    if (emitters.empty()) return;
    // The authored effects are copied the first time an object is seen below full effects. Later
    // calls scale that copy, not the emitter's current effect, so the factors do not compound when
    // a pooled object is reused.
    auto it = authored_.find(object.id());
    if (it == authored_.end()) {
        if (particalLevelDelta >= 0) return; // full effects: the object stays as authored
        std::vector<ParticleEffect> effects;
        for (auto* e : emitters)
            effects.push_back(e->effect());
        it = authored_.emplace(object.id(), std::move(effects)).first;
    }
    // At offset -2 the factors are 0.5 and 0.8. At 0 both are 1, which writes the authored values
    // back to an object thinned earlier.
    const float count = CountFactor(particalLevelDelta), size = SizeFactor(particalLevelDelta);
    // Emitters and stored effects are paired by index, so the order of the emitters must stay the
    // same; the second bound covers an object that has gained emitters since.
    for (size_t i = 0; i < emitters.size() && i < it->second.size(); ++i) {
        ParticleEffect e = it->second[i];
        e.rate *= count;
        // A burst never drops to nothing: 1 particle at factor 0.25 rounds to 0 and is raised to
        // 1, while 10 at 0.75 become 8.
        for (auto& burst : e.bursts)
            burst.count = std::max(1, static_cast<int>(std::lround(burst.count * count)));
        e.size = e.size * size;
        emitters[i]->setEffect(e);
        if (e.playOnAwake) emitters[i]->play();
    }
}

GameObject* VFXManager::InitBulletExploseVFX(const TemplateRef& vfxTemplate, Vec3 position,
                                             float exploseRadio) {
    auto* pool = PoolManager::Instance();
    GameObject* object = pool ? pool->GetObject(vfxTemplate) : nullptr;
    if (!object) return nullptr;
    // Rotation is left alone, since a blast has no direction. A radius of 1.5 gives a scale of 3
    // in x and y.
    object->transform().setPosition(position);
    // The template is authored for a radius of 0.5.
    object->transform().setLocalScale({2 * exploseRadio, 2 * exploseRadio, 1});
    ThinEffects(*object);
    return object;
}

int VFXManager::EnemyEffectLevel(EnemyBodyType enemyBodyType) const {
    int level = static_cast<int>(enemyBodyType);
    if (enemyBodyType != EnemyBodyType::Boss) level += particalLevelDelta;
    return level;
}

GameObject* VFXManager::InitEnemyVFX(const std::vector<TemplateRef>& list, EnemyBodyType type, Vec3 position,
                                     Vec2 direction, float scale) {
    int level = EnemyEffectLevel(type);
    // The check is made on the signed level, because a negative one cast to size_t would turn into
    // a huge index.
    if (level < 0 || level >= static_cast<int>(list.size())) return nullptr;
    GameObject* object = InitVFX(list[static_cast<size_t>(level)], position, direction);
    if (!object) return nullptr;
    Vec3 s = object->transform().localScale();
    // Multiplies the scale the object already has: 0.5 leaves it unchanged and 1 doubles it.
    object->transform().setLocalScale(s * (2 * scale));
    return object;
}

GameObject* VFXManager::InitEnemyDamageVFX(EnemyBodyType enemyBodyType, Vec3 position, Vec2 direction,
                                           float scale) {
    if (!VFXData) return nullptr;
    return InitEnemyVFX(VFXData->enemyDamageVFX, enemyBodyType, position, direction, scale);
}

GameObject* VFXManager::InitEnemyDeathVFX(EnemyBodyType enemyBodyType, Vec3 position, Vec2 direction,
                                          float scale) {
    if (!VFXData) return nullptr;
    return InitEnemyVFX(VFXData->enemyDeathVFX, enemyBodyType, position, direction, scale);
}

GameObject* VFXManager::InitLineVFX(const TemplateRef& lineVFX, Vec3 startPos, Vec3 endPos, float startDelay,
                                    float displayDuration, float fadeInDuration, float fadeOutDuration) {
    auto* pool = PoolManager::Instance();
    GameObject* object = pool ? pool->GetObject(lineVFX) : nullptr;
    if (!object) return nullptr;
    // An object without a LineVFX is still returned, but gets no end points or times.
    if (auto* line = object->getComponent<LineVFX>())
        line->Init(startPos, endPos, startDelay, displayDuration, fadeInDuration, fadeOutDuration);
    return object;
}

} // namespace hs::game
