// The wizard tower's dark orb: it passes through enemies unharmed and bursts where it ends, hurting up to
// ShrapnelNumber enemies within ExplotionRadio with the tower's attack power.
#pragma once

#include "game/towers/bullet.h"

namespace hs::game {

class WizardTowerBullet final : public Bullet {
  public:
    const char* typeName() const override { return "WizardTowerBullet"; }

    float explotionRadio = 0;
    float shrapnelNumber = 0;

    void Init(Tower* tower, Vec3 position, Vec2 velocity, int attackPower, int penetrationTimes,
              int bounceTimes, float flyingTime, const EnemyStateData_SO* enemyState,
              float stateTime) override;
    void OnDeath() override;

  protected:
    void onTriggerEnter(Collider2D& other) override;

  private:
    LayerMask blastLayer_;
    float blastPower_ = 0;
};

} // namespace hs::game
