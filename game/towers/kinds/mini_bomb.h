// The small bomb: a bomb with a short fuse and a small blast.
#pragma once

#include "game/towers/kinds/tower_fuse.h"
#include "game/towers/tower.h"

namespace hs::game {

class MiniBomb final : public Tower, public TowerFuse {
  public:
    MiniBomb() { autoHealthDecrease = 0; }
    const char* typeName() const override { return "MiniBomb"; }
    void reflect(Reflector& r) override;
    // Kept for the data's shape; nothing reads it.
    int32_t count = 0;

    void OnEnterDeath() override;

  protected:
    void update() override;
};

} // namespace hs::game
