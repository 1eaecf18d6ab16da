// Shared placement of layout group children.
#include "engine/ui/layout_group.h"

#include "engine/core/game_object.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_reflect.h"

namespace hs {

// Holds the placement shared by layout groups: arrangeLine positions children along one axis, 0
// for horizontal and otherwise vertical, and fitLine sizes the group around them. Both take their
// children from layoutChildren, so they skip the same ones, and placement ends in place, which
// overwrites the child's anchors, size and position.
void LayoutGroup::reflect(Reflector& r) {
    r.field("padding", padding);
    reflectEnumName(r, "childAlignment", childAlignment, kTextAnchorNames);
}

void LayoutGroup::onEnable() {
    world().system<EventSystem>().registry().add(gameObject(), *this);
}

void LayoutGroup::onDisable() {
    // The lookup may return null, in which case there is no registry left to update.
    if (auto* es = world().getSystem<EventSystem>()) es->registry().remove(gameObject(), *this);
}

RectTransform* LayoutGroup::self() const {
    return dynamic_cast<RectTransform*>(&transform());
}

std::vector<RectTransform*> LayoutGroup::layoutChildren() const {
    std::vector<RectTransform*> out;
    for (auto* c : transform().children()) {
        // Tests the child's own flag, so children still count while an ancestor of the group is
        // inactive.
        if (!c->gameObject().activeSelf() || c->gameObject().isDestroyed()) continue;
        if (auto* rt = dynamic_cast<RectTransform*>(c)) out.push_back(rt);
    }
    return out;
}

void LayoutGroup::place(RectTransform& child, float x, float y, float w, float h) {
    child.setAnchors({0, 1}, {0, 1});
    child.setSizeDelta({w, h});
    Vec2 p = child.pivot();
    // Measured from the parent's top-left corner with y upwards, hence the minus. For x 10, y 20,
    // size 100 x 40 and a central pivot this gives (60, -40).
    child.setAnchoredPosition({x + w * p.x, -(y + h * (1 - p.y))});
}

void LayoutGroup::arrangeLine(int axis, float spacing, bool controlMain, bool controlCross) {
    RectTransform* rt = self();
    if (!rt) return;
    auto kids = layoutChildren();
    if (kids.empty()) return;
    Rect r = rt->rect();
    float innerW = r.w - padding.left - padding.right, innerH = r.h - padding.top - padding.bottom;
    float innerMain = axis == 0 ? innerW : innerH, innerCross = axis == 0 ? innerH : innerW;
    float n = static_cast<float>(kids.size());
    // Three children in 320 with spacing 10 get (320 - 20) / 3 = 100 each.
    float shared = (innerMain - spacing * (n - 1)) / n;
    std::vector<Vec2> sizes; // (main, cross)
    float total = spacing * (n - 1);
    for (auto* k : kids) {
        Vec2 s = k->size();
        float main = controlMain ? shared : (axis == 0 ? s.x : s.y);
        float cross = controlCross ? innerCross : (axis == 0 ? s.y : s.x);
        sizes.push_back({main, cross});
        total += main;
    }
    float fx = anchorFactorX(childAlignment), fy = anchorFactorFromTop(childAlignment);
    float alignMain = axis == 0 ? fx : fy, alignCross = axis == 0 ? fy : fx;
    // Spare length goes before the first child in proportion to the alignment. With controlMain
    // the children use it all up, so the line starts at the padding.
    float pos = (innerMain - total) * alignMain;
    for (size_t i = 0; i < kids.size(); ++i) {
        float main = sizes[i].x, cross = sizes[i].y;
        float crossOffset = (innerCross - cross) * alignCross;
        if (axis == 0)
            place(*kids[i], padding.left + pos, padding.top + crossOffset, main, cross);
        else
            place(*kids[i], padding.left + crossOffset, padding.top + pos, cross, main);
        pos += main + spacing;
    }
}

void LayoutGroup::fitLine(int axis, float spacing) {
    RectTransform* rt = self();
    if (!rt) return;
    auto kids = layoutChildren();
    // The empty case is kept apart because size() - 1 is unsigned and would wrap to a huge number.
    float total = kids.empty() ? 0 : spacing * static_cast<float>(kids.size() - 1);
    for (auto* k : kids)
        total += axis == 0 ? k->size().x : k->size().y;
    if (axis == 0)
        rt->setWidth(total + padding.left + padding.right);
    else
        rt->setHeight(total + padding.top + padding.bottom);
}

} // namespace hs
