// The revive crystal: brings back the dead tower nearest to it anywhere in its network (never a sun
// tower), at the price of 10 of its own health per revival. It searches the whole network every time.
#pragma once

#include "game/towers/kinds/crystal_search.h"
#include "game/towers/tower.h"

namespace hs::game {

class ReviveCrystal final : public Tower {
  public:
    const char* typeName() const override { return "ReviveCrystal"; }
    void reflect(Reflector& r) override;

    CrystalSearch search;

    Routine Attack() override;
    void SearchTarget() override;

  protected:
    // Its first revival comes after half an attack time.
    void awake() override;
};

} // namespace hs::game
