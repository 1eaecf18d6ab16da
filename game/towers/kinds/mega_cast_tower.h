// The mega cast tower: each volley of its attack picks one enemy near the locked target and rains its
// shells around it. The spread angle sets both the reach of the splash (angle / 10 + 2) and the scatter
// of the shells (up to angle / 15).
#pragma once

#include "game/towers/tower.h"

namespace hs::game {

class MegaCastTower final : public Tower {
  public:
    const char* typeName() const override { return "MegaCastTower"; }

    Routine Attack() override;

    // Radius of the splash set around the locked target.
    float SplashRadius() const { return static_cast<float>(BulletIntervalAngle() / 10 + 2); }
    // Largest offset of an aim point from the picked enemy.
    float ScatterRadius() const { return static_cast<float>(BulletIntervalAngle()) / 15.0f; }

  private:
    LayerMask mask_;
    bool maskResolved_ = false;
};

} // namespace hs::game
