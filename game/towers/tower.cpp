// Tower base: attributes, creation, the attack cycle, animations and upgrade bookkeeping.
#include "game/towers/tower.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/routine/routine_system.h"
#include "engine/tween/tween.h"
#include "game/core/const_manager.h"
#include "game/enemies/enemy_state_data_so.h"
#include "game/map/map_tower_manager.h"
#include "game/services/audio_config.h"
#include "game/services/pool_manager.h"
#include "game/towers/tower_const_config.h"
#include "game/towers/tower_effects.h"
#include "game/towers/tower_seams.h"
#include "game/towers/tower_state_data_so.h"

namespace hs::game {

namespace {

// A tower whose template names no data behaves as an inert kind.
const TowerData_SO kNoTowerData{};

// How far a locked target may drift beyond the range during a cooldown and stay locked.
constexpr float kKeepTargetMargin = 0.568f;
// Normalized and CheckHide both divide by a length, so anything this short counts as zero to keep
// the division away from zero.
constexpr float kTinyLength = 0.00001f;

// A vector too short to have a direction gives the zero vector. Attack passes that on when it has
// no target, and Shoot then starts the bullet with zero velocity.
Vec2 Normalized(Vec2 v) {
    float length = v.length();
    return length <= kTinyLength ? Vec2{} : v / length;
}

// Counter-clockwise in the map plane (y up).
Vec2 Rotated(Vec2 v, float degrees) {
    // The angle comes in degrees while cos and sin take radians. For example, (1, 0) turned by 90
    // degrees becomes (0, 1), apart from rounding.
    float r = degrees * kDeg2Rad;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// The increments that upgrade options and tower states share: a tower member and the same-named member of
// the option or state. Multiplying rates belong to states alone and are not listed.
template <class Source>
constexpr auto kIncrements =
    std::make_tuple(std::pair{&Tower::maxHealthEncrease, &Source::maxHealthEncrease},
                    std::pair{&Tower::attackPowerEncrease, &Source::attackPowerEncrease},
                    std::pair{&Tower::attackTimeDecrease, &Source::attackTimeDecrease},
                    std::pair{&Tower::attackRangeEncrease, &Source::attackRangeEncrease},
                    std::pair{&Tower::comboCountEncrease, &Source::comboCountEncrease},
                    std::pair{&Tower::comboTimeDecrease, &Source::comboTimeDecrease},
                    std::pair{&Tower::bulletNumberEncrease, &Source::bulletNumberEncrease},
                    std::pair{&Tower::bulletIntervalAngleDecrease, &Source::bulletIntervalAngleDecrease},
                    std::pair{&Tower::bulletSpeedEncrease, &Source::bulletSpeedEncrease},
                    std::pair{&Tower::penetrationTimesEncrease, &Source::penetrationTimesEncrease},
                    std::pair{&Tower::bounceTimesEncrease, &Source::bounceTimesEncrease});

} // namespace

// Walks the kIncrements pairs and adds sign times the source's member to the tower's, so applying
// with 1 and undoing with -1 use the same list. A new shared increment needs one more pair there
// and nothing here.
template <class Source> void Tower::AddIncrements(const Source& source, int sign) {
    std::apply([&](auto... field) { ((this->*field.first += sign * (source.*field.second)), ...); },
               kIncrements<Source>);
    // Resolved at compile time: a source type without this member skips the special values instead
    // of failing to compile.
    if constexpr (requires { source.towerSpecialValueEncrease; })
        for (const TowerSpecialValue& v : source.towerSpecialValueEncrease)
            AddSpecialElementValue(v.type, static_cast<float>(sign) * v.value);
}
// The template's body exists only in this file, so each source type used from another file must be
// instantiated here or linking fails.
template void Tower::AddIncrements(const UpgradeData&, int);
template void Tower::AddIncrements(const TowerStateData_SO&, int);

void Tower::reflect(Reflector& r) {
    // A tower without data is inert (Data() is empty); the content check reports kinds that need one.
    r.field("towerData", towerData);
    r.field("upgradeList_SO", upgradeList_SO);
    r.field("enemyState", enemyState);
    r.field("stateTime", stateTime, {.min = 0});
}

const TowerData_SO& Tower::Data() const {
    return towerData ? *towerData : kNoTowerData;
}

// ---- effective attributes ----

int Tower::MaxHealth() const {
    return Data().maxHealth + maxHealthEncrease;
}
// The rate multiplies the sum of base and increments: base 10, increase 5 and rate 1.5 give 22.5.
// The fraction is kept here and dropped only when Shoot hands the value to the bullet.
float Tower::AttackPower() const {
    return (static_cast<float>(Data().attackPower) + attackPowerEncrease) * attackPowerMulRate;
}
// The decrease is subtracted before the rate applies, so 2 s with a decrease of 0.5 and a rate of
// 0.8 gives 1.2 s.
float Tower::AttackTime() const {
    return (Data().attackTime - attackTimeDecrease) * attackTimeMulRate;
}
float Tower::AttackRange() const {
    return Data().attackRange + attackRangeEncrease;
}
int Tower::ComboCount() const {
    return Data().comboCount + comboCountEncrease;
}
float Tower::ComboTime() const {
    return Data().comboTime - comboTimeDecrease;
}
int Tower::BulletNumber() const {
    return Data().bulletNumber + bulletNumberEncrease;
}
int Tower::BulletIntervalAngle() const {
    return Data().bulletIntervalAngle - bulletIntervalAngleDecrease;
}
float Tower::BulletSpeed() const {
    return Data().bulletSpeed + bulletSpeedEncrease;
}
int Tower::PenetrationTimes() const {
    return Data().penetrationTimes + penetrationTimesEncrease;
}
int Tower::BounceTimes() const {
    return Data().bounceTimes + bounceTimesEncrease;
}

// Goes through the virtual getters, so a kind that overrides an attribute is reported with its own
// value. Whole-number attributes are widened to float, and a value outside the enumeration gives
// 0.
float Tower::GetNormalElementValue(NormalElementType elementType) const {
    switch (elementType) {
    case NormalElementType::MaxHealth:
        return static_cast<float>(MaxHealth());
    case NormalElementType::AttackPower:
        return AttackPower();
    case NormalElementType::AttackTime:
        return AttackTime();
    case NormalElementType::AttackRange:
        return AttackRange();
    case NormalElementType::ComboCount:
        return static_cast<float>(ComboCount());
    case NormalElementType::ComboTime:
        return ComboTime();
    case NormalElementType::BulletNumber:
        return static_cast<float>(BulletNumber());
    case NormalElementType::BulletIntervalAngle:
        return static_cast<float>(BulletIntervalAngle());
    case NormalElementType::BulletSpeed:
        return BulletSpeed();
    case NormalElementType::PenetrationTimes:
        return static_cast<float>(PenetrationTimes());
    case NormalElementType::BounceTimes:
        return static_cast<float>(BounceTimes());
    }
    return 0;
}

// The list holds only what was added on top of the kind's data, so the base is added here. A type
// that is not in the list gives 0.
float Tower::GetSpecialElementValue(SpecialElementType elementType) const {
    for (const TowerSpecialValue& v : specialValuesEncrease)
        if (v.type == elementType) return v.value + Data().GetSpecialElementValueData(elementType);
    return 0;
}

// Changes an existing entry only. The list is filled in awake from the kind's data, so an
// increment for a special attribute the kind does not have is dropped, and an upgrade cannot
// introduce a new one.
void Tower::AddSpecialElementValue(SpecialElementType elementType, float value) {
    for (TowerSpecialValue& v : specialValuesEncrease)
        if (v.type == elementType) {
            v.value += value;
            return;
        }
}

bool Tower::HasSpecialElementValue(SpecialElementType elementType) const {
    return std::any_of(specialValuesEncrease.begin(), specialValuesEncrease.end(),
                       [&](const TowerSpecialValue& v) { return v.type == elementType; });
}

Color Tower::LevelColor() const {
    return TowerConstConfig::Current().LevelColor(level);
}

Vec2 Tower::Position2D() const {
    return transform().position2D();
}

// While the tower is dead, the alpha passed in is replaced, so recolouring it cannot make it look
// alive. The state must therefore be set before the colour.
void Tower::SetColor(Color color) {
    if (!spriteRenderer) return;
    if (towerActiveState == TowerActiveState::Death) color.a = TowerConstConfig::Current().deathAlpha;
    spriteRenderer->setColor(color);
}

// ---- life ----

void Tower::awake() {
    collider2D = gameObject().getComponent<Collider2D>();
    spriteRenderer = gameObject().getComponent<SpriteRenderer>();
    towerLayer = LayerMask::nameToLayer("Tower");
    deathTowerLayer = LayerMask::nameToLayer("DeathTower");
    // CheckHide casts its ray against this mask, so both of these layers block the line of fire.
    hillLayerMask = LayerMask::ofLayer(LayerMask::nameToLayer("Hill")) |
                    LayerMask::ofLayer(LayerMask::nameToLayer("Border"));
    if (Transform* t = transform().find("IconOutline")) iconOutline = &t->gameObject();
    if (Transform* t = transform().find("IconImage")) iconImage = &t->gameObject();

    level = 1;
    towerActiveState = TowerActiveState::Cooldown;
    health = Data().maxHealth;
    // The first attack waits one full period, because the state starts as Cooldown.
    attackCooldown = AttackTime();
    // Starts at zero; OnBuild later puts in the price charged, so a tower that never gets OnBuild
    // counts only its upgrades.
    TotalMoneyCost(0);

    // One zero entry is made for each special attribute of the kind. These entries decide which
    // types AddSpecialElementValue accepts, and the base values stay in the data.
    specialValuesEncrease.clear();
    for (const TowerSpecialValue& v : Data().specialValues)
        specialValuesEncrease.push_back({v.type, 0});

    SetColor(LevelColor());
    // The ring's scale on the template is the rest scale, and the pulse animations use it for the
    // ring and for the tower's root alike. Without a ring it stays at one.
    if (iconOutline) {
        startScale = iconOutline->transform().localScale();
        if (auto* sprite = iconOutline->getComponent<SpriteRenderer>())
            startSortingLayerId = sprite->sortingLayer();
    }

    // Start states are permanent (-1). They come after health, cooldown and the special entries
    // are set, since Rescaled reads the first two and special increments need the last.
    for (const auto& state : Data().startState)
        AddState(state.get(), -1);
    RefreshTowerState(*this);
}

void Tower::onDestroy() {
    RemoveAllState();
    // Whatever destroyed it, the registry must not keep a freed tower.
    if (auto* registry = MapTowerManager::Instance()) registry->Forget(this);
}

void Tower::update() {
    FrameStep();
}

// The states are tested one after another, not as alternatives, so a single frame can go from a
// finished cooldown through the search to the attack. Reordering them would add frames of delay. A
// dead tower matches none of them and its states and invincibility stand still.
void Tower::FrameStep() {
    if (towerActiveState != TowerActiveState::Death) {
        if (invincibleTime > 0) invincibleTime -= world().time().deltaTime();
        UpdateTowerState();
    }
    // Comes after the state update, so a kind that cannot attack still has its timed states and
    // invincibility run down.
    if (!Data().canAttack) return;
    if (towerActiveState == TowerActiveState::Cooldown) OnCoolDownState();
    if (towerActiveState == TowerActiveState::SearchTarget) OnSearchTargetState();
    if (towerActiveState == TowerActiveState::Attack) OnAttackState();
}

void Tower::OnBuild() {
    tower_fx::NeonText(transform().position(), &transform(), LocalizedTerm(Data().towerNameKey), level);
    tower_fx::Sound(&AudioConfig::UIClickTower);
    if (auto* fx = tower_fx::Effects()) tower_fx::Play(fx->towerBuild, transform().position());
    // Replaces the zero from awake and drops the fraction: a rate of 0.9 on a build cost of 55
    // records 49.
    TotalMoneyCost(static_cast<int>(tower_fx::MoneyCostRate() * static_cast<float>(Data().buildCost)));
    ScaleAnime(false);
}

// ---- attack cycle ----

void Tower::OnSearchTargetState() {
    if (searchTargetDelay > 0) searchTargetDelay -= world().time().deltaTime();
    if (!(searchTargetDelay > 0)) {
        // Adding the interval instead of assigning it carries the overshoot over: 0.01 s left and
        // a frame of 0.016 s leave -0.006, so the next search is due in 0.044 s. At most one
        // search runs per frame.
        searchTargetDelay += 0.05f;
        SearchTarget();
    }
}

void Tower::SearchTarget() {
    // The old target is dropped first, so a search that finds nothing leaves no lock and the tower
    // stays in the search state.
    SetLockTarget(nullptr);
    auto* physics = world().getSystem<PhysicsWorld>();
    if (!physics) return;
    // Resolved once: the layer names do not change, and an unknown one is reported only the first time.
    if (!attackMaskResolved_) {
        attackMask_ = LayerMask::get(physics->layers(), Data().attackLayer);
        attackMaskResolved_ = true;
    }
    std::vector<Collider2D*> found;
    Vec2 position = Position2D();
    physics->overlapCircle(position, AttackRange(), attackMask_, found);
    // The physics query tests collider shapes, so it can return an enemy whose position lies
    // outside the range. The margin still admits it: with a range of 3, positions up to 3.568 away
    // qualify.
    float best = AttackRange() + kKeepTargetMargin;
    for (Collider2D* collider : found) {
        GameObject* enemy = EnemyOfCollider(*collider);
        if (!enemy) continue;
        float d = Vec2::distance(position, collider->transform().position2D());
        // The line of fire is tested to where the enemy is expected after the bullet's flight
        // time, distance over speed, because that is the point Attack aims at.
        if (CheckHide(position, GetPredictedPosition(*enemy, d / BulletSpeed()))) continue;
        if (d <= best) {
            SetLockTarget(enemy);
            best = d;
        }
    }
    if (lockTarget && TargetExsit(lockTarget)) towerActiveState = TowerActiveState::Attack;
}

// The ray needs a unit direction, so the length is checked before dividing. Without physics, or
// with both points together, the line counts as clear.
bool Tower::CheckHide(Vec2 startPos, Vec2 endPos) {
    if (!Data().knockByHill) return false;
    auto* physics = world().getSystem<PhysicsWorld>();
    if (!physics) return false;
    Vec2 delta = endPos - startPos;
    float distance = delta.length();
    if (distance <= kTinyLength) return false;
    return physics->raycast(startPos, delta / distance, distance, hillLayerMask).has_value();
}

// The id check guards only the locked target, and it must come before the pointer is dereferenced.
// For any other object the caller has to pass a live pointer.
bool Tower::TargetExsit(GameObject* target) const {
    if (!target) return false;
    // The locked target is found again by its id, so one freed with its scene is never touched.
    if (target == lockTarget && world().findById(lockTargetId_) != target) return false;
    return !target->isDestroyed() && target->activeInHierarchy();
}

// The id is stored along with the pointer because TargetExsit compares the two. Writing lockTarget
// directly would leave an old id behind, and the new target would count as gone.
void Tower::SetLockTarget(GameObject* target) {
    lockTarget = target;
    lockTargetId_ = target ? target->id() : 0;
}

void Tower::OnAttackState() {
    if (!Data().needTarget || TargetExsit(lockTarget)) {
        startRoutine(*this, Attack());
        // Added to the remainder, not assigned, so a late frame does not slow the rate of fire:
        // -0.02 plus a period of 1 s leaves 0.98 s. The cooldown runs alongside the attack routine
        // and does not wait for its combo to end.
        attackCooldown += AttackTime();
        towerActiveState = TowerActiveState::Cooldown;
    } else {
        // The search step of this frame has already passed, so the search starts on the next
        // frame.
        towerActiveState = TowerActiveState::SearchTarget;
    }
}

void Tower::OnCoolDownState() {
    attackCooldown -= world().time().deltaTime();
    // When attacks are shorter than frames the deficit grows; keep it bounded.
    if (attackCooldown < -3 * AttackTime()) attackCooldown = -AttackTime();
    if (attackCooldown > 0) return;
    if (!Data().needTarget) {
        towerActiveState = TowerActiveState::Attack;
        return;
    }
    if (TargetExsit(lockTarget)) {
        Vec2 position = Position2D();
        float d = Vec2::distance(position, lockTarget->transform().position2D());
        // The lock is kept only while the target is near enough, in clear sight and the kind does
        // not ask for a new target each time. Keeping it skips the search and its delay.
        if (d <= AttackRange() + kKeepTargetMargin && !Data().resetTargetAfterAttack &&
            !CheckHide(position, GetPredictedPosition(*lockTarget, d / BulletSpeed()))) {
            towerActiveState = TowerActiveState::Attack;
            return;
        }
    }
    towerActiveState = TowerActiveState::SearchTarget;
}

Routine Tower::Attack() {
    // The aim is taken once, so later volleys of a combo keep the first direction even if the
    // enemy has moved on. The number of bullets and their angle are read again for each volley.
    Vec2 direction{};
    if (Data().needTarget && TargetExsit(lockTarget)) {
        Vec2 position = Position2D();
        float d = Vec2::distance(position, lockTarget->transform().position2D());
        direction = Normalized(GetPredictedPosition(*lockTarget, d / BulletSpeed()) - position);
    }
    // A negative combo count is treated as none rather than as an endless attack.
    for (int t = ComboCount(); t > 0; --t) {
        int number = BulletNumber();
        int interval = BulletIntervalAngle();
        for (int i = 0; i < number; ++i) {
            // Spreads the volley evenly around the aim. Three bullets at interval 10 go to -10, 0
            // and 10 degrees. Four would start at -20, -10, 0 and 10, and the half step below
            // moves them to -15, -5, 5 and 15.
            int angle = interval * (i - number / 2);
            if (number % 2 == 0) angle += interval / 2;
            Shoot(Data().bulletObject, Rotated(direction, static_cast<float>(angle)));
        }
        AttackAnime();
        co_await waitForSeconds(ComboTime());
    }
}

void Tower::Shoot(const TemplateRef& bulletObject, Vec2 dir) {
    auto* pool = PoolManager::Instance();
    // With no pool or no bullet template the shot is skipped quietly, while the attack cycle and
    // its animation go on.
    if (!pool || bulletObject.empty()) return;
    GameObject* bullet = pool->GetObject(bulletObject);
    if (!bullet) return;
    dir = Normalized(dir);
    Vec2 position = Position2D();
    float speed = BulletSpeed();
    // Without a target the bullet is given the time to cross the range.
    float flyingTime = speed > 0 ? AttackRange() / speed : 0;
    if (TargetExsit(lockTarget) && speed > 0) {
        // The distance now gives the lead time, and the flying time is then measured to the
        // predicted point. At speed 12 an enemy 6 away is predicted 0.5 s ahead; if that point is
        // 9 away, the bullet gets 0.75 s. The direction stays as the caller gave it.
        float d = Vec2::distance(position, lockTarget->transform().position2D());
        Vec2 p = GetPredictedPosition(*lockTarget, d / speed);
        flyingTime = Vec2::distance(position, p) / speed;
    }
    InitBullet(*bullet, this, transform().position(), dir * speed, static_cast<int>(AttackPower()),
               PenetrationTimes(), BounceTimes(), flyingTime, enemyState.get(), stateTime);
}

// ---- animations ----

void Tower::ScaleAnime(bool refreshAttackTime) {
    const TowerConstConfig& k = TowerConstConfig::Current();
    if (refreshAttackTime && iconOutline) {
        Transform& outline = iconOutline->transform();
        // The running tween is stopped first, as two tweens on one scale would overwrite each
        // other.
        killTweensOf(&outline);
        outline.setLocalScale(startScale + k.scaleDelta);
        tweenLocalScale(outline, startScale, AttackTime()).setEase(k.scaleEase);
    }
    killTweensOf(&transform());
    // A pulse cut short leaves the scale somewhere in between, so it is put back before the next
    // one; otherwise repeated pulses would drift from the rest scale.
    transform().setLocalScale(startScale);
    tweenLocalScale(transform(), startScale + k.scaleDelta, k.scaleDuration)
        .setEase(k.scaleEase)
        .from()
        .setRealtime();
}

void Tower::AttackAnime() {
    const TowerConstConfig& k = TowerConstConfig::Current();
    killTweensOf(&transform());
    transform().setLocalScale(startScale);
    if (auto* fx = tower_fx::Effects()) tower_fx::Play(fx->towerAttack, transform().position());
    tweenLocalScale(transform(), startScale + k.scaleDelta, k.scaleDuration).setEase(k.scaleEase).from();
    if (iconOutline) {
        Transform& outline = iconOutline->transform();
        killTweensOf(&outline);
        outline.setLocalScale(startScale + k.scaleDelta);
        // The ring shrinks over one attack period, so its size shows how much of the cooldown is
        // left. A later change of attack time does not alter a tween already running.
        tweenLocalScale(outline, startScale, AttackTime()).setEase(k.scaleEase);
    }
}

void Tower::UpgradeAnime(const UpgradeData& data) {
    ScaleAnime(false);
    tower_fx::NeonText(transform().position(), &transform(), data.CreateNameString(), level);
    tower_fx::Sound(&AudioConfig::towerUpgrade);
    if (auto* fx = tower_fx::Effects()) tower_fx::Play(fx->towerUpgrade, transform().position());
}

// ---- upgrades ----

void Tower::ClampCooldownToAttackTime() {
    if (towerActiveState == TowerActiveState::Cooldown && attackCooldown > AttackTime())
        attackCooldown = AttackTime();
}

void Tower::TowerUpgrade(const UpgradeData& data, bool useAnime) {
    ++level;
    // TowerDegrade subtracts the same two expressions, so a change to either cost must be made in
    // both places.
    TotalMoneyCost(TotalMoneyCost() + ConstManager::GetUpgradeCost(Data().buildCost, data.upgradeCostRate));
    TotalRockCost(TotalRockCost() +
                  static_cast<int>(tower_fx::RockCostRate() * static_cast<float>(data.upgradeCostRock)));
    // Stores the address, not a copy, so data must outlive the tower's history; a temporary would
    // leave a dangling entry.
    historyUpgradeList.push_back(&data);
    // Rescaled keeps proportions: 50 of 100 health with 20 more maximum becomes 60 of 120, and 1 s
    // left of a 2 s period becomes 0.75 s of a 1.5 s one.
    Rescaled([&] { AddIncrements(data, 1); });
    reapckType = data.repackType;
    ClampCooldownToAttackTime();
    SetColor(LevelColor());
    if (useAnime) UpgradeAnime(data);
    // Called last, so an override sees the new level, branch and attributes in place.
    OnUpgrade(level, reapckType);
}

void Tower::TowerDegrade(const UpgradeData& data) {
    // Called before anything is undone, the mirror of TowerUpgrade, so an override still sees the
    // old level, branch and increments.
    OnDegrade(level, reapckType);
    --level;
    TotalMoneyCost(TotalMoneyCost() - ConstManager::GetUpgradeCost(Data().buildCost, data.upgradeCostRate));
    TotalRockCost(TotalRockCost() -
                  static_cast<int>(tower_fx::RockCostRate() * static_cast<float>(data.upgradeCostRock)));
    // Searches from the newest entry by address, so if the same option was taken twice only its
    // latest use is removed. This must come before the branch is read from the last entry below.
    for (size_t i = historyUpgradeList.size(); i-- > 0;)
        if (historyUpgradeList[i] == &data) {
            historyUpgradeList.erase(historyUpgradeList.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    Rescaled([&] { AddIncrements(data, -1); });
    // The branch goes back to the one the tower had before this upgrade, the one its previous upgrade left
    // (none before any): degrading the upgrade that chose a branch clears it at whatever level it branched.
    reapckType = historyUpgradeList.empty() ? TowerRepackType::None : historyUpgradeList.back()->repackType;
    SetColor(LevelColor());
    ScaleAnime(false);
    ClampCooldownToAttackTime();
    tower_fx::Sound(&AudioConfig::towerDegrade);
    if (auto* fx = tower_fx::Effects()) tower_fx::Play(fx->towerUpgrade, transform().position());
}

void Tower::OnUpgrade(int, TowerRepackType) {}
void Tower::OnDegrade(int, TowerRepackType) {}

} // namespace hs::game
