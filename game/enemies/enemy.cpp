// The shared enemy behaviour: activation, health, placement, steering, waypoints, contacts, damage, death.
#include "game/enemies/enemy.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "game/core/const_manager.h"
#include "game/core/level_event_hander.h"
#include "game/enemies/enemy_const_config.h"
#include "game/enemies/enemy_math.h"
#include "game/level/damage_source.h"
#include "game/level/level_buff_manager.h"
#include "game/level/level_data_manager.h"
#include "game/progress/game_data_manager.h"
#include "game/services/audio_manager.h"
#include "game/services/pool_manager.h"
#include "game/services/popup_text_manager.h"
#include "game/services/vfx_manager.h"
#include "game/towers/tower.h"

namespace hs::game {

namespace {

// Runs an enemy through its repeated lives in the pool. awake finds the components once, onEnable
// resets what a new life needs, and Init then sets place, health, route and first waypoint. From
// there update runs timers, states and the waypoint test, fixedUpdate steers by changing the
// body's velocity, and contacts push the body off and hit towers. Damage enters through GainHp,
// which calls OnDeath at zero health, while KillSelf goes there directly; OnDeath hands the object
// back. enemyState ties these together: steering needs Moving, and Death stops updates, contacts
// and a second death.
int TruncToInt(double v) {
    // Written as a negated comparison so that NaN, which fails every ordering test, lands in this
    // branch together with the values that are too small.
    if (!(v > static_cast<double>(std::numeric_limits<int>::min())))
        return v != v ? 0 : std::numeric_limits<int>::min();
    if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(v);
}

void PlayEnemySound(bool death) {
    auto* audio = AudioManager::Instance();
    if (!audio || !audio->audioData) return;
    audio->PlaySoundEffect(AudioType::SE,
                           death ? audio->audioData->enemyDeath : audio->audioData->enemyDamage);
}

} // namespace

// ---- slots 1 to 4 ----

void Enemy::awake() {
    std::string name = gameObject().name();
    // Loops because a copy made from a copy can carry the suffix more than once; 7 is the length
    // of "(Clone)".
    for (size_t at = name.find("(Clone)"); at != std::string::npos; at = name.find("(Clone)"))
        name.erase(at, 7);
    gameObject().setName(name);
    towerLayer = LayerMask::nameToLayer("Tower");
    rigidbody2D = gameObject().getComponent<Rigidbody2D>();
    spriteRenderer = gameObject().getComponentInChildren<SpriteRenderer>(true);
    circleCollider2D = gameObject().getComponent<CircleCollider2D>();
    // Taken before any scale tween has run. DamageAnime returns to this value, so it must be the
    // resting scale and not one caught in mid-animation.
    startScale = transform().localScale();
}

void Enemy::onEnable() {
    if (towerLayer < 0) towerLayer = LayerMask::nameToLayer("Tower");
    enemyState = EnemyState::Moving;
    isReturnedToPool = false;
    // For the first 0.2 seconds of a life GainHp ignores hits; healing still works.
    invincibleTime = 0.2f;
    // A new life: the old states go without their remove effects (the multiplier is set afresh below).
    currentStateList.clear();
    // The random base has to be set before the buffs and start states below, because their speed
    // factors are multiplied onto it and a later assignment would wipe them out.
    speedMulRate = world().random().range(0.9f, 1.1f);
    if (auto* buffs = LevelBuffManager::Instance()) buffs->RefreshEnemyState(this);
    if (const EnemyData_SO* data = Data()) {
        for (auto& state : data->startStates)
            AddState(state.get(), -1);
        if (data->randomStartRotate)
            transform().setRotation(transform().rotation() + world().random().range(0.0f, 360.0f));
    }
}

void Enemy::update() {
    float dt = world().time().deltaTime();
    if (attackCooldown > 0) attackCooldown -= dt;
    if (invincibleTime > 0) invincibleTime -= dt;
    if (IsDeath()) return;
    // A state tick can kill the enemy or change enemyState, which is why the state is tested again
    // right after this call.
    UpdateEnemyState();
    if (enemyState != EnemyState::Moving) return;
    CheckPathPoint(false);
    AutoRotate();
}

void Enemy::fixedUpdate() {
    if (enemyState == EnemyState::Moving) OnMoving();
}

void Enemy::lateUpdate() {
    Vec3 at = transform().position();
    for (auto& held : currentStateList)
        if (held.onStateVFXObject && held.onStateVFXObject->activeInHierarchy())
            held.onStateVFXObject->transform().setPosition(at);
}

// ---- properties ----

Vec3 Enemy::targetDirection() const {
    return targetPosition - transform().position();
}

float Enemy::MaxSpeed() const {
    return (Data() ? Data()->maxSpeed : 0) * speedMulRate;
}

float Enemy::BodyRadius() const {
    float radius = circleCollider2D ? circleCollider2D->radius() : 0;
    return radius * transform().localScale().x;
}

float Enemy::CurrentHpRate() {
    const GameConstConfig* config = ConstManager::GameConfig();
    auto* progress = GameDataManager::Instance();
    if (!config || !progress) return 1;
    const DifficultyConfig* difficulty = config->GetDifficultyConfig(progress->levelDifficulty);
    return difficulty ? difficulty->hpRate : 1;
}

// ---- 5 to 10 ----

void Enemy::UseStrengthMulRate(float startStrenghtMulRate) {
    // The product is truncated after each factor, not once at the end. Base 5 at rate 1.5 gives 7,
    // and an hpRate of 1.5 then gives 10, where a single truncation of 11.25 would give 11.
    int base = Data() ? Data()->baseMaxHealth : 0;
    maxHealth = TruncToInt(static_cast<float>(base) * startStrenghtMulRate);
    maxHealth = TruncToInt(CurrentHpRate() * static_cast<float>(maxHealth));
    health = maxHealth;
}

void Enemy::Init(Vec3 position, float startStrenghtMulRate, SharedTargetList route, int count,
                 bool useInitSpeed, bool useInitAnime) {
    transform().setPosition(position);
    // The body is moved along with the transform so that both agree on the new place before the
    // next physics step.
    if (rigidbody2D) rigidbody2D->setPosition(position.xy());
    UseStrengthMulRate(startStrenghtMulRate);
    SetColor(EnemyConstConfig::Current().EnemyColor());
    targetList = std::move(route);
    // One less than asked for, because GetNextPos at the end of Init adds one: a count of 0
    // becomes -1 here and then selects waypoint 0.
    currentCount = count - 1;
    if (useInitSpeed) {
        initSpeed = true;
        SetInitSpeed();
    }
    // Grows from nothing to the current scale. BodyRadius follows the scale, so the waypoint test
    // also starts with a radius near zero.
    if (useInitAnime) tweenLocalScale(transform(), Vec3{0, 0, 0}, 0.5f).setEase(Ease::OutCubic).from();
    GetNextPos();
}

// The usual test asks whether the body covers the chosen point. The bounced one is wider and
// accepts a touch of the waypoint's whole circle, so enemies jostling around a waypoint can still
// move on. With a body radius of 0.5 and a radio of 2, a bounce 2.4 from the centre counts as
// reached.
void Enemy::CheckPathPoint(bool bounced) {
    float rho = BodyRadius();
    Vec3 here = transform().position();
    bool reached = false;
    if (!bounced) {
        reached = Length(targetPosition - here) <= rho;
    } else {
        // The index is -1 after Init with count 0 and an empty route, so both ends are checked
        // before it is used.
        if (!targetList || currentCount < 0 || currentCount >= static_cast<int>(targetList->size())) return;
        const TargetPosition* waypoint = (*targetList)[static_cast<size_t>(currentCount)];
        if (!waypoint) return;
        reached = Length(waypoint->transform().position() - here) <= waypoint->radio + rho;
    }
    if (reached) GetNextPos();
}

void Enemy::AutoRotate() {
    const EnemyData_SO* data = Data();
    if (data && data->autoRotate)
        transform().setRotation(transform().rotation() + data->autoRotateSpeed * world().time().deltaTime());
}

void Enemy::OnMoving() {
    const EnemyData_SO* data = Data();
    if (!rigidbody2D || !data) return;
    float dt = world().time().deltaTime();
    Vec2 v = rigidbody2D->velocity();
    // While the launch speed lasts there is no steering, only braking along the current direction.
    // The limit is the data's maxSpeed, without speedMulRate. A launch at 6 with maxSpeed 2 and
    // acceleration 4 brakes for about one second.
    if (initSpeed && v.length() > data->maxSpeed) {
        rigidbody2D->setVelocity(v - Unit(v) * (data->acceleration * dt));
        return;
    }
    initSpeed = false;
    Vec3 u = Unit(targetDirection());
    // Acceleration towards the target comes first, then the cap, then a turn of the direction by a
    // share of rotateSpeed × dt. The turn leaves the capped speed as it is. With rotateSpeed 5 and
    // a step of 0.02 s the share is 0.1.
    v += u.xy() * (data->acceleration * dt);
    float speed = std::min(v.length(), MaxSpeed());
    v = Unit(v) * speed;
    Vec3 w = SlerpDirection(Vec3(Unit(v), 0), u, clamp01(data->rotateSpeed * dt));
    rigidbody2D->setVelocity(w.xy() * v.length());
}

void Enemy::GetNextPos() {
    int next = currentCount + 1;
    int count = targetList ? static_cast<int>(targetList->size()) : 0;
    // At the end of the route the index and target stay, so the enemy keeps steering to the last
    // point.
    if (next < 0 || next >= count) return; // an empty route leaves the index below 0
    currentCount = next;
    if (const TargetPosition* waypoint = (*targetList)[static_cast<size_t>(next)])
        targetPosition = waypoint->GetPos();
}

// ---- 11, 12: contacts ----

void Enemy::onCollisionStay(const Collision2D& collision) {
    if (IsDeath()) return;
    OnBounce(collision);
    // Death is tested again because OnBounce can be overridden and may end this life. The push-off
    // happens on every contact step, while the cooldown limits only the hit on the tower.
    if (IsDeath() || attackCooldown > 0 || !collision.otherCollider) return;
    GameObject& other = collision.gameObject();
    if (other.layer() != towerLayer || towerLayer < 0) return;
    Tower* tower = other.getComponentInParent<Tower>();
    if (!tower) return;
    tower->GainHp(-(Data() ? Data()->attackPower : 0), TowerDamageType::EnemyBody, this);
    attackCooldown = Data() ? Data()->attackTime : 0;
}

void Enemy::OnBounce(const Collision2D& collision) {
    // Any contact ends the launch phase, so the next steering step caps the speed again, including
    // the push added below.
    initSpeed = false;
    Vec2 here = transform().position2D();
    Vec2 sum;
    // Adds up the offsets from the centre to each contact, which gives the mean direction of the
    // touch: offsets (1, 0.5) and (1, -0.5) sum to (2, 0), or (1, 0) as a unit vector. The second
    // bound keeps the index inside the stored points.
    for (int i = 0; i < collision.contactCount && i < Collision2D::kMaxPoints; ++i)
        sum += collision.contacts[i].point - here;
    Vec2 push = BounceDirection(Unit(sum));
    if (rigidbody2D)
        rigidbody2D->setVelocity(rigidbody2D->velocity() + push * (Data() ? Data()->bounceSpeed : 0));
    CheckPathPoint(true);
}

// ---- 13 to 18: health, feedback, death ----

void Enemy::GainHp(int value, bool canInit, bool /*byState*/) {
    // Zero counts as a hit: it is stopped by invincibility and shows the feedback, but raises no
    // damage event.
    if (value <= 0) {
        if (IsInvincible()) return;
        if (auto* vfx = VFXManager::Instance(); vfx && Data())
            vfx->InitEnemyDamageVFX(Data()->enemyBodyType, transform().position(), {1, 0},
                                    transform().localScale().x);
        DamageAnime(value);
    } else {
        HealAnime(value);
    }
    int before = health;
    // Added in 64 bits so that extreme values cannot overflow before the clamp. With health 30 and
    // a value of -50 the result is 0, and the event reports the 30 really lost, not 50.
    int64_t next = static_cast<int64_t>(health) + value;
    health = static_cast<int>(std::clamp<int64_t>(next, 0, std::max(maxHealth, 0)));
    if (health < before) LevelEventHander::CallEnemyDamageEvent(DamageSource::Current(), before - health);
    if (health == 0) OnDeath(canInit, true);
}

void Enemy::DamageAnime(int value) {
    const EnemyConstConfig& config = EnemyConstConfig::Current();
    // A hit during an earlier squash or the spawn growth must first restore the resting scale,
    // since the new tween ends at the scale it finds here. With the default delta a scale of 1
    // jumps to 0.875 and eases back to 1.
    killTweensOf(&transform());
    transform().setLocalScale(startScale);
    tweenLocalScale(transform(), startScale + config.scaleDelta, config.scaleDuration)
        .setEase(config.scaleEase)
        .from();
    if (auto* popup = PopupTextManager::Instance())
        popup->CreateEnemyDamagePopup(transform().position(), -value);
    PlayEnemySound(false);
    FlashAnime();
}

void Enemy::HealAnime(int value) {
    if (auto* popup = PopupTextManager::Instance())
        popup->CreateTowerHealPopup(transform().position(), value);
    FlashAnime();
}

void Enemy::SetInitSpeed() {
    const EnemyData_SO* data = Data();
    if (!data || !rigidbody2D) return;
    float speed = world().random().range(data->minInitSpeed, data->maxInitSpeed);
    float angle = world().random().range(0.0f, 2 * kPi);
    rigidbody2D->setVelocity(Vec2{std::cos(angle), std::sin(angle)} * speed);
}

void Enemy::OnDeath(bool initKids, bool useVFX) {
    if (IsDeath()) return;
    // Set before the events and effects below, so that anything they trigger which leads back here
    // returns at the check above.
    enemyState = EnemyState::Death;
    if (auto* level = LevelDataManager::Instance()) level->AddEnemyKill();
    LevelEventHander::CallEnemyKillEvent(DamageSource::Current());
    RemoveAllState();
    PlayEnemySound(true);
    if (useVFX) {
        if (auto* vfx = VFXManager::Instance(); vfx && Data())
            vfx->InitEnemyDeathVFX(Data()->enemyBodyType, transform().position(), {1, 0},
                                   transform().localScale().x);
    }
    // Children come before the return to the pool: they need this enemy's position, route and
    // index, and a child of the same template could otherwise be handed this very object.
    if (initKids) InitOnDeath();
    // Keeps the same object from being pushed twice, which would let the pool hand it out to two
    // users.
    if (!isReturnedToPool) {
        if (auto* pool = PoolManager::Instance())
            pool->PushObject(&gameObject());
        else
            gameObject().setActive(false);
    }
    isReturnedToPool = true;
}

void Enemy::InitOnDeath() {
    const EnemyData_SO* data = Data();
    auto* pool = PoolManager::Instance();
    if (!data || !pool) return;
    Vec3 here = transform().position();
    for (const auto& entry : data->initOnDeath) {
        for (int i = 0; i < entry.iniNumber; ++i) {
            GameObject* child = pool->GetObject(entry.initTemplate);
            Enemy* enemy = child ? child->getComponent<Enemy>() : nullptr;
            if (!enemy) {
                if (child) pool->PushObject(child);
                continue;
            }
            // Passing currentCount sends the child to the waypoint this enemy was approaching,
            // with a freshly picked point of it. It starts with a random launch and without the
            // growth animation.
            enemy->Init(here, strengthMulRate, targetList, currentCount, true, false);
        }
    }
}

// Bypasses GainHp, so invincibility does not prevent it and no damage event is raised. The popup
// shows the health that was left.
void Enemy::KillSelf(bool useVFX) {
    if (useVFX) {
        if (auto* popup = PopupTextManager::Instance())
            popup->CreateEnemyDamagePopup(transform().position(), health);
    }
    OnDeath(false, useVFX);
}

// ---- the rest ----

Vec2 Enemy::GetPredictedPosition(float time) const {
    Vec2 here = transform().position2D();
    Vec2 v = rigidbody2D ? rigidbody2D->velocity() : Vec2{};
    return here + v * time;
}

void Enemy::SetColor(Color color) {
    if (spriteRenderer) spriteRenderer->setColor(color);
}

void Enemy::FlashAnime() {
    const EnemyConstConfig& config = EnemyConstConfig::Current();
    Color base = config.EnemyColor();
    SetColor(base);
    SpriteRenderer* sprite = spriteRenderer;
    if (!sprite) return;
    // An earlier flash is stopped so that two tweens never drive the same colour. The new one runs
    // to the peak and back, two loops of flashDuration, 0.2 s in all by default, and then sets the
    // base colour exactly.
    killTweensOf(sprite);
    float b = config.brightnessOffset;
    Color peak{base.r + b, base.g + b, base.b + b, base.a + 1};
    tweenColor(
        sprite, [sprite] { return sprite->color(); }, [sprite](Color c) { sprite->setColor(c); }, peak,
        config.flashDuration)
        .setLoops(2, LoopType::Yoyo)
        .setEase(config.flashEase)
        .onComplete([sprite, base] { sprite->setColor(base); });
}

} // namespace hs::game
