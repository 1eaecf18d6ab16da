// The test tower's lobbed shell: an arc, then a blast on every enemy within ExplotionRadio with the
// bullet's own attack power.
#pragma once

#include "game/towers/bullet.h"
#include "game/towers/bullets/lobbed_flight.h"

namespace hs::game {

class DebugBullet final : public Bullet {
  public:
    const char* typeName() const override { return "DebugBullet"; }
    void reflect(Reflector& r) override;

    LobbedFlight flight;
    float explotionRadio = 0;

    void Init(Tower* tower, Vec3 position, Vec2 velocity, int attackPower, int penetrationTimes,
              int bounceTimes, float flyingTime, const EnemyStateData_SO* enemyState,
              float stateTime) override;
    void OnFlying() override;
    void OnDeath() override;
    float GetHeight(float t) const { return flight.GetHeight(t); }

  protected:
    void awake() override;
    void onEnable() override;
};

} // namespace hs::game
