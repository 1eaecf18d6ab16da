// Tower base, second half: health through GainHp, damage and heal feedback, death and revival, and the
// timed or permanent states with their periodic health effects.
#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "game/core/level_event_hander.h"
#include "game/map/map_tower_manager.h"
#include "game/services/audio_config.h"
#include "game/services/pool_manager.h"
#include "game/services/popup_text_manager.h"
#include "game/towers/tower.h"
#include "game/towers/tower_const_config.h"
#include "game/towers/tower_effects.h"
#include "game/towers/tower_seams.h"
#include "game/towers/tower_state_data_so.h"

namespace hs::game {

namespace {

// Moves a tower between life and death and runs its states. Hits, heals, revival and the periodic
// effects of states go through GainHp, which calls OnEnterDeath or OnExitDeath when the tower
// crosses between the two. AddState and RemoveState keep the state list in step with the tower's
// increments and rates by applying an effect on entry and undoing it on exit. UpdateTowerState
// counts the timers down, and through them may end a state or kill the tower.
int ClampHealth(int value, int maxHealth) {
    return std::max(0, std::min(value, maxHealth));
}

bool Lists(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Brightens the sprite and back twice, ending on the level colour.
void Flash(Tower& tower) {
    SpriteRenderer* sprite = tower.spriteRenderer;
    if (!sprite) return;
    const TowerConstConfig& k = TowerConstConfig::Current();
    // A running flash is stopped and the level colour restored before the colour is read.
    // Otherwise a hit in mid-flash would build its peak on an already brightened sprite.
    killTweensOf(sprite);
    tower.SetColor(tower.LevelColor());
    Color c = sprite->color();
    float o = k.brightnessOffset;
    Color peak{c.r + o, c.g + o, c.b + o, c.a + 1};
    Tower* self = &tower;
    tweenColor(
        sprite, [sprite] { return sprite->color(); }, [sprite](Color v) { sprite->setColor(v); }, peak,
        k.flashDuration)
        .setEase(k.flashEase)
        .setLoops(2, LoopType::Yoyo)
        .onComplete([self] { self->SetColor(self->LevelColor()); });
}

} // namespace

// ---- health ----

void Tower::GainHp(int value, TowerDamageType damageType, Enemy* /*enemy*/) {
    // A dead tower ignores hits and ordinary heals, so a periodic state heal cannot bring it back;
    // only ReviveHeal gets past.
    if (towerActiveState == TowerActiveState::Death && damageType != TowerDamageType::ReviveHeal) return;
    if (value <= 0) {
        // Invincibility turns the hit into 0 instead of returning, so the feedback and the event
        // still happen. Damage a tower does to itself ignores it.
        if (invincibleTime > 0 && damageType != TowerDamageType::SelfDamage) value = 0;
        DamageAnime(value, damageType);
        // Damage arrives as a negative value: 30 health and -50 give -20, which is clamped to 0.
        health = ClampHealth(health + value, MaxHealth());
    } else if (Data().canBeHeal) {
        if (health != MaxHealth()) {
            // The popup shows what is really gained: at 90 of 100 health, a heal of 30 shows 10.
            HealAnime(std::min(value, MaxHealth() - health));
            health = ClampHealth(health + value, MaxHealth());
        }
    }
    if (health > 0) {
        if (towerActiveState == TowerActiveState::Death) {
            towerActiveState = TowerActiveState::Cooldown;
            OnExitDeath();
        }
        if (health > 0) {
            LevelEventHander::CallTowerGainHpEvent(this);
            return;
        }
    }
    if (towerActiveState != TowerActiveState::Death) {
        // The state is set before the hook runs, so an ordinary GainHp call made by a death
        // listener returns at the top instead of starting a second death.
        towerActiveState = TowerActiveState::Death;
        OnEnterDeath();
    }
    LevelEventHander::CallTowerGainHpEvent(this);
}

void Tower::DamageAnime(int damage, TowerDamageType damageType) {
    auto* popups = PopupTextManager::Instance();
    // The signed change is negated for display: -12 shows as 12.
    if (popups && ShowDamageNumbers()) popups->CreateTowerDamagePopup(transform().position(), -damage);
    if (damageType != TowerDamageType::SelfDamage) DamageAudio();
    // Hit particles are the first to go when the particle setting is lowered; the revival effect
    // still plays at -1.
    if (tower_fx::ParticleLevelDelta() >= 0)
        if (auto* fx = tower_fx::Effects()) tower_fx::Play(fx->towerDamage, transform().position());
    Flash(*this);
}

void Tower::DamageAudio() {
    tower_fx::Sound(&AudioConfig::towerDamage);
}

void Tower::HealAnime(int damage) {
    auto* popups = PopupTextManager::Instance();
    if (popups && ShowDamageNumbers()) popups->CreateTowerHealPopup(transform().position(), damage);
    Flash(*this);
}

// ---- death and revival ----

void Tower::FadeSprites(float alpha) {
    float duration = TowerConstConfig::Current().fadeDuration;
    auto fade = [&](SpriteRenderer* sprite) {
        if (!sprite) return;
        tweenAlpha(
            sprite, [sprite] { return sprite->alpha(); }, [sprite](float a) { sprite->setAlpha(a); }, alpha,
            duration)
            .setTarget(FadeKey());
    };
    // The fades of all three sprites share one key, so this ends the previous fade as a whole. It
    // has to come before the new tweens start, or it would kill them too.
    killTweensOf(FadeKey());
    fade(spriteRenderer);
    if (iconOutline) fade(iconOutline->getComponent<SpriteRenderer>());
    if (iconImage) fade(iconImage->getComponent<SpriteRenderer>());
}

void Tower::SetIconSortingLayer(const std::string& layer) {
    for (GameObject* icon : {iconOutline, iconImage})
        if (icon)
            if (auto* sprite = icon->getComponent<SpriteRenderer>()) sprite->setSortingLayer(layer);
}

void Tower::StopLookTweens() {
    killTweensOf(&transform());
    if (spriteRenderer) killTweensOf(spriteRenderer);
    killTweensOf(FadeKey());
}

void Tower::OnEnterDeath() {
    // Listeners are told first, while the tower still has its living look and has not been
    // destroyed.
    LevelEventHander::CallTowerDeathEvent(this);
    tower_fx::Sound(&AudioConfig::towerDeath);
    const VFXConfig* fx = tower_fx::Effects();
    if (fx) tower_fx::Play(fx->towerDeath, transform().position());
    FadeSprites(TowerConstConfig::Current().deathAlpha);
    // While dead, the icons share the sorting layer of the tower's sprite; OnExitDeath puts them
    // back on startSortingLayerId.
    if (spriteRenderer) SetIconSortingLayer(spriteRenderer->sortingLayer());
    if (deathTowerLayer >= 0) gameObject().setLayer(deathTowerLayer);
    // A kind that can be revived stays in the world, faded, until GainHp brings it back. The rest
    // is for kinds that are removed for good.
    if (Data().canBeRevive) return;
    // The running flash and fade hold raw sprite pointers, so they are stopped before the object
    // is destroyed.
    StopLookTweens();
    if (fx) tower_fx::Play(fx->towerSell, transform().position());
    world().destroy(gameObject());
    if (auto* registry = MapTowerManager::Instance()) registry->DelTower(transform().position());
}

void Tower::OnExitDeath() {
    const TowerConstConfig& k = TowerConstConfig::Current();
    // The revived tower starts with a full cooldown, not with what was left when it died.
    attackCooldown = AttackTime();
    FadeSprites(1);
    killTweensOf(&transform());
    // A killed tween may leave the scale part-way, so it is reset first. The tween then runs from
    // the offset back to it: with a start scale of 1 and a delta of -0.075, from 0.925 to 1.
    transform().setLocalScale(startScale);
    tweenLocalScale(transform(), startScale + k.scaleDelta, k.scaleDuration).setEase(k.scaleEase).from();
    if (iconOutline) {
        Transform& outline = iconOutline->transform();
        killTweensOf(&outline);
        outline.setLocalScale(startScale + k.scaleDelta);
        // The outline takes one attack time to grow back, the same length as the cooldown set
        // above.
        tweenLocalScale(outline, startScale, AttackTime()).setEase(k.scaleEase);
    }
    SetIconSortingLayer(startSortingLayerId);
    tower_fx::Sound(&AudioConfig::towerRevive);
    if (towerLayer >= 0) gameObject().setLayer(towerLayer);
}

void Tower::ReviveTower() {
    if (tower_fx::ParticleLevelDelta() >= -1)
        if (auto* fx = tower_fx::Effects()) tower_fx::Play(fx->towerRevive, transform().position());
    // Full health is requested, and GainHp clamps it. On a living tower this is simply a full
    // heal.
    GainHp(MaxHealth(), TowerDamageType::ReviveHeal, nullptr);
}

// ---- states ----

void Tower::AddState(const TowerStateData_SO* data, float effectTime) {
    if (!data) return;
    // An active state that defends against the new one blocks it before any timer is extended or
    // effect played.
    for (const CurrentTowerState& s : currentStateList)
        if (Lists(s.stateData->defenseStateTypes, data->towerStateName)) return;
    // A state that does not stack keeps one instance, and a repeat can only lengthen it: with 3
    // seconds left, a request for 5 gives 5 and a request for 2 changes nothing.
    if (!data->canMulExsit) {
        for (CurrentTowerState& s : currentStateList)
            if (s.stateData->towerStateName == data->towerStateName) {
                // A permanent instance never changes, and a permanent request does not extend a timed one.
                if (s.effectTime != -1 && effectTime > s.effectTime) s.effectTime = effectTime;
                return;
            }
    }
    CurrentTowerState state;
    state.stateData = data;
    state.effectTime = effectTime;
    state.effectCoolDown = data->effectCoolDown;
    tower_fx::Play(data->enterVFX, transform().position());
    if (GameObject* vfx = tower_fx::Play(data->onStateVFX, transform().position())) {
        state.onStateVFXObject = vfx;
        state.onStateVFXId = vfx->id();
    }
    currentStateList.push_back(state);
    AddStateEffect(*data);
    // The new state drives out those it defends against. The loop runs backwards because each
    // removal shifts the later entries down.
    for (size_t i = currentStateList.size(); i-- > 0;)
        if (i < currentStateList.size() &&
            Lists(data->defenseStateTypes, currentStateList[i].stateData->towerStateName))
            RemoveState(static_cast<int>(i), false);
}

bool Tower::HasState(const std::string& towerStateName) const {
    return std::any_of(currentStateList.begin(), currentStateList.end(), [&](const CurrentTowerState& s) {
        return s.stateData->towerStateName == towerStateName;
    });
}

bool Tower::HasState(const TowerStateData_SO* data) const {
    return data && HasState(data->towerStateName);
}

void Tower::RemoveState(const TowerStateData_SO* towerState) {
    if (!towerState) return;
    std::string name = towerState->towerStateName;
    // Matching is by name, so every stacked instance goes, not just the first.
    for (size_t i = currentStateList.size(); i-- > 0;)
        if (i < currentStateList.size() && currentStateList[i].stateData->towerStateName == name)
            RemoveState(static_cast<int>(i), false);
}

void Tower::RemoveState(int stateIndex, bool removeAll) {
    if (stateIndex < 0 || stateIndex >= static_cast<int>(currentStateList.size())) return;
    CurrentTowerState state = currentStateList[static_cast<size_t>(stateIndex)];
    // An id of 0 means that no lasting effect was placed. Otherwise the object is looked up again
    // and compared with the stored pointer, so one that has gone in the meantime is not handed to
    // the pool.
    if (state.onStateVFXId != 0)
        if (auto* pool = PoolManager::Instance())
            if (GameObject* vfx = world().findById(state.onStateVFXId); vfx && vfx == state.onStateVFXObject)
                pool->PushObject(vfx);
    RemoveStateEffect(*state.stateData);
    currentStateList.erase(currentStateList.begin() + stateIndex);
    if (!removeAll) RefreshTowerState(*this);
}

void Tower::RemoveAllState() {
    for (size_t i = currentStateList.size(); i-- > 0;)
        RemoveState(static_cast<int>(i), true);
    currentStateList.clear();
}

void Tower::UpdateTowerState() {
    float dt = world().time().deltaTime();
    // The index advances only at the end of the body: after a removal the next state sits in slot
    // i and must still get its turn this frame.
    for (size_t i = 0; i < currentStateList.size();) {
        // In both timers -1 means not running: no periodic effect here, no end to the state below.
        if (currentStateList[i].effectCoolDown != -1) {
            currentStateList[i].effectCoolDown -= dt;
            if (currentStateList[i].effectCoolDown <= 0) {
                const TowerStateData_SO* data = currentStateList[i].stateData;
                SetStateEffect(*data);
                // The effect goes through GainHp, which can kill the tower or lead to changes in
                // the list, so both are checked before the entry is used again.
                if (IsDeath()) return;
                if (i >= currentStateList.size()) break;
                // The timer restarts at the full interval and drops the overshoot: with an
                // interval of 1, a timer at -0.02 goes back to 1, not 0.98.
                currentStateList[i].effectCoolDown = data->effectCoolDown;
            }
        }
        if (currentStateList[i].effectTime != -1) {
            currentStateList[i].effectTime -= dt;
            if (currentStateList[i].effectTime <= 0) {
                RemoveState(static_cast<int>(i), false);
                continue;
            }
        }
        ++i;
    }
}

void Tower::SetStateEffect(const TowerStateData_SO& data) {
    // A value of 0 must not reach GainHp, which would treat it as a hit and play the damage
    // feedback.
    if (data.healthRecover > 0)
        GainHp(data.healthRecover, TowerDamageType::StateHeal, nullptr);
    else if (data.healthRecover < 0)
        GainHp(data.healthRecover, TowerDamageType::StateDamage, nullptr);
}

void Tower::AddStateEffect(const TowerStateData_SO& data) {
    Rescaled([&] {
        AddIncrements(data, 1);
        // Rates multiply, so states can end in any order: 1.5 and 2 give 3, and dividing by 1.5
        // leaves 2.
        attackPowerMulRate *= data.attackPowerMulRate;
        attackTimeMulRate *= data.attackTimeMulRate;
    });
}

void Tower::RemoveStateEffect(const TowerStateData_SO& data) {
    Rescaled([&] {
        AddIncrements(data, -1);
        // Validated data never has a zero rate; a zero here would have zeroed the product for good.
        if (data.attackPowerMulRate != 0) attackPowerMulRate /= data.attackPowerMulRate;
        if (data.attackTimeMulRate != 0) attackTimeMulRate /= data.attackTimeMulRate;
    });
}

} // namespace hs::game
