// Entries of the level information panel.
#include "game/progress/level_info/event_info.h"

#include "engine/ui/ui_image.h"
#include "game/ui/menus/menu_util.h"

namespace hs::game {

void EventInfo::Init(const std::string& sprite, const std::string& title, const std::string& describeText, bool removeBuff) {
    title_ = title;
    describe_ = describeText;
    sprite_ = sprite;
    color_ = removeBuff ? removeColor : normalColor;
    if (auto* img = menus::FindIn<UiImage>(*this, image)) {
        // A sprite is a picture path; the enemy kinds name a shape of the neon set instead.
        if (sprite.find('/') != std::string::npos || sprite.find('.') != std::string::npos) img->setSprite(sprite);
        img->setColor(color_);
    }
    menus::SetLabel(*this, describe + "/Title", title);
    menus::SetLabel(*this, describe + "/Text", describeText);
    transform().setLocalScale({1, 1, 0});
}

} // namespace hs::game
