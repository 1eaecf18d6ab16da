// An achievement entry.
#include "game/progress/achievements/achievement_info_button.h"

#include "engine/ui/ui_image.h"
#include "game/ui/menus/menu_util.h"
#include "game/ui/ui_util.h"

namespace hs::game {

// Fills one entry's icon and labels through the configurable child paths, and keeps both texts for
// later reading even when the icon is not found.
void AchievementInfoButton::Init(const std::string& iconSprite, const std::string& titleText,
                                 const std::string& describeText) {
    title_ = titleText;
    describe_ = describeText;
    if (auto* image = menus::FindIn<UiImage>(*this, icon)) SetIcon(image, iconSprite);
    menus::SetLabel(*this, title, titleText);
    menus::SetLabel(*this, describe, describeText);
}

// Looks the icon up again on each call and does nothing when it is not found.
void AchievementInfoButton::SetIconColor(Color color) {
    if (auto* image = menus::FindIn<UiImage>(*this, icon)) image->setColor(color);
}

} // namespace hs::game
