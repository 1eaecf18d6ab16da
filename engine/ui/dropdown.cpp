// Drop-down lists: the caption and the list built over everything when it opens.
#include "engine/ui/dropdown.h"

#include <algorithm>

#include "engine/core/reflect.h"
#include "engine/core/world.h"
#include "engine/i18n/localization.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/vertical_layout_group.h"

namespace hs {

namespace {
// Above every canvas the game authors.
constexpr int kBlockerOrder = 29999;
// One above the blocker, so the list draws over the full-screen catcher and not under it.
constexpr int kListOrder = 30000;

// Swaps the new object's transform for a RectTransform, so callers must use the returned reference
// and not one taken earlier.
RectTransform& makeRect(World& world, const std::string& name, Transform& parent) {
    GameObject& go = world.createObject(name, &parent);
    return go.replaceTransform<RectTransform>();
}
} // namespace

void DropdownOption::reflect(Reflector& r) {
    r.field("text", text);
    r.field("term", term);
}

void Dropdown::reflect(Reflector& r) {
    Selectable::reflect(r);
    r.field("options", options_);
    r.field("value", value_);
    r.field("captionText", captionText.path);
    r.field("itemHeight", itemHeight, {.min = 1});
    r.field("listFontSize", listFontSize, {.min = 1});
    r.field("maxListHeight", maxListHeight, {.min = 1});
    r.field("listPadding", listPadding, {.min = 0});
    r.field("itemSpacing", itemSpacing, {.min = 0});
    r.field("listColor", listColor);
    r.field("listOutline", listOutline);
    r.field("itemColor", itemColor);
    r.field("chosenItemColor", chosenItemColor);
    r.field("textColor", textColor);
    r.field("checkColor", checkColor);
    // Checked only while reading. With no options any value passes here, and start() turns one of
    // 0 or more into -1.
    if (r.reading() && !options_.empty() && (value_ < 0 || value_ >= static_cast<int>(options_.size())))
        r.error(r.pointer() + "/value",
                "is not an index of options (" + std::to_string(options_.size()) + " of them)");
}

// Keeps the chosen index where it still fits: with 3 new options, 4 becomes 2 and -1 becomes 0.
// onValueChanged is not called even if the index moves. An open list is closed because its rows
// were built from the old options.
void Dropdown::setOptions(std::vector<DropdownOption> options) {
    options_ = std::move(options);
    value_ = options_.empty() ? -1 : std::clamp(value_, 0, static_cast<int>(options_.size()) - 1);
    if (isExpanded()) hide();
    refreshCaption();
}

// A term takes precedence over plain text. Without a Localization system the raw term is returned,
// and an index out of range gives an empty string.
std::string Dropdown::optionText(int index) const {
    if (index < 0 || index >= static_cast<int>(options_.size())) return {};
    const DropdownOption& o = options_[static_cast<size_t>(index)];
    if (o.term.empty()) return o.text;
    auto* loc = world().getSystem<Localization>();
    return loc ? loc->text(o.term) : o.term;
}

// Out-of-range indices are clamped, so 7 with 3 options selects 2; with no options the value is
// -1. The callback comes last, so listeners already see the new value and caption, and it is
// skipped when the clamped index equals the old one.
void Dropdown::set(int index, bool notify) {
    if (options_.empty())
        index = -1;
    else
        index = std::clamp(index, 0, static_cast<int>(options_.size()) - 1);
    bool changed = index != value_;
    value_ = index;
    refreshCaption();
    if (changed && notify) onValueChanged.invoke(value_);
}

void Dropdown::refreshCaption() {
    Text* caption = captionText.get(*this);
    // With no valid selection the caption keeps the text it had.
    if (!caption || value_ < 0 || value_ >= static_cast<int>(options_.size())) return;
    const DropdownOption& o = options_[static_cast<size_t>(value_)];
    if (o.term.empty())
        caption->setText(o.text);
    else
        caption->setTerm(o.term);
}

void Dropdown::start() {
    if (value_ >= static_cast<int>(options_.size())) value_ = options_.empty() ? -1 : 0;
    refreshCaption();
}

// The open list hangs under the root canvas, not under this object, so it has to be removed
// explicitly here.
void Dropdown::onDisable() {
    Selectable::onDisable();
    hide();
}

void Dropdown::onPointerClick(const PointerEvent& e) {
    if (e.used || !isInteractable()) return;
    if (isExpanded())
        hide();
    else
        show();
}

// Looked up by id each time, because the list object can be destroyed without this control being
// told. One already marked as destroyed counts as closed.
GameObject* Dropdown::list() const {
    GameObject* go = listId_ ? world().findById(listId_) : nullptr;
    return go && !go->isDestroyed() ? go : nullptr;
}

// Builds the blocker, then the panel with its viewport, column and rows, all from scratch on each
// opening. Does nothing when already open, without options, or outside a canvas. Both top objects
// are children of the root canvas, and their ids are kept so hide() can remove them.
void Dropdown::show() {
    if (isExpanded() || options_.empty()) return;
    auto* self = dynamic_cast<RectTransform*>(&transform());
    Canvas* rootCanvas = self ? self->rootCanvas() : nullptr;
    if (!rootCanvas) return;
    World& w = world();
    RectTransform& root = rootCanvas->rectTransform();

    // A clear catcher over the whole screen: a tap beside the list closes it.
    RectTransform& blocker = makeRect(w, "Dropdown Blocker", root);
    blocker.stretch();
    auto& blockerCanvas = blocker.gameObject().addComponent<Canvas>();
    blockerCanvas.setOverrideSorting(true);
    blockerCanvas.setSortingOrder(kBlockerOrder);
    blocker.gameObject().addComponent<UiImage>().setColor(Color::clear());
    auto& catcher = blocker.gameObject().addComponent<Button>();
    catcher.minTouchSize = 0;
    catcher.onClick.add([this] { hide(); });
    blockerId_ = blocker.gameObject().id();

    // Where the control is, in the root canvas's units (its pivot is the screen centre).
    auto corners = self->worldCorners();
    // Opposite corners, taken as the lower left and upper right.
    Vec2 lo = root.inverseTransformPoint(corners[0]), hi = root.inverseTransformPoint(corners[2]);
    float width = hi.x - lo.x;
    float n = static_cast<float>(options_.size());
    // Five rows of 40 with spacing 4 and padding 8 need 200 + 16 + 16 = 232. Anything over
    // maxListHeight is reached by scrolling.
    float content = n * itemHeight + (n - 1) * itemSpacing + listPadding * 2;
    float height = std::min(content, maxListHeight);
    Rect screen = root.rect();
    // Opens downwards with a gap of 6, and upwards only if it would cross the bottom edge and fits
    // above. For a control from -400 to -350, height 200 and a screen bottom at -540, the list
    // would end at -606, so top becomes -144. If neither side fits, it stays below.
    float top = lo.y - 6;
    if (top - height < screen.y && hi.y + 6 + height <= screen.y + screen.h)
        top = hi.y + 6 + height; // open upwards

    RectTransform& list = makeRect(w, "Dropdown List", root);
    // The pivot is the upper left corner, so lo.x and top place that corner and the height extends
    // down from it.
    list.setPivot({0, 1});
    list.setSizeDelta({width, height});
    list.setAnchoredPosition({lo.x, top});
    auto& listCanvas = list.gameObject().addComponent<Canvas>();
    listCanvas.setOverrideSorting(true);
    listCanvas.setSortingOrder(kListOrder);
    auto& panel = list.gameObject().addComponent<UiImage>();
    panel.setShape(ShapeKind::RoundedRect);
    panel.cornerRadius = 12;
    panel.setColor(listColor);
    panel.outlineColor = listOutline;
    panel.outlineWidth = 2;
    panel.glowRadius = 10;
    panel.glowIntensity = 0.5f;
    listId_ = list.gameObject().id();

    RectTransform& viewport = makeRect(w, "Viewport", list);
    viewport.stretch({listPadding, listPadding}, {listPadding, listPadding});
    viewport.gameObject().addComponent<RectMask>();
    RectTransform& items = makeRect(w, "Content", viewport);
    items.setAnchors({0, 1}, {1, 1});
    items.setPivot({0.5f, 1});
    // The viewport is already inset by the padding, so only rows and gaps count here: 216 of the
    // 232 above.
    items.setSizeDelta({0, content - listPadding * 2});
    items.setAnchoredPosition({0, 0});
    auto& column = items.gameObject().addComponent<VerticalLayoutGroup>();
    column.spacing = itemSpacing;
    column.controlChildWidth = true;
    column.fitContent = true;
    auto& scroll = list.gameObject().addComponent<ScrollRect>();
    // These paths start at the list object and must match the names given to the two objects
    // above.
    scroll.viewport.setPath("Viewport");
    scroll.content.setPath("Viewport/Content");
    scroll.movementType = ScrollRect::MovementType::Clamped;

    for (int i = 0; i < static_cast<int>(options_.size()); ++i) {
        RectTransform& item = makeRect(w, "Item " + std::to_string(i), items);
        item.setSizeDelta({width - listPadding * 2, itemHeight});
        auto& bg = item.gameObject().addComponent<UiImage>();
        bg.setShape(ShapeKind::RoundedRect);
        bg.cornerRadius = 8;
        bg.setColor(i == value_ ? chosenItemColor : itemColor);
        auto& button = item.gameObject().addComponent<Button>();
        // i is captured by value, so each row keeps its own index. Tapping the row already chosen
        // still closes the list.
        button.onClick.add([this, i] {
            setValue(i);
            hide();
        });

        RectTransform& label = makeRect(w, "Label", item);
        // The right inset of itemHeight keeps a square free for the check mark.
        label.stretch({20, 0}, {itemHeight, 0});
        auto& text = label.gameObject().addComponent<Text>();
        text.fontSize = listFontSize;
        text.alignment = TextAnchor::MiddleLeft;
        text.wrap = false;
        text.setColor(textColor);
        const DropdownOption& o = options_[static_cast<size_t>(i)];
        if (o.term.empty())
            text.setText(o.text);
        else
            text.setTerm(o.term);

        if (i == value_) {
            RectTransform& check = makeRect(w, "Check", item);
            check.setAnchors({1, 0.5f}, {1, 0.5f});
            // For rows of 40 the mark is 18 wide and set 20 in from the right edge, inside the
            // space the label leaves.
            check.setSizeDelta({itemHeight * 0.45f, itemHeight * 0.45f});
            check.setAnchoredPosition({-itemHeight * 0.5f, 0});
            auto& mark = check.gameObject().addComponent<UiImage>();
            mark.setShape(ShapeKind::Check);
            mark.setColor(checkColor);
            // The mark lies over the row, so it must not take the taps meant for the row's button.
            mark.setRaycastTarget(false);
        }
    }
}

// Can be called when nothing is open: zero ids and objects that no longer exist are skipped.
// Clearing both ids afterwards makes list() report closed at once.
void Dropdown::hide() {
    for (uint64_t id : {listId_, blockerId_})
        if (GameObject* go = id ? world().findById(id) : nullptr) world().destroy(*go);
    listId_ = blockerId_ = 0;
}

} // namespace hs
