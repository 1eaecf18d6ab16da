// Pooled particle effects: restart when handed out, back to the pool when spent.
#include "game/enemies/pooled_effect.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/particle_emitter.h"
#include "game/services/pool_manager.h"

namespace hs::game {

// Takes an effect through one use of a pooled object. Awake caches the emitters and the starting
// rotation and scale, each enable restores them and resets the age and flags, and update restarts
// the emitters on its first run, then waits for them to finish before handing the object back.
void PooledEffect::awake() {
    gameObject().getComponentsInChildren(emitters_, true);
    startRotation_ = transform().localRotation();
    startScale_ = transform().localScale();
}

void PooledEffect::onEnable() {
    transform().setLocalRotation(startRotation_);
    transform().setLocalScale(startScale_);
    age_ = 0;
    started_ = false;
    returned_ = false;
}

void PooledEffect::update() {
    if (returned_) return;
    if (!started_) {
        started_ = true;
        for (ParticleEmitter* e : emitters_) {
            e->stop(true);
            e->play();
        }
    }
    age_ += unscaledTime ? world().time().unscaledDeltaTime() : world().time().deltaTime();
    bool alive = false;
    for (ParticleEmitter* e : emitters_)
        alive = alive || e->isAlive();
    // With the defaults 0.1 and 5, particles gone at 0.05 still wait for 0.1, and an emitter that
    // stays alive is cut off at 5.
    if ((alive || age_ < minLifetime) && age_ < maxLifetime) return;
    returned_ = true;
    if (auto* pool = PoolManager::Instance())
        pool->PushObject(&gameObject());
    else
        gameObject().setActive(false);
}

} // namespace hs::game
