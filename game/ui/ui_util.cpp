// Helpers shared by the in-level panels.
#include "game/ui/ui_util.h"

#include "engine/core/template_library.h"
#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/core/game_content.h"
#include "game/core/money_text.h"
#include "game/towers/upgrade_data.h"

namespace hs::game {

// Stateless helpers the panels use for icons, coloured text, scale pops, template instances and
// price rows. SetIcon draws a circle for an empty string, a built-in shape for a known shape name
// and otherwise a picture; on a UiImage it also clears the kind not in use. InstantiateUi and
// TowerIconColor reach the template library through the world's GameContent and return null or the
// fallback colour without it.
void SetIcon(UiImage* image, const std::string& icon) {
    if (!image) return;
    ShapeKind kind;
    if (icon.empty()) {
        image->setSprite("");
        image->setShape(ShapeKind::Circle);
    } else if (shapeFromName(icon, kind)) {
        image->setSprite("");
        image->setShape(kind);
    } else {
        image->clearShape();
        image->setSprite(icon);
    }
}

void SetIcon(SpriteRenderer* sprite, const std::string& icon) {
    if (!sprite) return;
    ShapeKind kind;
    if (icon.empty()) {
        sprite->setShape(ShapeKind::Circle);
    } else if (shapeFromName(icon, kind)) {
        sprite->setShape(kind);
    } else {
        sprite->setImage(icon);
    }
}

std::string ColorTag(Color color) {
    return "<color=#" + ColorToHexRGBA(color) + ">";
}

std::string TitleWithShortcut(const std::string& title, const std::string& shortcut) {
    if (shortcut.empty()) return title;
    return title + "<color=#A1A1A1FF><size=20>(" + shortcut + ")</size></color>";
}

void PopScale(Transform& t, Vec3 start, Vec3 delta, float duration, Ease ease) {
    // Tweens already running on this transform would keep writing its scale, so they go first. The
    // scale then jumps and eases back: start 1 with delta 0.2 shows 1.2 and settles at 1.
    killTweensOf(&t);
    t.setLocalScale(start + delta);
    if (duration <= 0) {
        t.setLocalScale(start);
        return;
    }
    // Runs on real time, so the pop still plays while the game's time scale is 0.
    tweenLocalScale(t, start, duration).setEase(ease).setRealtime();
}

// Lays out a parent before its children, because a child's rectangle is worked out from its
// parent's. Nodes without a RectTransform are passed through.
void SyncUiTree(Transform& root) {
    if (auto* rect = dynamic_cast<RectTransform*>(&root)) rect->syncLayout();
    for (Transform* child : root.children())
        SyncUiTree(*child);
}

// Returns null without a library or for an empty reference. A new tree is laid out at once, so
// callers can read its rectangles straight away.
GameObject* InstantiateUi(World& world, const TemplateRef& what, Transform* parent) {
    auto* content = world.getSystem<GameContent>();
    const TemplateLibrary* library = content ? content->templates() : nullptr;
    if (!library || what.empty()) return nullptr;
    GameObject* go = library->instantiate(what, world, parent);
    if (go) SyncUiTree(go->transform());
    return go;
}

// An inactive ancestor also gives the empty rectangle, as does an object without a RectTransform.
Rect ScreenRectOf(const GameObject* object) {
    if (!object || !object->activeInHierarchy()) return {};
    auto* rect = dynamic_cast<const RectTransform*>(&const_cast<GameObject*>(object)->transform());
    return rect ? rect->screenRect() : Rect{};
}

namespace {

struct ColorField {
    Color color = Color::white();
    void reflect(Reflector& r) { r.field("color", color); }
};

// The node's sprite colour of the child named `name`, following template references.
bool FindIconColor(const TemplateLibrary& library, const TemplateNode& node, Color& out, int depth) {
    // References are followed from depth 0 to 8; the limit ends a chain of templates that refer
    // back to each other.
    if (depth > 8) return false;
    for (auto& child : node.children) {
        if (child.name.value_or("") != "IconImage") continue;
        for (auto& entry : child.components)
            if (entry.type == "SpriteRenderer" && entry.fields.contains("color")) {
                ColorField f;
                Diagnostics quiet;
                readRecord(entry.fields, f, quiet, "");
                out = f.color;
                return true;
            }
    }
    // Reached only when the node's own children gave no colour, so a colour set on the node itself
    // wins over the one in the template it refers to.
    if (!node.ref.empty())
        if (const TemplateDef* def = library.find(node.ref))
            return FindIconColor(library, def->root, out, depth + 1);
    return false;
}

} // namespace

Color TowerIconColor(World& world, const TemplateRef& tower, Color fallback) {
    auto* content = world.getSystem<GameContent>();
    const TemplateLibrary* library = content ? content->templates() : nullptr;
    const TemplateDef* def = library ? library->find(tower.name) : nullptr;
    Color c = fallback;
    if (def && FindIconColor(*library, def->root, c, 0)) return c;
    return fallback;
}

void SetActive(Component* c, bool active) {
    if (c) c->gameObject().setActive(active);
}

void SetActive(GameObject* go, bool active) {
    if (go) go->setActive(active);
}

namespace {

constexpr float kIconGap = 6;
constexpr float kPartGap = 16;

// The width of a label's text in reference pixels; an estimate when nothing can measure it (headless).
float TextWidth(World& world, const Text& t) {
    auto* events = world.getSystem<EventSystem>();
    Renderer* renderer = events ? events->renderer() : nullptr;
    if (renderer) {
        Vec2 size = renderer->measureText(t.text(), t.fontSize, 0, t.richText);
        if (size.x > 0) return size.x;
    }
    // For example, a four-byte text at font size 20 counts as 4 * 20 * 0.55 = 44.
    return static_cast<float>(t.text().size()) * t.fontSize * 0.55f;
}

// Puts an element's left edge at x (its anchors and pivot on the left middle of its row); returns its
// right edge.
float PlaceFromLeft(Component* part, float x, float width) {
    auto* rect = part ? dynamic_cast<RectTransform*>(&part->transform()) : nullptr;
    // A missing part takes no room: x comes back unchanged and the next part moves up into its
    // place.
    if (!rect) return x;
    rect->setAnchors({0, 0.5f}, {0, 0.5f});
    rect->setPivot({0, 0.5f});
    rect->setSize({width, rect->size().y});
    Vec2 at = rect->anchoredPosition();
    rect->setAnchoredPosition({x, at.y});
    return x + width;
}

float IconWidth(UiImage* icon) {
    auto* rect = icon ? dynamic_cast<RectTransform*>(&icon->transform()) : nullptr;
    return rect ? rect->size().x : 0;
}

} // namespace

void ShowPriceParts(World& world, const PriceParts& parts, int money, int rock) {
    // A price of 0 and 0 still shows the money part, so the row is not left blank; money 0 with
    // rock 5 shows rock alone.
    bool showMoney = money > 0 || rock <= 0;
    bool showRock = rock > 0;
    // The texts are set before the placing below, which measures them.
    if (parts.money) parts.money->setText(showMoney ? MoneyToText(money) : std::string());
    if (parts.rock) parts.rock->setText(showRock ? MoneyToText(rock) : std::string());
    SetActive(parts.coin, showMoney);
    SetActive(parts.money, showMoney);
    SetActive(parts.crystal, showRock);
    SetActive(parts.rock, showRock);
    // x is the running left edge. With a 24 wide coin and a 40 wide text, the text starts at 24 +
    // 6 = 30, ends at 30 + 44 = 74, and the crystal starts at 74 + 16 = 90.
    float x = 0;
    if (showMoney) {
        x = PlaceFromLeft(parts.coin, x, IconWidth(parts.coin)) + (parts.coin ? kIconGap : 0);
        x = PlaceFromLeft(parts.money, x, parts.money ? TextWidth(world, *parts.money) + 4 : 0) + kPartGap;
    }
    // When money is hidden x is still 0, so the crystal takes the left end of the row.
    if (showRock) {
        x = PlaceFromLeft(parts.crystal, x, IconWidth(parts.crystal)) + (parts.crystal ? kIconGap : 0);
        PlaceFromLeft(parts.rock, x, parts.rock ? TextWidth(world, *parts.rock) + 4 : 0);
    }
}

} // namespace hs::game
