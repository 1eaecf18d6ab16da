// Small helpers the in-level panels share: finding parts by path, icons by name, colour tags, the pop
// animation, and screen rectangles for scripts that tap where a player would.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/reflect.h"
#include "engine/render/render_types.h"
#include "engine/tween/ease.h"
#include "engine/ui/ui_ref.h"

namespace hs {
class UiImage;
class Text;
class SpriteRenderer;
} // namespace hs

namespace hs::game {

// The component T on the object at `path` below `from` (see resolveUiPath); null when either is missing.
template <class T> T* FindPart(GameObject& from, std::string_view path) {
    GameObject* go = path.empty() ? &from : resolveUiPath(from, path);
    return go ? go->getComponent<T>() : nullptr;
}

// A reference whose empty path means the referring object itself (a panel's own object, a button's own
// Button), where a plain UiRef reads an empty path as none.
template <class T> UiRef<T> SelfRef() {
    UiRef<T> r;
    r.emptyIsNone = false;
    return r;
}

// Binds a UiRef's path as a template field.
template <class T> void ReflectRef(Reflector& r, const char* name, UiRef<T>& ref) {
    if (r.reading()) {
        if (!r.has(name)) return;
        std::string path;
        r.field(name, path);
        ref.setPath(std::move(path));
    } else {
        r.field(name, ref.path);
    }
}

// An icon is a shape name of the renderer ("Circle", "Coin") or a picture path under content/.
void SetIcon(UiImage* image, const std::string& icon);
void SetIcon(SpriteRenderer* sprite, const std::string& icon);

// "<color=#RRGGBBAA>".
std::string ColorTag(Color color);
// The hover title of a card or button with its shortcut: the key in grey and smaller after the title.
// Without a key the title stays as it is (touch players have none).
std::string TitleWithShortcut(const std::string& title, const std::string& shortcut);

// Sets the scale to start + delta and lets it settle back to start over `duration` real seconds.
void PopScale(Transform& t, Vec3 start, Vec3 delta, float duration, Ease ease);

// Builds a template under `parent` (from the world's content) and places its elements at their anchored
// positions at once, so parts that wake later (sliding panels) find their resting places. Null when the
// template is unknown or there is no content.
GameObject* InstantiateUi(World& world, const TemplateRef& what, Transform* parent);
// The same placing for a tree that already exists, parents first.
void SyncUiTree(Transform& root);

// Window pixels (y down) covered by the object's rectangle; empty when it has none or is inactive.
Rect ScreenRectOf(const GameObject* object);

// The colour of a tower template's glyph (its "IconImage" sprite), so a card shows the tower as the map
// does; `fallback` when the template has none.
Color TowerIconColor(World& world, const TemplateRef& tower, Color fallback);

void SetActive(Component* c, bool active);
void SetActive(GameObject* go, bool active);

// A price or refund as glyph-and-number parts on one row: the coin and the money, then the crystal and
// the rock, laid out from the left edge of their row and leaving out a part that is 0 (the money part
// stays when both are 0, so a free price still reads "0"). Any part may be missing.
struct PriceParts {
    UiImage* coin = nullptr;
    Text* money = nullptr;
    UiImage* crystal = nullptr;
    Text* rock = nullptr;
};
void ShowPriceParts(World& world, const PriceParts& parts, int money, int rock);

} // namespace hs::game
