// Entries of the level information panel.
#include "game/progress/level_info/event_info.h"

#include "engine/ui/ui_image.h"
#include "game/ui/menus/menu_util.h"

namespace hs::game {

namespace {
// The neon shapes an entry may name instead of a picture.
bool ShapeByName(const std::string& name, ShapeKind& kind) {
    static constexpr std::pair<const char*, ShapeKind> kShapes[] = {{"Circle", ShapeKind::Circle},
                                                                    {"Triangle", ShapeKind::Triangle},
                                                                    {"Square", ShapeKind::Square},
                                                                    {"Diamond", ShapeKind::Diamond},
                                                                    {"Hexagon", ShapeKind::Hexagon},
                                                                    {"Hexagram", ShapeKind::Hexagram},
                                                                    {"Moon", ShapeKind::Moon},
                                                                    {"Ellipse", ShapeKind::Ellipse},
                                                                    {"Quadrangle", ShapeKind::Quadrangle},
                                                                    {"Sun", ShapeKind::Sun},
                                                                    {"Bolt", ShapeKind::Bolt},
                                                                    {"Star", ShapeKind::Star}};
    for (auto& [n, k] : kShapes)
        if (name == n) {
            kind = k;
            return true;
        }
    return false;
}
} // namespace

void EventInfo::Init(const std::string& sprite, const std::string& title, const std::string& describeText,
                     bool removeBuff) {
    title_ = title;
    describe_ = describeText;
    sprite_ = sprite;
    color_ = removeBuff ? removeColor : normalColor;
    if (auto* img = menus::FindIn<UiImage>(*this, image)) {
        // A sprite is a picture path or the name of a neon shape.
        ShapeKind kind{};
        if (ShapeByName(sprite, kind))
            img->setShape(kind);
        else if (!sprite.empty())
            img->setSprite(sprite);
        img->setColor(color_);
    }
    menus::SetLabel(*this, describe + "/Title", title);
    menus::SetLabel(*this, describe + "/Text", describeText);
    transform().setLocalScale({1, 1, 0});
}

void EventInfo::SetIconColors(Color fill, Color outline) {
    color_ = fill;
    if (auto* img = menus::FindIn<UiImage>(*this, image)) {
        img->setColor(fill);
        img->outlineColor = outline;
        if (img->outlineWidth <= 0) img->outlineWidth = 3;
        img->glowColor = outline;
    }
}

} // namespace hs::game
