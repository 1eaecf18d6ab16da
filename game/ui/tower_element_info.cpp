// Attribute lines of the tower panel.
#include "game/ui/tower_element_info.h"

#include <cmath>
#include <cstdio>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/core/const_manager.h"
#include "game/ui/describe.h"
#include "game/ui/ui_util.h"

namespace hs::game {

void TowerElementInfo::reflect(Reflector& r) {
    ReflectRef(r, "elementImage", elementImage);
    ReflectRef(r, "leftText", leftText);
    r.field("unitColor", unitColor);
}

float TowerElementInfo::Round2(float value) {
    return static_cast<float>(std::nearbyint(static_cast<double>(value * 100.0f)) / 100.0);
}

std::string TowerElementInfo::ShortNumber(float value) {
    if (value == 0) value = 0; // no "-0"
    char buf[32];
    // The g format drops trailing zeros and turns to exponent form for large values, so 100000000
    // reads "1e+08".
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(value));
    return buf;
}

// Builds the left number followed by the coloured change. With left 10, right -2 and reverse set
// it gives "10" and a green " - 2". A right of 0, or a factor within 0.00001 of 1, leaves the
// change empty inside a white tag.
std::string TowerElementInfo::LabelText(float left, float right, bool reverse, bool multiplicative) {
    // Supplies the default colours when no ConstManager instance exists.
    ConstManager defaults;
    auto* c = ConstManager::Instance();
    Color green = c ? c->UIGreen : defaults.UIGreen;
    Color red = c ? c->UIRed : defaults.UIRed;
    std::string change;
    Color color = Color::white();
    if (!multiplicative) {
        if (right > 0) {
            change = " + " + ShortNumber(right);
            color = reverse ? red : green;
        } else if (right < 0) {
            // The sign is written in the text, so the number is negated to avoid a second minus.
            change = " - " + ShortNumber(-right);
            color = reverse ? green : red;
        }
    } else if (std::fabs(right - 1) > 1e-5f) {
        change = " * " + ShortNumber(right);
        // A factor of 1.5 is green normally and red with reverse; 0.5 is the other way round.
        color = (right > 1) != reverse ? green : red;
    }
    return ShortNumber(left) + ColorTag(color) + change + "</color>";
}

void TowerElementInfo::Init(const std::string& icon, Color iconColor, const std::string& nameKey,
                            const std::string& describeKey, float left, float right, bool reverse,
                            bool multiplicative, const std::string& unit) {
    if (UiImage* image = elementImage.get(*this)) {
        SetIcon(image, icon);
        image->setColor(iconColor);
    }
    if (auto* describe = gameObject().getComponent<Describe>()) describe->Init(nameKey, describeKey);
    // The attribute's name beside its icon, for fingers that do not rest on the line for its tooltip.
    if (Text* name = FindPart<Text>(gameObject(), "Name")) name->setTerm(nameKey);
    // Both numbers are rounded before LabelText compares them, so a change of 0.004 becomes 0 and
    // shows no change at all.
    if (Text* label = leftText.get(*this))
        label->setText(LabelText(Round2(left), Round2(right), reverse, multiplicative) +
                       (unit.empty() ? "" : ColorTag(unitColor) + unit + "</color>"));
}

} // namespace hs::game
