// The secret tower: it burns down like a bomb and, when it dies, turns into a random tower: one of the
// player's cards that may stand on its tile at the level's tech level, or one of its own default towers.
#pragma once

#include <vector>

#include "engine/core/reflect.h"
#include "game/towers/kinds/tower_fuse.h"
#include "game/towers/tower.h"

namespace hs::game {

class SecretTower final : public Tower, public TowerFuse {
  public:
    const char* typeName() const override { return "SecretTower"; }
    void reflect(Reflector& r) override;

    // Always among the candidates, after the cards.
    std::vector<TemplateRef> defaultTower;

    // The cards on the build panel, in card order, whose kind accepts the tile under the tower and whose
    // tech level the level has reached; then every default tower.
    std::vector<TemplateRef> Candidates() const;
    void OnEnterDeath() override;

  protected:
    void update() override;
};

} // namespace hs::game
