// The wall of a circle enemy: an enemy body of its own on the layer "EnemyWall" that rides on its owner,
// takes the shots meant for it, and hurts towers with the owner's body attack. It never steers, never
// holds states, and its death counts as no kill.
//
// Template: a root on "EnemyWall" with a dynamic Rigidbody2D without gravity, a CircleCollider2D wider
// than the owner's and a sprite (a ring); the component's "enemyData" names the wall's record.
#pragma once

#include <functional>

#include "game/enemies/enemy.h"

namespace hs::game {

class EnemyWall : public Enemy {
  public:
    const char* typeName() const override { return "EnemyWall"; }

    // Called once when the wall dies (the owner drops it from its standing walls).
    std::function<void(EnemyWall& wall)> deathCallBack;
    // Called for each lasting contact of a live wall.
    std::function<void(EnemyWall& wall, const Collision2D& collision)> colliderCallBack;
    // The object it rides on; followed by id, so an owner gone with its scene is never touched.
    GameObject* followed = nullptr;
    EnemyBodyType enemyWallBodyType = EnemyBodyType::Small;

    // Places the wall on its owner at full health and tints it as every enemy is tinted.
    void InitWall(Vec3 position, int wallMaxHealth, EnemyBodyType bodyType, GameObject* parent,
                  std::function<void(EnemyWall&)> onDeath,
                  std::function<void(EnemyWall&, const Collision2D&)> onCollider);

    void GainHp(int value, bool canInit, bool byState) override;
    void OnDeath(bool initKids, bool useVFX) override;
    // Walls carry no states: weather, bullets and towers put none on them.
    void AddState(const EnemyStateData_SO*, float) override {}

  protected:
    void onEnable() override;
    void update() override;
    void fixedUpdate() override {}
    void lateUpdate() override;
    void onCollisionStay(const Collision2D& collision) override;

    // The hit spark and squash of a hit of `shown` points (the boss's walls show 0).
    void ShowHit(int shown);

  private:
    uint64_t followedId_ = 0;
    void Follow();
};

} // namespace hs::game
