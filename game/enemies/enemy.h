// The base of every enemy: a dynamic body with one circle collider that steers along its route, pushes off
// what it touches, hits towers with its body, carries states, and goes back to the pool when it dies.
//
// Kinds (enemies/kinds/) override the operations below; they are listed in their slot order. The engine
// hooks are slots 1 to 4 and 11.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/reflect.h"
#include "game/core/game_types.h"
#include "game/enemies/enemy_data_so.h"
#include "game/enemies/enemy_state_data_so.h"
#include "game/enemies/target_position.h"

namespace hs {
class Rigidbody2D;
class CircleCollider2D;
class SpriteRenderer;
} // namespace hs

namespace hs::game {

class Enemy : public Component {
  public:
    const char* typeName() const override { return "Enemy"; }
    void reflect(Reflector& r) override { r.field("enemyData", enemyData, {.required = true}); }

    AssetRef<EnemyData_SO> enemyData;
    // Taken from the enemy's own object when it is created.
    Rigidbody2D* rigidbody2D = nullptr;
    SpriteRenderer* spriteRenderer = nullptr;
    CircleCollider2D* circleCollider2D = nullptr;
    // Handed to children; nothing changes it, so children are always released at rate 1.
    float strengthMulRate = 1;
    // Seconds until the body may hit a tower again; carried over from the previous life.
    float attackCooldown = 0;
    int health = 0;
    int maxHealth = 0;
    float invincibleTime = 0;
    // The route of the spawnpoint that released it (shared, never copied).
    SharedTargetList targetList;
    // A random base times the factors of the held states.
    float speedMulRate = 1;
    // Index in targetList of the waypoint being approached.
    int currentCount = 0;
    // The point of that waypoint it steers to.
    Vec3 targetPosition;
    EnemyState enemyState = EnemyState::Moving;
    bool isReturnedToPool = false;
    // A launch speed from SetInitSpeed is being bled off.
    bool initSpeed = false;
    std::vector<CurrentEnemyState> currentStateList;
    int towerLayer = -1;
    Vec3 startScale{1, 1, 1};

    int Health() const { return health; }
    void Health(int value) { health = value; }
    int MaxHealth() const { return maxHealth; }
    void MaxHealth(int value) { maxHealth = value; }
    // The target point minus the enemy's position.
    Vec3 targetDirection() const;
    // enemyData.maxSpeed × speedMulRate.
    float MaxSpeed() const;
    const EnemyData_SO* Data() const { return enemyData.get(); }

    // --- overridable operations, in slot order ---
    // 5. maxHealth = trunc(baseMaxHealth × rate), then health = maxHealth = trunc(hpRate × maxHealth).
    virtual void UseStrengthMulRate(float startStrenghtMulRate);
    // 6. Placement right after the pool handed the object out. The route is kept, and waypoint
    // `currentCount` is the first one approached.
    virtual void Init(Vec3 position, float startStrenghtMulRate, SharedTargetList targetList,
                      int currentCount, bool useInitSpeed, bool useInitAnime);
    // 7. Moves on to the next waypoint once this one is reached.
    virtual void CheckPathPoint(bool bounced);
    // 8. Spins the object when the kind asks for it.
    virtual void AutoRotate();
    // 9. Steering, every physics step while Moving.
    virtual void OnMoving();
    // 10. Selects the next waypoint and a fresh point of it; at the end of the route nothing changes.
    virtual void GetNextPos();
    // 12. Push-off away from the contact, then the bounced waypoint test.
    virtual void OnBounce(const Collision2D& collision);
    // 13. Negative values hurt, positive ones heal. canInit: a death by this call releases the children.
    // byState: from a state tick or a source that shields do not stop.
    virtual void GainHp(int value, bool canInit, bool byState);
    // 14, 15. Hit and heal feedback.
    virtual void DamageAnime(int value);
    virtual void HealAnime(int value);
    // 16. A random launch velocity within the data's range.
    virtual void SetInitSpeed();
    // 17. Dies once: kill count, states off, effects, children when initKids, back to the pool.
    virtual void OnDeath(bool initKids, bool useVFX);
    // 18. Releases the children of initOnDeath where this enemy stands.
    virtual void InitOnDeath();
    // 19. Ticks and expires the held states (every frame while alive).
    virtual void UpdateEnemyState();
    // 20. One tick of a state.
    virtual void SetStateEffect(const EnemyStateData_SO& data);
    // 21, 22. A state's speed factor on and off.
    virtual void AddStateEffect(const EnemyStateData_SO& data);
    virtual void RemoveStateEffect(const EnemyStateData_SO& data);
    // 23. effectTime in seconds, -1 until removed.
    virtual void AddState(const EnemyStateData_SO* enemyStateData_SO, float effectTime);
    // 24. Every held state with that state's name.
    virtual void RemoveState(const EnemyStateData_SO& enemyState);
    // 25. One held state; removeAll only while every state goes (no weather refresh then).
    virtual void RemoveState(int stateIndex, bool removeAll);
    // 26.
    virtual bool HasState(const std::string& stateName) const;
    // 27.
    virtual void RemoveAllState();
    // 28. Dies without children (the sun towers' waves).
    virtual void KillSelf(bool useVFX);

    // Where the enemy will be after `time` seconds at its current velocity (towers lead their shots).
    Vec2 GetPredictedPosition(float time) const;
    void FlashAnime();
    // The sprite's tint.
    void SetColor(Color color);
    bool IsInvincible() const { return invincibleTime > 0; }
    bool IsDeath() const { return enemyState == EnemyState::Death; }

  protected:
    // 1. When created: name, the "Tower" layer, its own body, sprite and collider, resting scale.
    void awake() override;
    // 2. A new life (the pool activates the object before Init).
    void onEnable() override;
    // 3. Every frame: timers, states, waypoint, spin.
    void update() override;
    // 4. Every physics step.
    void fixedUpdate() override;
    // 11. A lasting contact: push-off, and a body hit when the other side is a tower.
    void onCollisionStay(const Collision2D& collision) override;
    // On-state effects follow their enemy (they are pooled objects, not children).
    void lateUpdate() override;

    // The difficulty's hpRate (1 without a configuration).
    static float CurrentHpRate();
    // Collider radius × the object's x scale.
    float BodyRadius() const;
};

} // namespace hs::game
