/*
 * Drives a component through its life by guarded calls to its virtual hooks. Flags record which
 * hooks have run, so activation, enabling and destruction can ask for the same step repeatedly and
 * each hook still runs at the right time. Awake has to come before enable, and a disable only
 * follows an enable.
 */
#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace hs {

Transform& Component::transform() const {
    return gameObject_->transform();
}
World& Component::world() const {
    return gameObject_->world();
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // The new flag is kept even when no hook runs; a later activation reads it in runEnable.
    if (!gameObject_ || !gameObject_->activeInHierarchy() || isDestroyed()) return;
    if (on) {
        runAwake();
        runEnable();
    } else {
        runDisable();
    }
}

void Component::sendTriggerEnter(Collider2D& other) {
    if (handlesTrigger_ && isActiveAndEnabled() && !pendingDestroy_) onTriggerEnter(other);
}

void Component::sendCollisionStay(const Collision2D& collision) {
    if (handlesCollision_ && isActiveAndEnabled() && !pendingDestroy_) onCollisionStay(collision);
}

void Component::runAwake() {
    if (awoken_ || destroyed_) return;
    // Set before the hook, so a nested call from awake() can't run it twice.
    awoken_ = true;
    awake();
}

void Component::runEnable() {
    if (enabledCalled_ || !enabled_ || destroyed_ || !awoken_) return;
    enabledCalled_ = true;
    onEnable();
}

void Component::runDisable() {
    // Keeps the hooks paired: a component that was never enabled gets no onDisable.
    if (!enabledCalled_) return;
    enabledCalled_ = false;
    onDisable();
}

void Component::runStart() {
    if (started_) return;
    started_ = true;
    start();
}

} // namespace hs
