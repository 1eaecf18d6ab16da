// The lobbed shells of the cast towers: they fly an arc and burst where they land (or wherever they end),
// hurting up to ShrapnelNumber enemies within ExplotionRadio with the tower's attack power. The cast and
// the mega cast tower's shells differ only in their templates and pools, so one class template makes
// both: CastTowerBullet and MegaCastTowerBullet are each a final class deriving directly from Bullet.
#pragma once

#include "game/towers/bullet.h"
#include "game/towers/bullets/lobbed_flight.h"
#include "game/towers/bullets/shrapnel_blast.h"

namespace hs::game {

enum class CastShellKind { Cast, MegaCast };

template <CastShellKind Kind> class CastShellBullet final : public Bullet {
  public:
    const char* typeName() const override {
        return Kind == CastShellKind::Cast ? "CastTowerBullet" : "MegaCastTowerBullet";
    }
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

// Both kinds are built once, in cast_shell_bullet.cpp.
extern template class CastShellBullet<CastShellKind::Cast>;
extern template class CastShellBullet<CastShellKind::MegaCast>;

} // namespace hs::game
