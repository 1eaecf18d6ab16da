// Collecting, sorting, culling and drawing the world, then its tone and the overlays (see render_system.h).
#include "engine/render/render_system.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/render_context.h"
#include "engine/render/renderable.h"
#include "engine/render/renderer.h"
#include "engine/render/screen_tone.h"

namespace hs {

RenderSystem::RenderSystem(Renderer* renderer) : renderer_(renderer) {}

RenderSystem::~RenderSystem() {
    for (auto* r : renderables_) {
        r->system_ = nullptr;
        r->slot_ = -1;
    }
}

void RenderSystem::setSortingLayers(std::vector<std::string> names) {
    layers_ = std::move(names);
    if (layers_.empty()) layers_.push_back("Default");
    ++layersVersion_;
    warnedLayers_.clear();
}

int RenderSystem::sortingLayerIndex(std::string_view name) const {
    for (size_t i = 0; i < layers_.size(); ++i)
        if (layers_[i] == name) return static_cast<int>(i);
    return -1;
}

int RenderSystem::resolveLayer(Renderable& r) {
    if (r.layerVersion_ == layersVersion_) return r.layerIndex_;
    int i = sortingLayerIndex(r.sortingLayer_);
    if (i < 0) {
        if (std::find(warnedLayers_.begin(), warnedLayers_.end(), r.sortingLayer_) == warnedLayers_.end()) {
            warnedLayers_.push_back(r.sortingLayer_);
            Log::warning("Render: unknown sorting layer '" + r.sortingLayer_ + "' on '" +
                         r.gameObject().name() + "'; drawing it in '" + layers_[0] + "'");
        }
        i = 0;
    }
    r.layerIndex_ = i;
    r.layerVersion_ = layersVersion_;
    return i;
}

int RenderSystem::addOverlay(Overlay draw, int order) {
    int id = nextOverlayId_++;
    auto at = std::upper_bound(overlays_.begin(), overlays_.end(), order,
                               [](int o, const OverlayEntry& e) { return o < e.order; });
    overlays_.insert(at, {id, order, std::move(draw)});
    return id;
}

void RenderSystem::removeOverlay(int id) {
    overlays_.erase(std::remove_if(overlays_.begin(), overlays_.end(),
                                   [id](const OverlayEntry& e) { return e.id == id; }),
                    overlays_.end());
}

void RenderSystem::add(Renderable& r) {
    if (r.system_ == this) return;
    r.system_ = this;
    r.slot_ = static_cast<int>(renderables_.size());
    renderables_.push_back(&r);
}

void RenderSystem::remove(Renderable& r) {
    if (r.system_ != this || r.slot_ < 0) return;
    auto slot = static_cast<size_t>(r.slot_);
    renderables_[slot] = renderables_.back();
    renderables_[slot]->slot_ = r.slot_;
    renderables_.pop_back();
    r.slot_ = -1;
    r.system_ = nullptr;
}

void RenderSystem::addCamera(Camera& c) {
    if (std::find(cameras_.begin(), cameras_.end(), &c) == cameras_.end()) cameras_.push_back(&c);
}

void RenderSystem::removeCamera(Camera& c) {
    cameras_.erase(std::remove(cameras_.begin(), cameras_.end(), &c), cameras_.end());
}

void RenderSystem::onObjectDestroyed(GameObject& object) {
    if (tone_ && &tone_->gameObject() == &object) tone_ = nullptr;
}

Camera* RenderSystem::mainCamera() const {
    Camera* best = nullptr;
    for (auto* c : cameras_)
        if (c->isActiveAndEnabled() && (!best || c->depth() < best->depth())) best = c;
    return best;
}

void RenderSystem::scanWorld() {
    // Components enabled before this system was added did not find it; pick them up once.
    scanned_ = true;
    for (auto* r : world().findObjectsOfType<Renderable>())
        if (r->isActiveAndEnabled()) add(*r);
    for (auto* c : world().findObjectsOfType<Camera>())
        if (c->isActiveAndEnabled()) addCamera(*c);
    if (!tone_)
        if (auto* t = world().findObjectOfType<ScreenTone>(); t && t->isActiveAndEnabled()) tone_ = t;
}

void RenderSystem::drawWorld(Camera& camera) {
    Renderer& out = *renderer_;
    RenderContext ctx{out, camera, camera.worldToScreenMatrix(), camera.pixelsPerUnit(), camera.worldView()};
    const uint32_t mask = camera.cullingMask();
    items_.clear();
    for (Renderable* r : renderables_) {
        int layer = r->gameObject().layer();
        if (layer >= 0 && layer < 32 && !(mask & (1u << layer))) continue;
        Rect b;
        const bool bounded = r->worldBounds(b);
        if (bounded && !b.overlaps(ctx.worldView)) {
            if (b.empty()) continue; // nothing to draw at all
            ++culled_;
            out.stats().culled++;
            continue;
        }
        uint64_t key = (static_cast<uint64_t>(resolveLayer(*r)) << 32) |
                       static_cast<uint32_t>(static_cast<int64_t>(r->orderInLayer()) + 0x80000000LL);
        items_.push_back({key, r->creationIndex(), r, b, bounded});
    }
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        return a.key != b.key ? a.key < b.key : a.serial < b.serial;
    });
    drawn_ += static_cast<int>(items_.size());
    uint64_t stillKey = 0;
    const size_t still = stillPrefix(ctx, stillKey);
    if (still > 0) {
        liftStill(ctx, still, stillKey);
        RenderContext part = ctx;
        part.part = DrawPart::Still;
        out.drawBackPicture(reinterpret_cast<uintptr_t>(&camera), stillKey, [&] {
            drawRuns(0, still, part);
            drawRuns(still, items_.size(), part, true);
        });
        part.part = DrawPart::Moving;
        for (size_t k = 0; k < still; ++k)
            items_[k].r->draw(part);
    }
    drawRuns(still, items_.size(), ctx);
}

void RenderSystem::liftStill(const RenderContext& ctx, size_t n, uint64_t& key) {
    // A big still picture further up (the shadow strips beyond a map's edge) covers much of the screen,
    // which blended costs the software renderer far more than inside the opaque copy. It may join the
    // picture when nothing drawn between it and the picture reaches where it lies: then it looks the same.
    const float big = ctx.worldView.w * ctx.worldView.h / 16;
    for (size_t i = n; i < items_.size(); ++i) {
        Item& it = items_[i];
        if (!it.bounded || it.bounds.w * it.bounds.h < big) continue;
        uint64_t k = 0;
        if (!it.r->stillKey(ctx, k)) continue;
        Renderable& r = *it.r;
        const bool held = r.lastStillPass_ + 1 == worldPasses_ && r.lastStillKey_ == k;
        r.lastStillKey_ = k;
        r.lastStillPass_ = worldPasses_;
        if (!held) continue;
        bool alone = true;
        for (size_t j = n; j < i && alone; ++j)
            alone = items_[j].lifted || (items_[j].bounded && !items_[j].bounds.overlaps(it.bounds));
        if (!alone) continue;
        it.lifted = true;
        for (uint64_t v : {k, it.serial, it.key, uint64_t(i)})
            key = (key ^ v) * 0x100000001b3ull;
    }
}

size_t RenderSystem::stillPrefix(const RenderContext& ctx, uint64_t& key) {
    // Items join while their keys hold from one pass to the next: one that keeps changing (a map under a
    // moving camera) would repaint the whole picture every frame, so it ends the run instead.
    const uint64_t pass = ++worldPasses_;
    size_t asked = 0, held = items_.size();
    for (; asked < items_.size(); ++asked) {
        Renderable& r = *items_[asked].r;
        uint64_t k = 0;
        if (!r.stillKey(ctx, k)) break;
        if (held == items_.size() && (r.lastStillPass_ + 1 != pass || r.lastStillKey_ != k)) held = asked;
        r.lastStillKey_ = k;
        r.lastStillPass_ = pass;
    }
    size_t n = std::min(asked, held);
    // A run of equal layer and order is not split: its halos all go under its bodies.
    while (n > 0 && n < items_.size() && items_[n].key == items_[n - 1].key)
        --n;
    key = 0xcbf29ce484222325ull ^ n;
    for (size_t i = 0; i < n; ++i)
        for (uint64_t v : {items_[i].r->lastStillKey_, items_[i].serial, items_[i].key})
            key = (key ^ v) * 0x100000001b3ull;
    return n;
}

void RenderSystem::drawRuns(size_t from, size_t to, const RenderContext& ctx, bool lifted) {
    Renderer& out = *renderer_;
    for (size_t i = from; i < to;) {
        size_t j = i;
        bool glow = false;
        while (j < to && items_[j].key == items_[i].key) {
            glow |= items_[j].lifted == lifted && items_[j].r->hasGlow();
            ++j;
        }
        if (glow) {
            out.beginAdditivePass();
            for (size_t k = i; k < j; ++k)
                if (items_[k].lifted == lifted && items_[k].r->hasGlow()) items_[k].r->drawGlow(ctx);
            out.endAdditivePass();
        }
        for (size_t k = i; k < j; ++k)
            if (items_[k].lifted == lifted) items_[k].r->draw(ctx);
        i = j;
    }
}

void RenderSystem::drawFrame() {
    drawn_ = culled_ = 0;
    if (!renderer_) return;
    renderer_->resetStats();
    renderer_->beginFrame();
    if (!scanned_) scanWorld();
    Vec2 screen = renderer_->outputSize();
    std::vector<Camera*> cams;
    for (auto* c : cameras_)
        if (c->isActiveAndEnabled()) {
            c->setScreenSize(screen);
            if (c->keepAspect() > 0) c->setViewport(Camera::letterboxViewport(screen, c->keepAspect()));
            cams.push_back(c);
        }
    if (renderer_->isNull()) {
        // Headless: nothing to see, but keep the counters meaningful.
        drawn_ = static_cast<int>(renderables_.size());
        renderer_->stats().commands += drawn_;
        auto list = overlays_; // an overlay may add or remove overlays
        for (auto& o : list)
            o.draw(*renderer_);
        return;
    }
    std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth() < b->depth(); });
    renderer_->clear(barColor_);
    for (Camera* cam : cams) {
        Rect px = cam->pixelRect();
        if (px.empty()) continue;
        // Clip only when there are bars to protect: a clipped software raster is slower.
        bool clip = !(px == Rect{0, 0, screen.x, screen.y});
        if (cam->clearsBackground()) renderer_->clear(cam->background(), px);
        if (clip) renderer_->pushClip(px);
        drawWorld(*cam);
        if (clip) renderer_->popClip();
    }
    // The tone is the light of the world (an evening, a storm): the interface drawn after it keeps its
    // colours.
    if (tone_ && tone_->isActiveAndEnabled() && !tone_->isNeutral()) {
        Vec3 t = tone_->tone();
        Rect a = tone_->area();
        renderer_->applyTone(t.x, t.y, t.z,
                             Rect{a.x * screen.x, a.y * screen.y, a.w * screen.x, a.h * screen.y});
    }
    auto list = overlays_; // an overlay may add or remove overlays
    for (auto& o : list)
        o.draw(*renderer_);
    renderer_->flush();
}

void RenderSystem::render() {
    drawFrame();
    if (autoPresent_ && renderer_) renderer_->present();
}

} // namespace hs
