// The base of every tower: effective attributes from the kind's data plus increments, the attack cycle
// (search, attack, cool down) with line of sight, volleys and combos, the small animations that show it,
// the tower's side of upgrading and degrading, and (tower_health.cpp) health, death, revival and states.
//
// A kind derives from Tower and overrides what it needs; every operation below has a working default, so a
// kind that only differs in its data is an empty class. Operations are declared in slot order.
//
// Template: a root object carrying the kind's component, its collider and its sprite (the level colour
// tints it), with two child sprites named "IconOutline" (the ring whose scale shows the cooldown) and
// "IconImage" (the kind's glyph). Fields: "towerData", "upgradeList_SO", "enemyState", "stateTime".
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/reflect.h"
#include "engine/physics/layer_mask.h"
#include "engine/routine/routine.h"
#include "game/core/game_types.h"
#include "game/towers/current_tower_state.h"
#include "game/towers/tower_data_so.h"
#include "game/towers/upgrade_data.h"

namespace hs {
class Collider2D;
class GameObject;
class SpriteRenderer;
} // namespace hs

namespace hs::game {

class Enemy;
struct EnemyStateData_SO;
struct TowerStateData_SO;

class Tower : public Component {
  public:
    const char* typeName() const override { return "Tower"; }
    void reflect(Reflector& r) override;

    // ---- fields ----
    Collider2D* collider2D = nullptr;
    SpriteRenderer* spriteRenderer = nullptr;
    AssetRef<TowerData_SO> towerData;
    AssetRef<UpgradeDatas_SO> upgradeList_SO;
    // State the bullets put on the enemies they hit (set on the template; may be none).
    AssetRef<EnemyStateData_SO> enemyState;
    float stateTime = 0;
    int32_t level = 1;
    TowerRepackType reapckType = TowerRepackType::None;
    // Applied upgrades, oldest first; they point into the kind's upgrade list.
    std::vector<const UpgradeData*> historyUpgradeList;
    int32_t maxHealthEncrease = 0;
    int32_t health = 0;
    int32_t totalMoneylCost = 0;
    int32_t totalRocklCost = 0;
    float attackPowerEncrease = 0;
    float attackPowerMulRate = 1;
    float attackTimeDecrease = 0;
    float attackTimeMulRate = 1;
    float attackRangeEncrease = 0;
    int32_t comboCountEncrease = 0;
    float comboTimeDecrease = 0;
    // Set through SetLockTarget, which also remembers the target's id.
    GameObject* lockTarget = nullptr;
    // Seconds to the next attack; may go negative (the overshoot is carried into the next period).
    float attackCooldown = 0;
    int towerLayer = -1;
    int deathTowerLayer = -1;
    LayerMask hillLayerMask;
    int32_t bulletNumberEncrease = 0;
    int32_t bulletIntervalAngleDecrease = 0;
    float bulletSpeedEncrease = 0;
    int32_t penetrationTimesEncrease = 0;
    int32_t bounceTimesEncrease = 0;
    std::vector<TowerSpecialValue> specialValuesEncrease;
    TowerActiveState towerActiveState = TowerActiveState::Cooldown;
    std::vector<CurrentTowerState> currentStateList;
    float invincibleTime = 0;
    float searchTargetDelay = 0.2f;
    GameObject* iconOutline = nullptr;
    GameObject* iconImage = nullptr;
    std::string startSortingLayerId;
    Vec3 startScale = Vec3::one();

    // ---- plain properties ----
    int Level() const { return level; }
    void Level(int value) { level = value; }
    TowerRepackType ReapckType() const { return reapckType; }
    void ReapckType(TowerRepackType value) { reapckType = value; }
    const std::vector<const UpgradeData*>& HistoryUpgradeList() const { return historyUpgradeList; }
    int Health() const { return health; }
    void Health(int value) { health = value; }
    TowerActiveState GetTowerActiveState() const { return towerActiveState; }
    void SetTowerActiveState(TowerActiveState value) { towerActiveState = value; }
    float InvincibleTime() const { return invincibleTime; }
    void InvincibleTime(float value) { invincibleTime = value; }
    float AttackPowerMulRate() const { return attackPowerMulRate; }
    float AttackTimeMulRate() const { return attackTimeMulRate; }
    // The kind's data; a tower whose template names none behaves as an inert kind with empty data.
    const TowerData_SO& Data() const;

    // ---- 1. effective attributes (no clamping anywhere) ----
    virtual int MaxHealth() const;
    virtual int TotalMoneyCost() const { return totalMoneylCost; }
    virtual void TotalMoneyCost(int value) { totalMoneylCost = value; }
    virtual int TotalRockCost() const { return totalRocklCost; }
    virtual void TotalRockCost(int value) { totalRocklCost = value; }
    virtual float AttackPower() const;
    virtual float AttackTime() const;
    virtual float AttackRange() const;
    virtual int ComboCount() const;
    virtual float ComboTime() const;
    virtual int BulletNumber() const;
    virtual int BulletIntervalAngle() const;
    virtual float BulletSpeed() const;
    virtual int PenetrationTimes() const;
    virtual int BounceTimes() const;

    // ---- 3. after the registry built it (pre-placed towers never get it) ----
    // Name popup, sound and effect, and TotalMoneyCost = the truncated price charged.
    virtual void OnBuild();

    // ---- 7. the three active states of the attack cycle ----
    virtual void OnSearchTargetState();
    virtual void OnAttackState();
    virtual void OnCoolDownState();
    // ---- 8. lock the nearest visible target within range (ties go to the later one) ----
    virtual void SearchTarget();
    // ---- 9. true when the line of fire from start to end is blocked (only for knockByHill kinds) ----
    virtual bool CheckHide(Vec2 startPos, Vec2 endPos);
    // ---- 10. the timed attack sequence: ComboCount volleys of BulletNumber shots, ComboTime apart ----
    virtual Routine Attack();
    // ---- 11. fire one bullet of the template along dir (needs a locked target for its flying time) ----
    virtual void Shoot(const TemplateRef& bulletObject, Vec2 dir);
    // ---- 12, 13. the pulse and the attack animation ----
    virtual void ScaleAnime(bool refreshAttackTime);
    virtual void AttackAnime();

    // ---- 14. health (tower_health.cpp) ----
    // The only way health changes: value <= 0 damages, > 0 heals. enemy is the cause, or null.
    virtual void GainHp(int value, TowerDamageType damageType, Enemy* enemy);
    virtual void DamageAnime(int damage, TowerDamageType damageType);
    virtual void DamageAudio();
    virtual void HealAnime(int damage);
    virtual void OnEnterDeath();
    virtual void OnExitDeath();

    // ---- 15, 16 ----
    virtual bool TargetExsit(GameObject* target) const;
    virtual bool IsDeath() const { return health <= 0; }

    // ---- 17, 18. upgrades; the hooks do nothing by default ----
    virtual void TowerUpgrade(const UpgradeData& data, bool useAnime);
    // data is the last entry of the history.
    virtual void TowerDegrade(const UpgradeData& data);
    virtual void OnUpgrade(int newLevel, TowerRepackType repack);
    virtual void OnDegrade(int oldLevel, TowerRepackType repack);

    // ---- 19. revival and states (tower_health.cpp) ----
    virtual void ReviveTower();
    virtual void UpdateTowerState();
    virtual void SetStateEffect(const TowerStateData_SO& currentState);
    virtual void AddStateEffect(const TowerStateData_SO& data);
    virtual void RemoveStateEffect(const TowerStateData_SO& data);
    // effectTime -1 is permanent.
    virtual void AddState(const TowerStateData_SO* towerStateData_SO, float effectTime);
    virtual bool HasState(const std::string& towerStateName) const;
    virtual bool HasState(const TowerStateData_SO* towerStateData_SO) const;
    // Every instance with that name.
    virtual void RemoveState(const TowerStateData_SO* towerState);
    virtual void RemoveState(int stateIndex, bool removeAll);
    virtual void RemoveAllState();

    // ---- 20-23. attributes by enumeration ----
    virtual float GetNormalElementValue(NormalElementType elementType) const;
    virtual float GetSpecialElementValue(SpecialElementType elementType) const;
    virtual void AddSpecialElementValue(SpecialElementType elementType, float value);
    virtual bool HasSpecialElementValue(SpecialElementType elementType) const;

    // ---- not overridable ----
    // The tower sprite's colour, with alpha deathAlpha while dead.
    void SetColor(Color color);
    void UpgradeAnime(const UpgradeData& data);
    bool IsInvincible() const { return invincibleTime > 0; }
    // The level colour of the constants for the current level.
    Color LevelColor() const;
    Vec2 Position2D() const;
    void SetLockTarget(GameObject* target);

  protected:
    // ---- 2. when created; 5. when destroyed; 6. every frame ----
    void awake() override;
    void onDestroy() override;
    void update() override;

    // The frame step of the base, for kinds that add to it.
    void FrameStep();

  private:
    // Runs a change of maximum health or attack time; health and the running cooldown keep their
    // fractions of the new maximum and period (real arithmetic, health truncated).
    template <class F> void Rescaled(F&& change) {
        int h = health;
        int m = MaxHealth();
        float c = attackCooldown;
        float a = AttackTime();
        change();
        if (m != 0)
            health = static_cast<int>(static_cast<float>(h) / static_cast<float>(m) *
                                      static_cast<float>(MaxHealth()));
        if (a != 0) attackCooldown = c / a * AttackTime();
    }
    // Adds (sign 1) or takes away (sign -1) the increments of an upgrade option or a state (and an option's
    // special values): the one list of increments both carry, walked in one place. Callers wrap it in
    // Rescaled.
    template <class Source> void AddIncrements(const Source& source, int sign);
    void ClampCooldownToAttackTime();
    void FadeSprites(float alpha);
    void SetIconSortingLayer(const std::string& layer);
    void StopLookTweens();
    const void* FadeKey() const { return &startScale; }

    uint64_t lockTargetId_ = 0;
    LayerMask attackMask_;
    bool attackMaskResolved_ = false;
};

} // namespace hs::game
