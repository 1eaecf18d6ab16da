// Particle effects that return to the pool by themselves.
#include "game/services/auto_push_into_pool.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/particle_emitter.h"
#include "game/services/pool_manager.h"

namespace hs::game {

// Plays a pooled particle effect on each enable and gives the object up when its time has run out.
// awake stores the template's rotation and scale, onEnable restores them and reloads the
// countdown, and update counts it down in game time.
ParticleEmitter* AutoPushIntoPool::Effect() const {
    return gameObject().getComponentInChildren<ParticleEmitter>(true);
}

void AutoPushIntoPool::awake() {
    startRotation = transform().localRotation();
    startScale = transform().localScale();
}

void AutoPushIntoPool::onEnable() {
    transform().setLocalRotation(startRotation);
    transform().setLocalScale(startScale);
    ParticleEmitter* effect = Effect();
    // Without an emitter the time is 0, so the first update with elapsed time ends it.
    duration = effect ? effect->effect().duration : 0;
    if (effect) effect->play();
}

void AutoPushIntoPool::update() {
    duration -= world().time().deltaTime();
    if (duration >= 0) return;
    if (dontPush) {
        world().destroy(gameObject());
    } else if (auto* pool = PoolManager::Instance()) {
        pool->PushObject(&gameObject());
    } else {
        gameObject().setActive(false);
    }
}

} // namespace hs::game
