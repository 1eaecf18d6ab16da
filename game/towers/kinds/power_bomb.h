// The power bomb: its blast hurts only large enemies and bosses (never the walls that ride on circles);
// small and normal enemies pass through it unharmed.
#pragma once

#include "game/towers/kinds/tower_fuse.h"
#include "game/towers/tower.h"

namespace hs::game {

class PowerBomb final : public Tower, public TowerFuse {
  public:
    PowerBomb() { autoHealthDecrease = 50; }
    const char* typeName() const override { return "PowerBomb"; }
    void reflect(Reflector& r) override;

    void OnEnterDeath() override;

  protected:
    void update() override;
};

} // namespace hs::game
