// The tech map scene: its item buttons and the lines from each unlocked item to the items it requires.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/reflect.h"
#include "game/core/game_types.h"

namespace hs {
class Transform;
}

namespace hs::game {

class TechMapUIManager final : public Component {
  public:
    const char* typeName() const override { return "TechMapUIManager"; }

    std::string lineTemplate = "ui/tech_map/TechLine";
    std::string lineParent = "Content/Lines";
    std::string content = "Content";

    // Lines are drawn anew: every item button refreshes.
    void RefreshItemButton();
    // The world position of the first item button of that item; the zero vector when there is none.
    Vec3 FindPosition(Items item) const;
    void DrawLine(Vec3 a, Vec3 b, Transform* parent);
    Transform* LineParent() const;

    void reflect(Reflector& r) override {
        r.field("lineTemplate", lineTemplate);
        r.field("lineParent", lineParent);
        r.field("content", content);
    }

  protected:
    void start() override;
};

} // namespace hs::game
