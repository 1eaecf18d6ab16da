// A developer button: grants its towers, marks its levels cleared on Expert, runs its items' gain, adds
// 99999 coins and 999 medals and saves. Not placed in any shipped scene.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "game/core/game_types.h"

namespace hs::game {

class GetThings final : public Component {
  public:
    const char* typeName() const override { return "GetThings"; }

    std::vector<TemplateRef> towers;
    std::vector<std::string> levels; // levelNameText of groups: their main level is marked cleared
    std::vector<Items> items;

    void OnClick();

    void reflect(Reflector& r) override {
        r.field("towers", towers);
        r.field("levels", levels);
        r.field("items", items, {.min = 0, .max = 6});
    }

  protected:
    void start() override;
};

} // namespace hs::game
