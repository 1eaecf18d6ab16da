// What every boss shares: it heads for the middle part of each waypoint and is never pushed off by what it
// touches; it carries a health bar of its own (a "HealthBar" child of its template, kept level above it
// while the body spins). SkillBoss adds the skill timer of the bosses that use a skill.
//
// A boss announces itself when it comes out (flash, shake, sound).
//
// Look of every boss template: about twice a Large's size, a stronger glow, a ring child ("Ring") around
// the body and the health bar above it.
#pragma once

#include "engine/routine/routine.h"
#include "game/enemies/enemy.h"

namespace hs {
class Transform;
} // namespace hs

namespace hs::game {

class BossEnemy : public Enemy {
  public:
    const char* typeName() const override { return "BossEnemy"; }

    // The next waypoint's centre plus a random offset of at most 0.3 of its radius.
    void GetNextPos() override;
    // No push-off: only the launch speed ends and the bounced waypoint test runs.
    void OnBounce(const Collision2D& collision) override;

    // Share of health left, 0 to 1 (what the bar shows).
    float HealthShare() const;

  protected:
    void awake() override;
    void onEnable() override;
    void lateUpdate() override;

  private:
    // Found on the template by name; a boss without them simply shows no bar.
    Transform* healthBar_ = nullptr;
    Transform* healthFill_ = nullptr;
    Vec3 barOffset_;
    float fillWidth_ = 0;
    float fillHeight_ = 0;
    void RefreshHealthBar();
    void Announce();
};

// A boss that uses a skill every attackTime seconds. The timer is set when the scene object is first made
// (the template's values) and then runs on from life to life in the pool: activation never resets it.
class SkillBoss : public BossEnemy {
  public:
    const char* typeName() const override { return "SkillBoss"; }

    // Skill period and seconds to the next skill.
    float attackTime = 5;
    float timer = 4;

  protected:
    // Every frame, after the base step: count the timer down and start the skill when it runs out.
    void update() override;
    // The skill's sequence; it ends when the boss dies (it checks) or leaves the world (the pool
    // deactivates it, which stops the sequence).
    virtual Routine Skill() = 0;
    // Binds attackTime and timer; the subclass's constructor sets their defaults.
    void ReflectTimer(Reflector& r);
};

} // namespace hs::game
