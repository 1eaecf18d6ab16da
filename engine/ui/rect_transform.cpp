// Anchor layout of interface rectangles and conversions between canvas, local and window space.
#include "engine/ui/rect_transform.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"

namespace hs {

namespace {
// Derives an element's place from its parent's rectangle: size() and rect() are computed on demand
// up the parent chain, while the position lives in localPosition() and is reconciled by
// syncLayout(). The anchored position is localPosition() minus ref_, so the setters here that
// change anchors, pivot or size read it first and write it back afterwards. Positions read by
// reflect() wait as pending until the first sync. Window conversions first sync the ancestors from
// the top down, then flip y with the canvas height.
Vec2 mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}
} // namespace

void RectTransform::reflect(Reflector& r) {
    r.field("anchorMin", anchorMin_);
    r.field("anchorMax", anchorMax_);
    r.field("pivot", pivot_);
    r.field("sizeDelta", sizeDelta_);
    if (r.reading()) {
        // Offsets are the handy form for stretched elements; they combine with sizeDelta as the setters do.
        if (r.has("anchoredPosition")) {
            Vec2 v = pendingAnchored_;
            r.field("anchoredPosition", v);
            setPending(v);
        }
        if (r.has("offsetMin")) {
            Vec2 v;
            r.field("offsetMin", v);
            // Moves one edge and keeps the opposite one. With pivot 0.5, size 100 and position 0
            // the lower edge is at -50; reading 10 gives change 60, size 40 and position 30, so
            // the upper edge stays at 50.
            Vec2 change = v - (pendingAnchored_ - mul(sizeDelta_, pivot_));
            sizeDelta_ -= change;
            setPending(pendingAnchored_ + mul(change, Vec2{1 - pivot_.x, 1 - pivot_.y}));
        }
        if (r.has("offsetMax")) {
            Vec2 v;
            r.field("offsetMax", v);
            Vec2 change = v - (pendingAnchored_ + mul(sizeDelta_, Vec2{1 - pivot_.x, 1 - pivot_.y}));
            sizeDelta_ += change;
            setPending(pendingAnchored_ + mul(change, pivot_));
        }
    } else {
        Vec2 ap = anchoredPosition();
        r.field("anchoredPosition", ap);
    }
    float rot = localRotation();
    r.field("rotation", rot);
    Vec3 scale = localScale();
    r.field("scale", scale);
    if (r.reading()) {
        setLocalRotation(rot);
        setLocalScale(scale);
    }
}

RectTransform* RectTransform::parentRect() const {
    return dynamic_cast<RectTransform*>(parent());
}

// A parent that is not a RectTransform counts as size zero, which leaves sizeDelta_ alone. In a
// parent 400 wide, anchors 0 to 1 with sizeDelta -20 give 380.
Vec2 RectTransform::size() const {
    Vec2 parentSize = parentRect() ? parentRect()->size() : Vec2{};
    return mul(parentSize, anchorMax_ - anchorMin_) + sizeDelta_;
}

Rect RectTransform::rect() const {
    Vec2 s = size();
    return {-s.x * pivot_.x, -s.y * pivot_.y, s.x, s.y};
}

Vec2 RectTransform::anchorReference() const {
    RectTransform* p = parentRect();
    if (!p) return {};
    Rect pr = p->rect();
    Vec2 lo{pr.x + pr.w * anchorMin_.x, pr.y + pr.h * anchorMin_.y};
    Vec2 hi{pr.x + pr.w * anchorMax_.x, pr.y + pr.h * anchorMax_.y};
    // The pivot picks the point inside the anchor box: in a parent 400 wide with a centred pivot,
    // anchors 0.25 and 0.75 span -100 to 100, and an own pivot of 0 gives -100.
    return lo + mul(hi - lo, pivot_);
}

void RectTransform::setPending(Vec2 anchored) {
    pendingAnchored_ = anchored;
    pendingStamp_ = localPosition().xy();
    hasPending_ = true;
}

void RectTransform::syncLayout() {
    const Transform* p = parent();
    Vec2 fresh = anchorReference();
    Vec3 lp = localPosition();
    if (hasPending_) {
        // An unchanged stamp means nobody has moved the element since the value was read;
        // otherwise the newer local position wins. hasPending_ starts out true, so a new element
        // still at local zero is put on its anchor point.
        if (lp.xy() == pendingStamp_) setLocalPosition({fresh + pendingAnchored_, lp.z});
        // Only a move of the reference under the same parent shifts the element. After a change of
        // parent the old ref_ means nothing, so the local position stands and the new reference is
        // just recorded.
        hasPending_ = false;
    } else if (refValid_ && p == refParent_ && fresh != ref_) {
        // The anchor box moved (the parent changed size): keep the anchored position.
        Vec2 d = fresh - ref_;
        setLocalPosition({lp.x + d.x, lp.y + d.y, lp.z});
    }
    ref_ = fresh;
    refParent_ = p;
    refValid_ = true;
}

void RectTransform::syncChain() const {
    RectTransform* chain[64];
    int n = 0;
    for (auto* t = const_cast<RectTransform*>(this); t && n < 64; t = t->parentRect())
        chain[n++] = t;
    // The chain was gathered from this element upwards, so walking it backwards syncs parents
    // before children. At most 64 levels are gathered.
    while (n > 0)
        chain[--n]->syncLayout();
}

Vec2 RectTransform::anchoredPosition() const {
    const_cast<RectTransform*>(this)->syncLayout();
    return localPosition().xy() - ref_;
}

void RectTransform::setAnchoredPosition(Vec2 p) {
    // Settles any pending value and refreshes ref_, which the next line adds to p.
    syncLayout();
    setLocalPosition({ref_ + p, localPosition().z});
}

void RectTransform::setAnchorMin(Vec2 v) {
    setAnchors(v, anchorMax_);
}
void RectTransform::setAnchorMax(Vec2 v) {
    setAnchors(anchorMin_, v);
}

void RectTransform::setAnchors(Vec2 min, Vec2 max) {
    Vec2 ap = anchoredPosition();
    anchorMin_ = min;
    anchorMax_ = max;
    setAnchoredPosition(ap);
}

// The pivot point keeps its anchored position and the rectangle shifts around it: with coinciding
// anchors and width 100, going from pivot 0.5 to 0 changes its span from -50..50 to 0..100 about
// that point.
void RectTransform::setPivot(Vec2 v) {
    Vec2 ap = anchoredPosition();
    pivot_ = v;
    setAnchoredPosition(ap);
}

Vec2 RectTransform::offsetMin() const {
    return anchoredPosition() - mul(sizeDelta_, pivot_);
}
Vec2 RectTransform::offsetMax() const {
    return anchoredPosition() + mul(sizeDelta_, Vec2{1 - pivot_.x, 1 - pivot_.y});
}

void RectTransform::setOffsetMin(Vec2 v) {
    Vec2 change = v - offsetMin();
    Vec2 ap = anchoredPosition();
    sizeDelta_ -= change;
    setAnchoredPosition(ap + mul(change, Vec2{1 - pivot_.x, 1 - pivot_.y}));
}

void RectTransform::setOffsetMax(Vec2 v) {
    Vec2 change = v - offsetMax();
    Vec2 ap = anchoredPosition();
    sizeDelta_ += change;
    setAnchoredPosition(ap + mul(change, pivot_));
}

void RectTransform::setSize(Vec2 s) {
    Vec2 parentSize = parentRect() ? parentRect()->size() : Vec2{};
    Vec2 ap = anchoredPosition();
    // Takes off the part the anchors already supply: 300 wanted in a parent 400 wide with anchors
    // 0 to 1 stores -100.
    sizeDelta_ = s - mul(parentSize, anchorMax_ - anchorMin_);
    setAnchoredPosition(ap);
}

void RectTransform::stretch(Vec2 insetMin, Vec2 insetMax) {
    setAnchors({0, 0}, {1, 1});
    setOffsetMin(insetMin);
    // Offsets grow to the right and up, so an inset from the upper right edge is negative. Each
    // offset setter keeps the other edge, so the first inset survives this call.
    setOffsetMax(-insetMax);
}

std::array<Vec2, 4> RectTransform::worldCorners() const {
    syncChain();
    Rect r = rect();
    return {transformPoint({r.x, r.y}), transformPoint({r.x, r.y + r.h}),
            transformPoint({r.x + r.w, r.y + r.h}), transformPoint({r.x + r.w, r.y})};
}

Rect RectTransform::screenRect() const {
    auto c = worldCorners();
    float h = screenHeight();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    // The top edge y1 becomes the window y: on a screen 1000 high, 200..300 from the bottom gives
    // y 700 and height 100.
    return {x0, h - y1, x1 - x0, y1 - y0};
}

Vec2 RectTransform::screenToLocal(Vec2 windowPoint) const {
    syncChain();
    return inverseTransformPoint({windowPoint.x, screenHeight() - windowPoint.y});
}

Vec2 RectTransform::localToScreen(Vec2 local) const {
    syncChain();
    Vec2 w = transformPoint(local);
    return {w.x, screenHeight() - w.y};
}

// Tests in local space, so rotation and scale are accounted for and minSize counts in local units.
// A width of 20 with a minimum of 44 gains 12 on each side; points on the edges count as inside.
bool RectTransform::containsScreenPoint(Vec2 windowPoint, Vec2 minSize) const {
    Vec2 p = screenToLocal(windowPoint);
    Rect r = rect();
    if (r.w < minSize.x) {
        r.x -= (minSize.x - r.w) * 0.5f;
        r.w = minSize.x;
    }
    if (r.h < minSize.y) {
        r.y -= (minSize.y - r.h) * 0.5f;
        r.h = minSize.y;
    }
    return p.x >= r.x && p.x <= r.x + r.w && p.y >= r.y && p.y <= r.y + r.h;
}

Canvas* RectTransform::rootCanvas() const {
    Transform& root = const_cast<RectTransform*>(this)->root();
    if (auto* es = root.gameObject().world().getSystem<EventSystem>()) {
        // With an event system its registry decides alone: a root without an entry gives null, and
        // the component lookup below is not tried.
        const UiNode* n = es->registry().find(root.gameObject());
        return n ? n->canvas : nullptr;
    }
    return root.gameObject().getComponent<Canvas>();
}

float RectTransform::screenHeight() const {
    Canvas* c = rootCanvas();
    return c ? c->screenSize().y : 0.0f;
}

} // namespace hs
