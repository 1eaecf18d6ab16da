// A resource convertor: on a gold tile it turns the vein into rock, six times slower than its data says;
// on any other tile it produces money.
#pragma once

#include "game/towers/tower.h"

namespace hs::game {

class ResourceConvertor final : public Tower {
  public:
    const char* typeName() const override { return "ResourceConvertor"; }
    void reflect(Reflector& r) override;

    // True: produces money; false: rock (decided by the tile when it is created).
    bool gold = true;

    Routine Attack() override;

  protected:
    void awake() override;
};

} // namespace hs::game
