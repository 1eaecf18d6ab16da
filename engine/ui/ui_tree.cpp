// Tree walks for layout, drawing order and inherited element state.
#include "engine/ui/ui_tree.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace hs {

namespace {

// Runs the interface tree walks: layout first fits groups to their content from the leaves up,
// then places children from the root down, and collect lists the graphics in draw order with the
// state each inherits. That state is passed by value down the tree, so siblings never affect each
// other; apply adds an object's own group and widget, and clipChildren adds its mask for what lies
// below. The registry supplies the components of each object.
void fitPass(Transform& t, const UiRegistry& reg) {
    if (!t.gameObject().activeInHierarchy()) return;
    for (auto* c : t.children())
        fitPass(*c, reg);
    if (const UiNode* n = reg.find(t.gameObject()); n && n->layout) n->layout->fitToContent();
}

// Parents go first, because a child is positioned against a rectangle that must already be
// settled.
void placePass(Transform& t, const UiRegistry& reg) {
    if (!t.gameObject().activeInHierarchy()) return;
    if (auto* rt = dynamic_cast<RectTransform*>(&t)) rt->syncLayout();
    if (const UiNode* n = reg.find(t.gameObject()); n && n->layout) n->layout->arrange();
    for (auto* c : t.children())
        placePass(*c, reg);
}

void visit(Transform& t, UiElementState state, bool isRoot, std::vector<UiDrawItem>& out,
           const UiRegistry& reg) {
    GameObject& go = t.gameObject();
    if (!go.activeInHierarchy() || go.isDestroyed()) return;
    const UiNode* n = reg.find(go);
    if (n) {
        // A nested canvas with its own sorting is collected as a separate root, so walking into it
        // here would draw it twice. isRoot keeps that canvas from skipping itself when its turn
        // comes.
        if (!isRoot && n->canvas && n->canvas->overrideSorting()) return;
        state = UiTree::apply(go, state, reg);
        if (n->graphic) out.push_back({n->graphic, state});
        // A mask clips what is below it, not its own frame and glow.
        state = UiTree::clipChildren(go, state, reg);
    }
    for (auto* c : t.children())
        visit(*c, state, false, out, reg);
}

} // namespace

void UiTree::layout(std::span<Canvas* const> canvases, Vec2 screenSize, const UiRegistry& reg) {
    for (Canvas* c : canvases) {
        // Nested canvases are skipped, since the passes from their root canvas reach them.
        if (!c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
        c->updateLayout(screenSize);
        fitPass(c->transform(), reg);
        placePass(c->transform(), reg);
    }
}

UiElementState UiTree::apply(const GameObject& go, UiElementState s, const UiRegistry& reg) {
    const UiNode* n = reg.find(go);
    if (!n) return s;
    if (CanvasGroup* g = n->group) {
        if (g->ignoreParentGroups) {
            // Replaces what the groups above gave: alpha 0.5 under a parent of 0.5 stays 0.5
            // instead of becoming 0.25. Grey, clip and passThrough are still inherited.
            s.alpha = g->alpha;
            s.interactable = g->interactable;
            s.blocksRaycasts = g->blocksRaycasts;
        } else {
            s.alpha *= g->alpha;
            s.interactable = s.interactable && g->interactable;
            s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
        }
    }
    if (Selectable* sel = n->selectable) {
        s.grey = std::max(s.grey, sel->greyAmount());
        // Only ever set, never cleared, so it holds for the whole subtree.
        if (!(s.interactable && sel->interactable()) && sel->passThroughWhenDisabled) s.passThrough = true;
    }
    return s;
}

UiElementState UiTree::clipChildren(const GameObject& go, UiElementState s, const UiRegistry& reg) {
    const UiNode* n = reg.find(go);
    if (!n || !n->mask) return s;
    if (auto* rt = dynamic_cast<RectTransform*>(&go.transform())) {
        Rect r = rt->screenRect();
        // Nested masks can only shrink the clip; without an earlier mask s.clip holds no
        // meaningful rectangle to intersect.
        s.clip = s.clipped ? s.clip.intersect(r) : r;
        s.clipped = true;
    }
    return s;
}

UiElementState UiTree::stateOf(const Transform& element, const UiRegistry& reg) {
    const Transform* chain[128];
    int n = 0;
    for (const Transform* t = &element; t && n < 128; t = t->parent())
        chain[n++] = t;
    UiElementState s;
    while (n > 0) {
        const GameObject& go = chain[--n]->gameObject();
        s = apply(go, s, reg);
        // n is already decremented, so 0 means the element itself, whose own mask must not clip
        // it.
        if (n > 0) s = clipChildren(go, s, reg);
    }
    return s;
}

void UiTree::collect(std::span<Canvas* const> roots, std::vector<UiDrawItem>& out, const UiRegistry& reg) {
    out.clear();
    for (Canvas* c : roots) {
        if (!c->isActiveAndEnabled()) continue;
        Transform& t = c->transform();
        // A canvas below other objects still takes on the alpha groups above it, though it is
        // drawn as its own root.
        UiElementState start = t.parent() ? stateOf(*t.parent(), reg) : UiElementState{};
        visit(t, start, true, out, reg);
    }
}

} // namespace hs
