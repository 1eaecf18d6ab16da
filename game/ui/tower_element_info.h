// One attribute line of the tower panel: the attribute's icon in its colour, its name (a "Name" label when
// the line has one), the kind's value and the tower's change from it in green or red. Its object also
// carries a Describe for the attribute's tooltip.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/ui_ref.h"

namespace hs {
class Text;
class UiImage;
} // namespace hs

namespace hs::game {

class TowerElementInfo final : public Component {
  public:
    const char* typeName() const override { return "TowerElementInfo"; }
    void reflect(Reflector& r) override;

    UiRef<UiImage> elementImage;
    UiRef<Text> leftText;

    // left is the kind's value, right the change; reverse swaps the colours (a drop is good);
    // multiplicative shows right as a factor; a unit (" s", " cells") follows the numbers, dimmed.
    void Init(const std::string& icon, Color iconColor, const std::string& nameKey,
              const std::string& describeKey, float left, float right, bool reverse, bool multiplicative,
              const std::string& unit = "");
    Color unitColor{0.62f, 0.71f, 0.8f, 1};

    // The label text for these numbers (shared with tests).
    static std::string LabelText(float left, float right, bool reverse, bool multiplicative);
    // Up to 7 significant digits, no trailing zeros ("1.5", "0.75", "100").
    static std::string ShortNumber(float value);
    // x rounded to two decimals, halves to even.
    static float Round2(float value);
};

} // namespace hs::game
