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

void fitPass(Transform& t) {
    if (!t.gameObject().activeInHierarchy()) return;
    for (auto* c : t.children()) fitPass(*c);
    if (auto* g = t.gameObject().getComponent<LayoutGroup>(); g && g->isActiveAndEnabled()) g->fitToContent();
}

void placePass(Transform& t) {
    if (!t.gameObject().activeInHierarchy()) return;
    if (auto* rt = dynamic_cast<RectTransform*>(&t)) rt->syncLayout();
    if (auto* g = t.gameObject().getComponent<LayoutGroup>(); g && g->isActiveAndEnabled()) g->arrange();
    for (auto* c : t.children()) placePass(*c);
}

void visit(Transform& t, UiElementState state, bool isRoot, std::vector<UiDrawItem>& out) {
    GameObject& go = t.gameObject();
    if (!go.activeInHierarchy() || go.isDestroyed()) return;
    if (!isRoot)
        if (auto* c = go.getComponent<Canvas>(); c && c->isActiveAndEnabled() && c->overrideSorting()) return;
    state = UiTree::apply(go, state);
    if (auto* g = go.getComponent<Graphic>(); g && g->isActiveAndEnabled()) out.push_back({g, state});
    for (auto* c : t.children()) visit(*c, state, false, out);
}

} // namespace

void UiTree::layout(std::span<Canvas* const> canvases, Vec2 screenSize) {
    for (Canvas* c : canvases) {
        if (!c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
        c->updateLayout(screenSize);
        fitPass(c->transform());
        placePass(c->transform());
    }
}

UiElementState UiTree::apply(const GameObject& go, UiElementState s) {
    if (auto* g = go.getComponent<CanvasGroup>(); g && g->enabled()) {
        if (g->ignoreParentGroups) {
            s.alpha = g->alpha;
            s.interactable = g->interactable;
            s.blocksRaycasts = g->blocksRaycasts;
        } else {
            s.alpha *= g->alpha;
            s.interactable = s.interactable && g->interactable;
            s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
        }
    }
    if (auto* m = go.getComponent<RectMask>(); m && m->enabled()) {
        if (auto* rt = dynamic_cast<RectTransform*>(&go.transform())) {
            Rect r = rt->screenRect();
            s.clip = s.clipped ? s.clip.intersect(r) : r;
            s.clipped = true;
        }
    }
    if (auto* sel = go.getComponent<Selectable>(); sel && sel->enabled()) {
        s.grey = std::max(s.grey, sel->greyAmount());
        if (!(s.interactable && sel->interactable()) && sel->passThroughWhenDisabled) s.passThrough = true;
    }
    return s;
}

UiElementState UiTree::stateOf(const Transform& element) {
    const Transform* chain[128];
    int n = 0;
    for (const Transform* t = &element; t && n < 128; t = t->parent()) chain[n++] = t;
    UiElementState s;
    while (n > 0) s = apply(chain[--n]->gameObject(), s);
    return s;
}

void UiTree::collect(std::span<Canvas* const> roots, std::vector<UiDrawItem>& out) {
    out.clear();
    for (Canvas* c : roots) {
        if (!c->isActiveAndEnabled()) continue;
        Transform& t = c->transform();
        UiElementState start = t.parent() ? stateOf(*t.parent()) : UiElementState{};
        visit(t, start, true, out);
    }
}

} // namespace hs
