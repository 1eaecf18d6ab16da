// The ice bomb: its blast hurts nobody; it freezes every enemy within its radius for its FreezeTime, and
// under snow it also puts its deep freeze on them, longer the heavier the snow.
#pragma once

#include "game/towers/kinds/tower_fuse.h"
#include "game/towers/tower.h"

namespace hs::game {

class IceBomb final : public Tower, public TowerFuse {
  public:
    IceBomb() { autoHealthDecrease = 0; }
    const char* typeName() const override { return "IceBomb"; }
    void reflect(Reflector& r) override;
    // The second state it puts on enemies under snow.
    AssetRef<EnemyStateData_SO> enemyFreeze;
    // Played at the bomb besides the blast.
    TemplateRef exploseVFX;

    // Seconds of the deep freeze for the snow marking the bomb carries (7, 6, 5, 4 for levels 4 to 1),
    // 0 without snow.
    float SnowFreezeTime() const;

    void OnEnterDeath() override;

  protected:
    void update() override;
};

} // namespace hs::game
