// The sign tower: when it goes (sold, or removed after its death) it tells one random tower of the game
// by its shown name and its data name, unless an apple tower and a bug tower stand beside it: then a
// fairy tower takes its place, free.
#pragma once

#include "engine/core/reflect.h"
#include "game/towers/tower.h"

namespace hs::game {

class SignTower final : public Tower {
  public:
    const char* typeName() const override { return "SignTower"; }
    void reflect(Reflector& r) override;

    // Built in its place when the 3 x 3 cells around it hold an "AppleTower" and a "BugTower".
    TemplateRef fairyTower;

    // The text the sign shows for a tower of the game: its shown name, " = ", its data name.
    static std::string SignText(World& world, const TemplateRef& tower);

  protected:
    void onDestroy() override;
};

} // namespace hs::game
