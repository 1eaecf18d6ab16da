// Canvas bookkeeping, hit testing and pointer event dispatch for the first touch.
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace hs {

namespace {

// Turns one tracked touch into handler calls on interface objects and draws the canvases.
// processTouches lays everything out, then passes the touch to press, move or release, which
// hit-test through raycastInto and call handlers through execute. Hit tests and drawing share the
// item list items_, rebuilt by each of them from the current layout, so layout has to come first.
// Press, click, drag and hover targets are kept as ids between frames and looked up again through
// object(), so a target destroyed meanwhile becomes null instead of a stale pointer.
template <class I> bool handles(const GameObject& go) {
    for (auto& c : go.components())
        if (!c->isDestroyed() && c->isActiveAndEnabled() && dynamic_cast<I*>(c.get())) return true;
    return false;
}

// The nearest object from start up through its ancestors with an active handler of I.
template <class I> GameObject* findHandler(GameObject* start) {
    // Climbing lets a touch on a label reach the button that holds it. An object whose handler is
    // disabled is passed over and the search goes on above it.
    for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent()) {
        GameObject& go = t->gameObject();
        if (!go.isDestroyed() && go.activeInHierarchy() && handles<I>(go)) return &go;
    }
    return nullptr;
}

// Calls every active handler of I on the object; handlers may add or destroy components meanwhile.
template <class I, class F> void execute(GameObject* go, F&& call) {
    if (!go || go->isDestroyed() || !go->activeInHierarchy()) return;
    // The loop runs over raw pointers and reads isDestroyed through them, so a component destroyed
    // by a handler must stay allocated until the loop ends.
    std::vector<Component*> list;
    for (auto& c : go->components())
        list.push_back(c.get());
    for (Component* c : list) {
        // Checked again for each component, because an earlier handler may have disabled or
        // destroyed this one.
        if (c->isDestroyed() || !c->isActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<I*>(c)) call(*h);
    }
}

// The widget whose touch target this graphic is: one on the same object, or the parent's when this is
// its target graphic.
Selectable* touchOwner(Graphic& g, const UiRegistry& reg) {
    GameObject& go = g.gameObject();
    if (const UiNode* n = reg.find(go); n && n->selectable) return n->selectable;
    // The search stops at the direct parent, so a graphic nested deeper gets no enlarged touch
    // area from the widget.
    if (Transform* p = go.transform().parent())
        if (const UiNode* n = reg.find(p->gameObject());
            n && n->selectable && n->selectable->targetGraphic() == &g)
            return n->selectable;
    return nullptr;
}

} // namespace

// ---- canvases ----

void EventSystem::registerCanvas(Canvas& canvas) {
    // A canvas registered twice keeps its single entry and its place, which decides ties in
    // sortingRoots.
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end())
        canvases_.push_back(&canvas);
}

void EventSystem::unregisterCanvas(Canvas& canvas) {
    canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), &canvas), canvases_.end());
}

std::vector<Canvas*> EventSystem::sortingRoots() const {
    std::vector<Canvas*> out;
    for (Canvas* c : canvases_)
        if (c->isActiveAndEnabled() && c->isSortingRoot()) out.push_back(c);
    // The sort must be stable: orders 5, 0, 5 become 0, 5, 5 with the two fives still in
    // registration order, so equal canvases do not swap between frames.
    std::stable_sort(out.begin(), out.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
    return out;
}

// ---- screen and layout ----

Vec2 EventSystem::screenSize() const {
    // Both sides must be positive for the set size to count; otherwise the next source is asked.
    if (screenSize_.x > 0 && screenSize_.y > 0) return screenSize_;
    if (renderer_) return renderer_->outputSize();
    if (renderSystem_ && renderSystem_->renderer()) return renderSystem_->renderer()->outputSize();
    if (auto* input = world().getSystem<Input>()) return input->screenSize();
    return {1920, 1080};
}

void EventSystem::refreshLayout() {
    std::vector<Canvas*> roots;
    for (Canvas* c : canvases_)
        if (c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
    UiTree::layout(roots, screenSize(), registry_);
}

// ---- hit testing ----

void EventSystem::raycastInto(Vec2 p, std::vector<RaycastResult>& out, bool firstOnly) {
    // Does no layout itself: rectangles are those of the last layout, so callers refresh it
    // beforehand.
    out.clear();
    auto roots = sortingRoots();
    UiTree::collect(roots, items_, registry_);
    // Counts down from the last drawn item. The test comes before the decrement, so three items
    // give 2, 1, 0 and an empty list gives no pass.
    for (size_t i = items_.size(); i-- > 0;) {
        const UiDrawItem& item = items_[i];
        Graphic& g = *item.graphic;
        if (!g.raycastTarget() || !item.state.blocksRaycasts || item.state.passThrough) continue;
        if (item.state.clipped && !item.state.clip.contains(p)) continue;
        Vec2 minSize{};
        // A graphic without a widget keeps a zero minimum, so its rectangle is not enlarged.
        if (Selectable* s = touchOwner(g, registry_)) minSize = {s->minTouchSize, s->minTouchSize};
        if (!g.hitTest(p, minSize)) continue;
        out.push_back({&g.gameObject(), &g, static_cast<int>(i)});
        if (firstOnly) return;
    }
}

std::vector<RaycastResult> EventSystem::raycastAll(Vec2 p) {
    refreshLayout();
    std::vector<RaycastResult> out;
    raycastInto(p, out, false);
    return out;
}

GameObject* EventSystem::raycastTop(Vec2 p) {
    refreshLayout();
    std::vector<RaycastResult> out;
    raycastInto(p, out, true);
    return out.empty() ? nullptr : out.front().gameObject;
}

// Looks at all hits and not just the topmost, so an element covered by another one still counts.
bool EventSystem::isOver(Vec2 p, const GameObject& element) {
    for (auto& r : raycastAll(p))
        if (r.gameObject == &element || r.gameObject->transform().isChildOf(element.transform())) return true;
    return false;
}

// ---- pointer ----

GameObject* EventSystem::object(uint64_t id) const {
    // Id 0 stands for no target.
    if (!id) return nullptr;
    GameObject* go = world().findById(id);
    return go && !go->isDestroyed() ? go : nullptr;
}

GameObject* EventSystem::hovered() const {
    return hovered_.empty() ? nullptr : object(hovered_.front());
}

// Built anew before each group of calls, so every stage reports the ids and flags as they stand at
// that moment.
PointerEvent EventSystem::event() const {
    PointerEvent e;
    e.pointerId = static_cast<int>(pointerId_);
    e.position = position_;
    e.delta = delta_;
    e.pressPosition = pressPosition_;
    e.pointerEnter = hovered();
    e.pointerPress = object(pressId_);
    e.rawPointerPress = object(rawPressId_);
    e.pointerDrag = object(dragId_);
    e.dragging = dragging_;
    e.eligibleForClick = eligibleForClick_;
    e.useDragThreshold = useDragThreshold_;
    return e;
}

void EventSystem::earlyUpdate() {
    // Draw over the world through the render system's overlays (both live and die with the world).
    if (!overlayId_)
        if (auto* rs = world().getSystem<RenderSystem>()) {
            renderSystem_ = rs;
            overlayId_ = rs->addOverlay([this](Renderer& r) { draw(r); });
        }
    // With readInput off the overlay is still registered above, but touches and their layout wait
    // for the caller.
    if (!readInput) return;
    if (auto* input = world().getSystem<Input>()) processTouches(input->touches());
}

void EventSystem::processTouches(std::span<const Touch> touches) {
    // Laid out every frame, so code reading rectangles in its update sees this frame's screen.
    refreshLayout();
    if (!tracking_) {
        // Finger 0 when it begins, else the first touch that begins.
        const Touch* pick = nullptr;
        for (auto& t : touches) {
            if (t.phase != TouchPhase::Began) continue;
            if (t.id == 0) {
                pick = &t;
                break;
            }
            if (!pick) pick = &t;
        }
        // A finger that was already down when tracking ended is ignored here until it begins
        // again.
        if (!pick) return;
        tracking_ = true;
        pointerId_ = pick->id;
        press(pick->position);
        return;
    }
    const Touch* mine = nullptr;
    for (auto& t : touches)
        if (t.id == pointerId_) mine = &t;
    // The last known position stands in for the missing one.
    if (!mine) return release(position_, false); // the touch vanished: treat it as cancelled
    switch (mine->phase) {
    case TouchPhase::Began: // a new touch with the same id: finish the old one first
        // release clears tracking_, so the repeated call takes the press branch and does not come
        // back here.
        release(position_, false);
        return processTouches(touches);
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
        move(mine->position);
        break;
    case TouchPhase::Ended:
        // Moving first lets the final position count: a finger that jumps beyond the threshold in
        // its last frame loses the click.
        move(mine->position);
        release(mine->position, true);
        break;
    case TouchPhase::Canceled:
        move(mine->position);
        release(mine->position, false);
        break;
    }
}

// Compares the old and new ancestor chains and notifies just the difference, exits before enters.
// Sliding from button A to button B in the same panel gives A an exit and B an enter, while the
// panel hears nothing. hovered_ is replaced before the calls, so pointerEnter in these events is
// already the new target.
void EventSystem::updateHover(GameObject* target) {
    std::vector<uint64_t> chain;
    for (Transform* t = target ? &target->transform() : nullptr; t; t = t->parent())
        chain.push_back(t->gameObject().id());
    auto old = hovered_;
    hovered_ = chain;
    PointerEvent e = event();
    for (uint64_t id : old)
        if (std::find(chain.begin(), chain.end(), id) == chain.end())
            execute<IPointerExitHandler>(object(id), [&](IPointerExitHandler& h) { h.onPointerExit(e); });
    for (uint64_t id : chain)
        if (std::find(old.begin(), old.end(), id) == old.end())
            execute<IPointerEnterHandler>(object(id), [&](IPointerEnterHandler& h) { h.onPointerEnter(e); });
}

void EventSystem::press(Vec2 p) {
    position_ = pressPosition_ = p;
    delta_ = {};
    dragging_ = false;
    eligibleForClick_ = true;
    useDragThreshold_ = true;
    std::vector<RaycastResult> hits;
    raycastInto(p, hits, true);
    GameObject* hit = hits.empty() ? nullptr : hits.front().gameObject;
    pressedOnUi_ = hit != nullptr;
    float scale = 1;
    if (hit)
        if (auto* rt = dynamic_cast<RectTransform*>(&hit->transform()))
            if (Canvas* c = rt->rootCanvas()) scale = c->scaleFactor();
    // The threshold is in reference pixels while positions are window pixels: 10 at a canvas scale
    // of 1.5 becomes 15. A touch that hits nothing uses scale 1.
    thresholdPixels_ = dragThreshold * scale;

    // Enter handlers run before the press targets are looked up, so pointer enter comes before
    // pointer down.
    updateHover(hit);
    GameObject* down = findHandler<IPointerDownHandler>(hit);
    GameObject* click = findHandler<IPointerClickHandler>(hit);
    GameObject* drag = findHandler<IDragHandler>(hit);
    rawPressId_ = hit ? hit->id() : 0;
    // Without a down handler the click handler's object counts as pressed, so it still appears as
    // pointerPress.
    pressId_ = down ? down->id() : (click ? click->id() : 0);
    clickId_ = click ? click->id() : 0;
    dragId_ = drag ? drag->id() : 0;
    PointerEvent e = event();
    execute<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.onPointerDown(e); });
    if (drag) {
        PointerEvent d = event();
        execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.onInitializePotentialDrag(d); });
        // Reads back the flag from the event passed to the handlers. When it is false, the first
        // nonzero movement starts the drag.
        useDragThreshold_ = d.useDragThreshold;
    }
}

void EventSystem::move(Vec2 p) {
    delta_ = p - position_;
    position_ = p;
    std::vector<RaycastResult> hits;
    raycastInto(p, hits, true);
    updateHover(hits.empty() ? nullptr : hits.front().gameObject);
    bool pastThreshold = (p - pressPosition_).length() > thresholdPixels_;
    // Lost for the rest of the touch, even if the finger returns to where it began. A distance
    // exactly at the threshold still allows a click.
    if (pastThreshold) eligibleForClick_ = false;
    GameObject* drag = object(dragId_);
    // A stationary frame cannot begin a drag. With the threshold off, a movement of 3 pixels
    // starts one under a threshold of 10 and leaves the click possible.
    if (drag && !dragging_ && delta_ != Vec2{} && (pastThreshold || !useDragThreshold_)) {
        dragging_ = true;
        PointerEvent e = event();
        execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.onBeginDrag(e); });
        // The pressed widget lets go when something else takes the drag.
        if (pressId_ && pressId_ != dragId_) {
            GameObject* pressed = object(pressId_);
            // Cleared before the event is built, so this pointer up carries a null pointerPress
            // and release does not send a second one.
            pressId_ = 0;
            PointerEvent u = event();
            execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.onPointerUp(u); });
        }
    }
    // The movement that begins a drag also delivers its first onDrag, right after onBeginDrag.
    if (dragging_ && delta_ != Vec2{}) {
        PointerEvent e = event();
        execute<IDragHandler>(object(dragId_), [&](IDragHandler& h) { h.onDrag(e); });
    }
}

// Ends the touch in a fixed order: pointer up, click, end of drag, then hover exits. A cancelled
// touch goes the same way without the click.
void EventSystem::release(Vec2 p, bool allowClick) {
    position_ = p;
    delta_ = {};
    PointerEvent e = event();
    execute<IPointerUpHandler>(object(pressId_), [&](IPointerUpHandler& h) { h.onPointerUp(e); });
    if (allowClick && eligibleForClick_ && clickId_) {
        std::vector<RaycastResult> hits;
        raycastInto(p, hits, true);
        GameObject* now = findHandler<IPointerClickHandler>(hits.empty() ? nullptr : hits.front().gameObject);
        // The click needs the same handler object at both ends, not the same graphic: pressing a
        // button's label and lifting over its icon still clicks.
        if (now && now->id() == clickId_) {
            PointerEvent c = event();
            execute<IPointerClickHandler>(now, [&](IPointerClickHandler& h) { h.onPointerClick(c); });
        }
    }
    if (dragging_) {
        PointerEvent d = event();
        execute<IEndDragHandler>(object(dragId_), [&](IEndDragHandler& h) { h.onEndDrag(d); });
    }
    dragging_ = false;
    // Cleared before the hover update, so the exit events carry no press or drag target. tracking_
    // falls last, so isTracking stays true during all these calls.
    rawPressId_ = pressId_ = clickId_ = dragId_ = 0;
    // A lifted finger hovers over nothing.
    updateHover(nullptr);
    tracking_ = false;
    pressedOnUi_ = false;
}

// ---- drawing ----

void EventSystem::draw(Renderer& renderer) {
    Vec2 size = screenSize_.x > 0 && screenSize_.y > 0 ? screenSize_ : renderer.outputSize();
    std::vector<Canvas*> roots;
    for (Canvas* c : canvases_)
        if (c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
    // Laid out again because objects may have moved since the touches were handled, this time at
    // the size of the renderer being drawn to.
    UiTree::layout(roots, size, registry_);
    UiTree::collect(sortingRoots(), items_, registry_);
    bool clipOn = false;
    Rect clip;
    for (auto& item : items_) {
        if (item.state.alpha <= 0) continue;
        if (item.state.clipped && item.state.clip.empty()) continue;
        // At most one clip is pushed here at a time, and neighbours with the same clip share it.
        // Items clipped by A, A, none, B give push A, pop, push B, and the final pop after the
        // loop.
        if (item.state.clipped != clipOn || (clipOn && !(item.state.clip == clip))) {
            if (clipOn) renderer.popClip();
            clipOn = item.state.clipped;
            clip = item.state.clip;
            if (clipOn) renderer.pushClip(clip);
        }
        // An item wholly outside its clip would show nothing, so its draw call is skipped.
        if (clipOn && !item.graphic->rectTransform().screenRect().overlaps(clip)) continue;
        item.graphic->draw(renderer, item.state);
    }
    if (clipOn) renderer.popClip();
}

} // namespace hs
