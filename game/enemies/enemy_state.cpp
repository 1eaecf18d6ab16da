// The states an enemy holds: ticks, expiry, stacking, defences and removal.
#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/enemies/enemy.h"
#include "game/level/level_buff_manager.h"
#include "game/services/pool_manager.h"
#include "game/services/vfx_manager.h"

namespace hs::game {

namespace {

bool Lists(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

void Enemy::UpdateEnemyState() {
    float dt = world().time().deltaTime();
    for (size_t i = 0; i < currentStateList.size();) {
        if (currentStateList[i].effectCoolDown != -1) {
            currentStateList[i].effectCoolDown -= dt;
            if (currentStateList[i].effectCoolDown <= 0) {
                const EnemyStateData_SO* data = currentStateList[i].stateData;
                if (data) SetStateEffect(*data);
                // A lethal tick ends the pass: death has removed every state.
                if (IsDeath()) return;
                if (i >= currentStateList.size()) break;
                currentStateList[i].effectCoolDown = data ? data->effectCoolDown : -1;
            }
        }
        if (currentStateList[i].effectTime != -1) {
            currentStateList[i].effectTime -= dt;
            if (currentStateList[i].effectTime <= 0) {
                RemoveState(static_cast<int>(i), false);
                continue; // the list has shifted onto index i
            }
        }
        ++i;
    }
}

void Enemy::SetStateEffect(const EnemyStateData_SO& data) {
    if (data.healthRecover != 0) GainHp(data.healthRecover, true, true);
}

void Enemy::AddStateEffect(const EnemyStateData_SO& data) {
    speedMulRate *= data.speedMulRate;
}

void Enemy::RemoveStateEffect(const EnemyStateData_SO& data) {
    if (data.speedMulRate != 0) speedMulRate /= data.speedMulRate;
}

void Enemy::AddState(const EnemyStateData_SO* data, float effectTime) {
    if (!data || IsDeath()) return;
    for (const auto& held : currentStateList)
        if (held.stateData && Lists(held.stateData->defenseStateTypes, data->enemyStateName)) return;
    if (!data->canMulExsit) {
        for (auto& held : currentStateList) {
            if (!held.stateData || held.stateData->enemyStateName != data->enemyStateName) continue;
            // Only a timed state is lengthened; a permanent one is never shortened or replaced.
            if (held.effectTime != -1 && effectTime > held.effectTime) held.effectTime = effectTime;
            return;
        }
    }
    CurrentEnemyState state(data, effectTime);
    if (auto* vfx = VFXManager::Instance()) {
        Vec3 here = transform().position();
        if (!data->enterStateVFX.empty()) vfx->InitVFX(data->enterStateVFX, here, {1, 0});
        if (!data->onStateVFX.empty()) {
            state.onStateVFXObject = vfx->InitVFX(data->onStateVFX, here, {1, 0});
            state.onStateVFXId = state.onStateVFXObject ? state.onStateVFXObject->id() : 0;
        }
    }
    currentStateList.push_back(state);
    AddStateEffect(*data);
    for (int i = static_cast<int>(currentStateList.size()) - 1; i >= 0; --i) {
        if (i >= static_cast<int>(currentStateList.size())) continue;
        const EnemyStateData_SO* held = currentStateList[static_cast<size_t>(i)].stateData;
        if (held && held != data && Lists(data->defenseStateTypes, held->enemyStateName))
            RemoveState(i, false);
    }
}

void Enemy::RemoveState(const EnemyStateData_SO& enemyState) {
    // Only the entries held now: a weather state given back by a removal is not taken off again.
    size_t toCheck = currentStateList.size();
    for (size_t i = 0; toCheck > 0 && i < currentStateList.size(); --toCheck) {
        const EnemyStateData_SO* held = currentStateList[i].stateData;
        if (held && held->enemyStateName == enemyState.enemyStateName)
            RemoveState(static_cast<int>(i), false);
        else
            ++i;
    }
}

void Enemy::RemoveState(int stateIndex, bool removeAll) {
    if (stateIndex < 0 || stateIndex >= static_cast<int>(currentStateList.size())) return;
    CurrentEnemyState entry = currentStateList[static_cast<size_t>(stateIndex)];
    // The effect goes back once, and only while it is still the object we made (the pool may have been
    // cleared with a scene).
    if (entry.onStateVFXObject && world().findById(entry.onStateVFXId) == entry.onStateVFXObject &&
        entry.onStateVFXObject->activeSelf()) {
        if (auto* pool = PoolManager::Instance()) pool->PushObject(entry.onStateVFXObject);
    }
    if (entry.stateData) RemoveStateEffect(*entry.stateData);
    currentStateList.erase(currentStateList.begin() + stateIndex);
    // The level's weather states come back at once when a single state goes.
    auto* buffs = LevelBuffManager::Instance();
    if (!removeAll && buffs) buffs->RefreshEnemyState(this);
}

bool Enemy::HasState(const std::string& stateName) const {
    for (const auto& held : currentStateList)
        if (held.stateData && held.stateData->enemyStateName == stateName) return true;
    return false;
}

void Enemy::RemoveAllState() {
    for (int i = static_cast<int>(currentStateList.size()) - 1; i >= 0; --i)
        RemoveState(i, true);
    currentStateList.clear();
}

} // namespace hs::game
