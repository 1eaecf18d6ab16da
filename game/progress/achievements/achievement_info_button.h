// One entry of the achievement panel: the grade icon, the title and the description.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/reflect.h"

namespace hs::game {

class AchievementInfoButton final : public Component {
  public:
    const char* typeName() const override { return "AchievementInfoButton"; }

    std::string icon = "Icon";
    std::string title = "Title";
    std::string describe = "Describe";

    void Init(const std::string& iconSprite, const std::string& titleText, const std::string& describeText);
    // The icon's colour (earned by grade, else grey).
    void SetIconColor(Color color);

    const std::string& Title() const { return title_; }
    const std::string& Describe() const { return describe_; }

    void reflect(Reflector& r) override {
        r.field("icon", icon);
        r.field("title", title);
        r.field("describe", describe);
    }

  private:
    std::string title_, describe_;
};

} // namespace hs::game
