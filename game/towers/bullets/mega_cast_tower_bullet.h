// The heavy shell of the mega cast tower: like the cast tower's, it flies an arc and bursts where it
// lands (or wherever it ends), hurting up to ShrapnelNumber enemies within ExplotionRadio.
#pragma once

#include "game/towers/bullet.h"
#include "game/towers/bullets/lobbed_flight.h"
#include "game/towers/bullets/shrapnel_blast.h"

namespace hs::game {

class MegaCastTowerBullet final : public Bullet {
  public:
    const char* typeName() const override { return "MegaCastTowerBullet"; }
    void reflect(Reflector& r) override;

    LobbedFlight flight;
    ShrapnelBlast blast;

    // The sprite turns, not the body (the body's heading is its flight).
    void RandomRotete() override;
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
