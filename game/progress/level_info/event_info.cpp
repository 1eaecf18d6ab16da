// Entries of the level information panel.
#include "game/progress/level_info/event_info.h"

#include <algorithm>

#include "engine/core/shape_kind.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/ui/menus/menu_util.h"

namespace hs::game {

namespace {
// A sprite is a picture path or the name of any neon shape.
bool ShapeByName(const std::string& name, ShapeKind& kind) {
    return shapeFromName(name, kind);
}

// Room for the title above the text and a margin below it.
constexpr float kTitleHeight = 38;
constexpr float kBottomMargin = 8;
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
    FitToText();
}

// Long descriptions make the entry taller (the list lays entries out by their heights), so no entry runs
// over the next; without a renderer to measure with, the authored height stays.
void EventInfo::FitToText() {
    auto* self = dynamic_cast<RectTransform*>(&transform());
    Text* text = menus::FindIn<Text>(*this, describe + "/Text");
    auto* events = world().getSystem<EventSystem>();
    Renderer* renderer = events ? events->renderer() : nullptr;
    if (!self || !text || !renderer) return;
    if (authoredHeight_ <= 0) authoredHeight_ = self->size().y;
    float needed = kTitleHeight + text->preferredSize(*renderer).y + kBottomMargin;
    float height = std::max(authoredHeight_ * 0.6f, needed);
    self->setSize({self->size().x, height});
    // The icon stays beside the title whatever the entry's height.
    if (auto* img = menus::FindIn<UiImage>(*this, image))
        if (auto* icon = dynamic_cast<RectTransform*>(&img->transform()))
            icon->setAnchoredPosition({icon->anchoredPosition().x, height / 2 - icon->size().y / 2 - 4});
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
