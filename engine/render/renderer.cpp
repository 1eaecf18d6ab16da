// Batched drawing through SDL_RenderGeometry (see renderer.h).
#include "engine/render/renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/render/font_cache.h"
#include "engine/render/shape_mesh.h"
#include "engine/render/text_layout.h"

namespace hs {

namespace {

// Clamps each channel to 0..1 before scaling and rounds to the nearest step, so 0.5 becomes 128
// and a value of 1.7 becomes 255 instead of wrapping around in the byte.
SDL_Color toSdl(const Color& c) {
    auto b = [](float v) { return static_cast<Uint8>(clamp01(v) * 255.0f + 0.5f); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// SDL's additive mode leaves the destination's alpha as it was. Light added onto a clear texture
// therefore has colour but no cover, the case keepPicture has to repair when a picture is kept.
SDL_BlendMode toSdl(BlendMode m) {
    return m == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

SDL_FPoint fp(Vec2 v) {
    return {v.x, v.y};
}

constexpr float kFeather = 1.0f; // width of the soft edge, pixels
// Cells that carry their own colours are for steady sprites; a colour in a tween takes the two masks
// instead of baking a new cell every frame.
constexpr int kBodyBakesPerFrame = 96;
// Pages for the colourless masks (halos, fills, outlines tinted when drawn), apart from the cells in their
// own colours so that shapes waiting for their own cell, or in a colour tween, never push those out.
constexpr int kMaskPages = 8;
constexpr float kMiterLimit = 4.0f; // longest corner offset, in widths

// Offset direction at each point of a polyline so that moving by d * m moves both edges by d.
Vec2 miter(Vec2 n0, Vec2 n1, float limit = kMiterLimit) {
    // For unit normals k is 1 + cos of the turn, and (n0 + n1) / k has a component of exactly 1
    // along both normals. A straight run gives k = 2 and the normal itself; a right angle with
    // normals (1, 0) and (0, 1) gives k = 1 and (1, 1), about 1.41 long.
    float k = 1.0f + Vec2::dot(n0, n1);
    if (k < 0.05f) return n1; // folds back on itself
    Vec2 m = (n0 + n1) * (1.0f / k);
    float len = m.length();
    // The length grows as sqrt(2 / k). With the default limit of 4 the cap applies once k falls
    // below 0.125; without it a sharp corner would shoot out a long spike. Scaling keeps the
    // direction and shortens only the reach.
    return len > limit ? m * (limit / len) : m;
}

} // namespace

// Geometry that waits for one SDL call, all with the same texture and blend, plus scratch buffers
// kept so that drawing does not allocate each time. The scratch is shared: a mesh, edge list or
// layout held here is good only until the next draw that fills the same buffer.
struct Renderer::Batch {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    SDL_Texture* texture = nullptr;
    BlendMode blend = BlendMode::Alpha;
    // Scratch space reused by every draw.
    ShapeMesh mesh;
    // Two parallel lists indexed by edge point: the transformed position and its corner offset.
    // computeEdges fills both and emitBand reads them, so they describe the last mesh passed to
    // computeEdges.
    std::vector<Vec2> edge, miters;
    std::vector<std::pair<Vec2, Vec2>> glowDirs; // point, outward direction
    std::vector<ShapeMesh::Loop> loops;
    // Points left after near-duplicates are dropped. emitGlow keeps one loop here and emitStrip
    // one line; widths and colors run parallel to it in emitStrip.
    std::vector<Vec2> points;
    std::vector<float> widths;
    std::vector<Color> colors;
    TextLayout layout;
    std::vector<uint32_t> cellLight, cellBody; // a lit cell's two halves, read back
};

// A null sdl is accepted: nothing reaches a screen, yet counters and, when set, the capture still
// work. The SDL renderer is used but not destroyed by this class.
Renderer::Renderer(SDL_Renderer* sdl) : sdl_(sdl), batch_(std::make_unique<Batch>()) {
    fonts_ = std::make_unique<FontCache>(sdl);
    // Glyph quads waiting in the batch hold coordinates into the font pages. They have to be drawn
    // before those pages are reset, or they would show whatever glyphs are put there next.
    fonts_->beforeAtlasReset = [this] { flush(); };
    batch_->vertices.reserve(1 << 16);
    batch_->indices.reserve(1 << 17);
    // Cells are baked by rendering into a texture, so without render targets there is no atlas and
    // shapes are tessellated. Both atlases are made together, which is why the other methods test
    // just atlas_ before poolFor may dereference either.
    if (sdl_ && SDL_RenderTargetSupported(sdl_)) {
        atlas_ = std::make_unique<ShapeAtlas>(sdl_);
        maskAtlas_ = std::make_unique<ShapeAtlas>(sdl_, kMaskPages);
    }
    bodyBakesLeft_ = kBodyBakesPerFrame;
}

// The textures belong to the SDL renderer, which must still exist when this runs. The picture
// lists and images hold plain pointers, so each texture is destroyed by hand; an image entry can
// be null after a failed load.
Renderer::~Renderer() {
    fonts_.reset();
    atlas_.reset();
    maskAtlas_.reset();
    for (auto& c : cached_)
        if (c.texture) SDL_DestroyTexture(c.texture);
    for (auto& m : merged_)
        if (m.texture) SDL_DestroyTexture(m.texture);
    for (auto& b : back_)
        if (b.texture) SDL_DestroyTexture(b.texture);
    for (auto& [path, img] : images_)
        if (img && img->texture_) SDL_DestroyTexture(img->texture_);
}

Vec2 Renderer::outputSize() const {
    if (!sdl_) return nullSize_;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

// Flushing first sends geometry already batched to the old destination, not the new one. The
// vectors are not owned and must outlive the capture; runs may be null, but nothing is recorded
// unless both vertices and indices are given. A capture also lets shapes be built without an SDL
// renderer.
void Renderer::setCapture(std::vector<SDL_Vertex>* vertices, std::vector<int>* indices,
                          std::vector<CapturedRun>* runs) {
    flush();
    captureVertices_ = vertices;
    captureIndices_ = indices;
    captureRuns_ = runs;
}

// ---------------------------------------------------------------- frame

void Renderer::clear(Color color) {
    if (!sdl_) return;
    // What is still batched was drawn before the clear, so it goes out first; left in the batch it
    // would appear on top of the cleared frame. The flush also resets untouched_ and freshArea_,
    // so they have to be set after it.
    flush();
    SDL_Color c = toSdl(color);
    SDL_RenderSetClipRect(sdl_, nullptr);
    SDL_SetRenderDrawColor(sdl_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(sdl_);
    applyClip();
    untouched_ = true;
    // Packed as ARGB with full alpha; black is 0xFF000000. The back picture and merged pictures
    // start from this colour and compare it later to notice that the background changed.
    clearColor_ = 0xFF000000u | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b;
    freshArea_ = SDL_Rect{0, 0, 0, 0};
    SDL_GetRendererOutputSize(sdl_, &freshArea_.w, &freshArea_.h);
    // After a clear that is not opaque no area counts as fresh, so drawBackPicture paints straight
    // to the output instead of keeping a picture based on clearColor_.
    if (c.a != 255) freshArea_ = {};
}

void Renderer::clear(Color color, const Rect& rect) {
    if (!sdl_) return;
    flush();
    SDL_Color c = toSdl(color);
    {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(sdl_, &w, &h);
        const bool whole = rect.x <= 0 && rect.y <= 0 && rect.right() >= static_cast<float>(w) &&
                           rect.bottom() >= static_cast<float>(h);
        // The whole output has to be covered, with no clip on the stack and an opaque colour,
        // before a chain of cached copies may be merged onto the clear colour. A clear of one
        // viewport still records its own area in freshArea_.
        untouched_ = whole && clips_.empty() && c.a == 255;
        clearColor_ = 0xFF000000u | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b;
        // What lies inside the cleared whole pixels is known: the clear colour.
        const SDL_Rect out{0, 0, w, h};
        // Rounds inwards, so a pixel that is only partly covered is not counted as known. A
        // rectangle from x = 10.4 to 30.4 gives pixels 11 to 29, a width of 19.
        const SDL_Rect area{static_cast<int>(std::ceil(rect.x)), static_cast<int>(std::ceil(rect.y)),
                            static_cast<int>(std::floor(rect.right())) - static_cast<int>(std::ceil(rect.x)),
                            static_cast<int>(std::floor(rect.bottom())) -
                                static_cast<int>(std::ceil(rect.y))};
        if (c.a != 255 || !SDL_IntersectRect(&out, &area, &freshArea_)) freshArea_ = {};
    }
    SDL_RenderSetClipRect(sdl_, nullptr);
    // The fill replaces what is there, alpha included, instead of blending with it. The clip is
    // lifted around it so the given rectangle is filled whatever has been pushed, and applyClip
    // puts the clip back.
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_, c.r, c.g, c.b, c.a);
    SDL_FRect r{rect.x, rect.y, rect.w, rect.h};
    SDL_RenderFillRectF(sdl_, &r);
    applyClip();
}

// Call before reserve: a change of texture or blend flushes, which empties the batch and would
// leave an earlier base index pointing at nothing. Consecutive draws with the same pair share one
// SDL call. Waiting cached copies were asked for earlier, so they are resolved before the batch is
// switched.
void Renderer::useRun(SDL_Texture* texture, BlendMode blend) {
    resolveChain();
    if (texture != batch_->texture || blend != batch_->blend) {
        flush();
        batch_->texture = texture;
        batch_->blend = blend;
    }
}

// Makes room for vertices and returns the index of the first; the caller writes them and appends
// its indices offset by that base. Indices get capacity only, not size. Take vertices.data() after
// this call, as the resize may move the storage.
int Renderer::reserve(int vertexCount, int indexCount) {
    resolveChain();
    int base = static_cast<int>(batch_->vertices.size());
    batch_->vertices.resize(static_cast<size_t>(base + vertexCount));
    size_t need = batch_->indices.size() + static_cast<size_t>(indexCount);
    // Doubling matters because reserve asked for the exact need on each small draw could
    // reallocate and copy the whole list over and over.
    if (need > batch_->indices.capacity())
        batch_->indices.reserve(std::max(need, 2 * batch_->indices.capacity()));
    return base;
}

void Renderer::flush() {
    // Cached copies still waiting come before whatever is drawn next, so they are turned into
    // draws first. resolveChain may itself flush; its resolving_ flag stops the two from calling
    // each other without end.
    resolveChain();
    Batch& b = *batch_;
    // With no indices there is nothing to draw: leftover vertices are dropped, no draw call is
    // counted, and untouched_ and freshArea_ keep their values. That lets a flush straight after a
    // clear leave the frame known as clear.
    if (b.indices.empty()) {
        b.vertices.clear();
        return;
    }
    if (sdl_) {
        // SDL_RenderGeometry takes its blend mode from the texture when there is one and from the
        // renderer's draw state otherwise, so the mode has to be set in the matching place just
        // before the call.
        if (b.texture)
            SDL_SetTextureBlendMode(b.texture, toSdl(b.blend));
        else
            SDL_SetRenderDrawBlendMode(sdl_, toSdl(b.blend));
        SDL_RenderGeometry(sdl_, b.texture, b.vertices.data(), static_cast<int>(b.vertices.size()),
                           b.indices.data(), static_cast<int>(b.indices.size()));
    }
    // Batch indices start at 0 in each flush, while the capture holds many flushes in one list.
    // Adding the size before the append keeps them right: with 100 vertices already captured,
    // index 2 is stored as 102.
    if (captureVertices_ && captureIndices_) {
        int base = static_cast<int>(captureVertices_->size());
        if (captureRuns_)
            captureRuns_->push_back({base, static_cast<int>(b.vertices.size()),
                                     static_cast<int>(captureIndices_->size()),
                                     static_cast<int>(b.indices.size()), b.texture, b.blend});
        captureVertices_->insert(captureVertices_->end(), b.vertices.begin(), b.vertices.end());
        for (int i : b.indices)
            captureIndices_->push_back(base + i);
    }
    // The output now holds more than the clear colour, so neither a merged picture nor the back
    // picture may assume a bare background until the next clear.
    untouched_ = false;
    freshArea_ = {};
    stats_.drawCalls++;
    stats_.triangles += static_cast<int>(b.indices.size() / 3);
    stats_.vertices += static_cast<int>(b.vertices.size());
    b.vertices.clear();
    b.indices.clear();
}

// Ends the frame in a fixed order: draw what waits, show it, hand the counters over to lastStats_,
// then start the next frame. The flush also resolves waiting cached copies before beginFrame may
// destroy the pictures they refer to. Without an SDL renderer the counters still roll over.
void Renderer::present() {
    flush();
    if (sdl_) SDL_RenderPresent(sdl_);
    lastStats_ = stats_;
    stats_ = {};
    beginFrame();
}

// Until endAdditivePass, additive atlas quads are gathered per page by emitCellQuad instead of
// entering the batch, so halos that alternate between pages do not cost a draw call each. Adding
// light gives the same sum in any order, which is what allows the regrouping.
void Renderer::beginAdditivePass() {
    additivePass_ = true;
}

// Sends the gathered quads as one run per page. Call it before drawing the bodies that should lie
// over the halos; outside a pass it does nothing.
void Renderer::endAdditivePass() {
    if (!additivePass_) return;
    additivePass_ = false;
    for (PageQuads& q : additiveQuads_) {
        if (q.vertices.empty()) continue;
        useRun(q.page, BlendMode::Additive);
        const int n = static_cast<int>(q.vertices.size());
        // Four vertices make a quad of two triangles: 12 vertices are 3 quads and need 18 indices.
        int base = reserve(n, n / 4 * 6);
        std::copy(q.vertices.begin(), q.vertices.end(), batch_->vertices.begin() + base);
        for (int k = base; k < base + n; k += 4)
            batch_->indices.insert(batch_->indices.end(), {k, k + 1, k + 2, k, k + 2, k + 3});
        // The page's entry stays with its storage, so the next pass can fill it without
        // allocating.
        q.vertices.clear();
    }
}

// Renews the per-frame allowances (body bakes, one clearing of each atlas) and drops pictures that
// have gone unused for more than kCachedPictureFrames frames. The textures are output-sized, so
// they should not outlive their use for long.
void Renderer::beginFrame() {
    bodyBakesLeft_ = kBodyBakesPerFrame;
    atlasClearedNow_ = false;
    maskClearedNow_ = false;
    ++frameNumber_;
    // The index moves on only when nothing was erased, since an erase shifts the next entry into
    // the same place. The two loops below work the same way.
    for (size_t i = 0; i < cached_.size();) {
        if (frameNumber_ - cached_[i].lastFrame > kCachedPictureFrames) {
            if (cached_[i].texture) SDL_DestroyTexture(cached_[i].texture);
            cached_.erase(cached_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    for (size_t i = 0; i < back_.size();) {
        if (frameNumber_ - back_[i].lastFrame > kCachedPictureFrames) {
            if (back_[i].texture) SDL_DestroyTexture(back_[i].texture);
            back_.erase(back_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    for (size_t i = 0; i < merged_.size();) {
        if (frameNumber_ - merged_[i].lastFrame > kCachedPictureFrames) {
            if (merged_[i].texture) SDL_DestroyTexture(merged_[i].texture);
            merged_.erase(merged_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

// ---------------------------------------------------------------- cached pictures

void Renderer::setCachedPictures(bool on) {
    // Waiting copies go out under the old setting. Switching on also lets caching be tried again
    // after a failure, because drawCached turns cacheOn_ off when a texture cannot be made or read
    // back.
    flush();
    cacheOn_ = on;
}

void Renderer::drawCached(uint64_t owner, uint64_t key, const std::function<void()>& paint) {
    // These cases need the real drawing: no usable render target, caching switched off, a picture
    // already being painted (an inner one simply becomes part of it), or a capture that must
    // receive the geometry rather than a copy.
    if (!sdl_ || !cacheOn_ || painting_ || captureVertices_ || !SDL_RenderTargetSupported(sdl_)) {
        paint();
        return;
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl_, &w, &h);
    if (w <= 0 || h <= 0) return;
    auto it = std::find_if(cached_.begin(), cached_.end(),
                           [&](const CachedPicture& c) { return c.owner == owner; });
    if (it == cached_.end()) {
        // Each picture is a texture the size of the output: past a few, the rest draw as they are.
        if (static_cast<int>(cached_.size()) >= kMaxCachedPictures) {
            paint();
            return;
        }
        it = cached_.insert(cached_.end(), CachedPicture{owner});
        // The inverted key is certain to differ from the one passed in, so the comparison below
        // treats a new entry as just changed and starts its waiting time.
        it->key = ~key;
    }
    CachedPicture& c = *it;
    c.lastFrame = frameNumber_;
    // Only the key and the output size are compared, so the key has to change with anything else
    // that alters the picture, the current clip included. A change restarts the wait and marks the
    // old pixels stale, but keeps the texture for reuse.
    if (c.key != key) {
        c.key = key;
        c.stillSince = frameNumber_;
        c.painted = false;
    }
    // A picture is kept only once it has stood still a while: one that keeps changing is drawn as it is.
    if (frameNumber_ - c.stillSince < static_cast<uint64_t>(kStillFrames)) {
        paint();
        return;
    }
    if (c.width != w || c.height != h) c.painted = false;
    if (!c.painted && (!c.texture || c.width != w || c.height != h)) {
        if (c.texture) SDL_DestroyTexture(c.texture);
        c.texture = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        c.width = w;
        c.height = h;
        if (!c.texture) {
            Log::warning(std::string("Render: no texture for a cached picture: ") + SDL_GetError());
            cacheOn_ = false;
            paint();
            return;
        }
    }
    if (!c.painted) {
        // The batch belongs to the target that is current now; left waiting, it would be drawn
        // into the picture after the switch.
        flush();
        SDL_Texture* previous = SDL_GetRenderTarget(sdl_);
        SDL_SetRenderTarget(sdl_, c.texture);
        SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 0);
        SDL_RenderSetClipRect(sdl_, nullptr);
        SDL_RenderClear(sdl_);
        // The clip is set again because the target changed. The picture is painted under the same
        // clip as a direct draw would be, so a later copy shows the same cut edges.
        applyClip();
        // Halos painted during a pass of halos go into the picture, not into the pass' gathered quads.
        const bool pass = additivePass_;
        additivePass_ = false;
        painting_ = true;
        paint();
        // Has to come before the target is switched back, or the end of the picture would land on
        // the output. painting_ stays set until then, so nested cached drawing goes directly into
        // this texture.
        flush();
        painting_ = false;
        additivePass_ = pass;
        // Reads the current render target, so the picture must still be the target here. It also
        // works out the smallest rectangle that holds anything, which later copies are limited to.
        bool ok = keepPicture(c.texture, w, h, c.used, false);
        SDL_SetRenderTarget(sdl_, previous);
        applyClip();
        // On failure caching is switched off and the content is drawn directly, after the old
        // target is back, so this frame still shows it.
        if (!ok) {
            Log::warning(std::string("Render: cannot keep a cached picture: ") + SDL_GetError());
            cacheOn_ = false;
            paint();
            return;
        }
        c.painted = true;
        // A repaint can happen under an unchanged key, after a resize for example. The new serial
        // travels with the queued part, so a merged picture made from the old pixels no longer
        // matches and is put together again.
        c.serial = ++paintSerial_;
        stats_.cachedPaints++;
        // An empty picture gives its texture back but stays marked as painted. Later calls with
        // the same key and size then return at the test below without calling paint at all.
        if (c.used.w <= 0) { // nothing to keep (a layer without sea has no sea halo)
            SDL_DestroyTexture(c.texture);
            c.texture = nullptr;
        }
    }
    if (c.used.w <= 0 || c.used.h <= 0) return;
    // The copy waits: if the next thing drawn is another cached copy, the two may go out as one.
    if (chain_.empty()) {
        chainOpaque_ = untouched_ && batch_->indices.empty() && clips_.empty();
        chainBase_ = clearColor_;
    }
    chain_.push_back({owner, key, c.serial});
}

// Keeps the back of a frame together with its clear colour as one opaque picture. The caller has
// to draw it right after clearing, before anything else in that area; otherwise it is painted
// directly. Unlike drawCached it does not wait for stillness and copies at once, so the caller
// decides when the key is steady enough.
void Renderer::drawBackPicture(uint64_t owner, uint64_t key, const std::function<void()>& paint) {
    if (!sdl_ || !cacheOn_ || painting_ || captureVertices_ || !SDL_RenderTargetSupported(sdl_)) {
        paint();
        return;
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl_, &w, &h);
    const Rect c = currentClip();
    // Rounds outwards exactly as applyClip does, so the copied area matches the pixels the clip
    // lets through. A clip from x = 100.5 to 300.5 gives pixels 100 to 300, a width of 201.
    SDL_Rect area{static_cast<int>(std::floor(c.x)), static_cast<int>(std::floor(c.y)), 0, 0};
    area.w = static_cast<int>(std::ceil(c.right())) - area.x;
    area.h = static_cast<int>(std::ceil(c.bottom())) - area.y;
    SDL_Rect inside{};
    // The copy overwrites its area, so the whole area has to be known clear colour: its
    // intersection with freshArea_ must be the area itself. Waiting geometry, queued copies or an
    // open halo pass mean that something was already drawn and would be lost or put out of order.
    const bool fresh = batch_->indices.empty() && chain_.empty() && !additivePass_ && area.w > 0 &&
                       area.h > 0 && SDL_IntersectRect(&freshArea_, &area, &inside) &&
                       SDL_RectEquals(&inside, &area);
    if (!fresh) {
        paint();
        return;
    }
    auto it =
        std::find_if(back_.begin(), back_.end(), [&](const BackPicture& b) { return b.owner == owner; });
    if (it == back_.end()) {
        if (back_.size() >= 4) { // one a camera; more would be a screen's worth of memory each
            paint();
            return;
        }
        it = back_.insert(back_.end(), BackPicture{owner});
    }
    BackPicture& b = *it;
    b.lastFrame = frameNumber_;
    // Besides the key, the clear colour and the area count, because both are part of the pixels
    // kept here. The texture itself is made anew only when the output size changes.
    if (!b.painted || b.key != key || b.base != clearColor_ || b.width != w || b.height != h ||
        !SDL_RectEquals(&b.area, &area)) {
        if (!b.texture || b.width != w || b.height != h) {
            if (b.texture) SDL_DestroyTexture(b.texture);
            // The screen's format: an opaque copy between equal formats is a plain copy of rows.
            SDL_Window* window = SDL_RenderGetWindow(sdl_);
            // A renderer without a window reports no format, and a palette format is no use as a
            // target; both fall back to plain 32-bit RGB. If that texture cannot be made either,
            // ARGB is tried below.
            Uint32 format = window ? SDL_GetWindowPixelFormat(window) : Uint32(SDL_PIXELFORMAT_UNKNOWN);
            if (format == SDL_PIXELFORMAT_UNKNOWN || SDL_ISPIXELFORMAT_INDEXED(format))
                format = SDL_PIXELFORMAT_RGB888;
            b.texture = SDL_CreateTexture(sdl_, format, SDL_TEXTUREACCESS_TARGET, w, h);
            if (!b.texture)
                b.texture = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
            b.width = w;
            b.height = h;
            if (!b.texture) {
                Log::warning(std::string("Render: no texture for the back picture: ") + SDL_GetError());
                // Erasing ends the life of b, so nothing may touch it afterwards. With the entry
                // gone the next frame tries again, while this one is painted directly.
                back_.erase(it);
                paint();
                return;
            }
        }
        b.key = key;
        b.base = clearColor_;
        b.area = area;
        // Painting leaves the output as it is: it stays freshly cleared for the copy.
        const SDL_Rect freshArea = freshArea_;
        const bool untouched = untouched_;
        // No flush is needed before this switch: reaching this point required an empty batch and
        // an empty chain.
        SDL_Texture* previous = SDL_GetRenderTarget(sdl_);
        SDL_SetRenderTarget(sdl_, b.texture);
        SDL_RenderSetClipRect(sdl_, nullptr);
        SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(sdl_, (b.base >> 16) & 255u, (b.base >> 8) & 255u, b.base & 255u, 255);
        SDL_RenderClear(sdl_);
        applyClip();
        painting_ = true;
        paint();
        flush();
        painting_ = false;
        SDL_SetRenderTarget(sdl_, previous);
        applyClip();
        freshArea_ = freshArea;
        untouched_ = untouched;
        b.painted = true;
        stats_.cachedPaints++;
    }
    // The picture already contains the clear colour under its content, so it replaces the pixels
    // instead of blending with them.
    SDL_SetTextureBlendMode(b.texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(sdl_, b.texture, &area, &area);
    stats_.cachedCopies++;
    stats_.drawCalls++;
    untouched_ = false;
    freshArea_ = {};
}

// Draws the used part of an output-sized picture at the place it was painted; w and h are the full
// picture size, needed for the texture fractions. resolveChain calls this with resolving_ set, so
// the flush or useRun inside does not start the chain again.
void Renderer::emitCachedCopy(SDL_Texture* texture, const SDL_Rect& used, int w, int h, bool opaque) {
    stats_.cachedCopies++;
    if (opaque) {
        // Nothing to blend with: a plain copy, the cheapest thing the software renderer does.
        flush();
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(sdl_, texture, &used, &used);
        stats_.drawCalls++;
        untouched_ = false;
        freshArea_ = {};
        return;
    }
    // A see-through copy enters the batch like any other quad and is drawn at the next flush. A
    // used rectangle starting at x = 200 in a picture 800 wide starts at fraction 0.25, so texels
    // and pixels line up one to one.
    useRun(texture, BlendMode::Alpha);
    const SDL_Color white{255, 255, 255, 255};
    const float x0 = static_cast<float>(used.x), y0 = static_cast<float>(used.y);
    const float x1 = x0 + static_cast<float>(used.w), y1 = y0 + static_cast<float>(used.h);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    int base = reserve(4, 6);
    SDL_Vertex* v = batch_->vertices.data() + base;
    v[0] = {{x0, y0}, white, {x0 / fw, y0 / fh}};
    v[1] = {{x1, y0}, white, {x1 / fw, y0 / fh}};
    v[2] = {{x1, y1}, white, {x1 / fw, y1 / fh}};
    v[3] = {{x0, y1}, white, {x0 / fw, y1 / fh}};
    batch_->indices.insert(batch_->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

bool Renderer::keepPicture(SDL_Texture* texture, int w, int h, SDL_Rect& used, bool opaque) {
    // Drawn onto nothing, each pixel holds its colours already weighted by its cover (the blends add
    // onto clear black): weight them back out for the normal blend of the copy. Light beyond the
    // cover (added where nothing was drawn) gets just the cover that carries it. An opaque picture
    // (put together on the clear colour) is kept as it is.
    cachedPixels_.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    // Reads from the current render target, not from the texture argument, so the caller must have
    // that texture set as target. For an opaque picture the read is just a check that it worked,
    // and used is left to the caller.
    if (SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_ARGB8888, cachedPixels_.data(), w * 4) != 0)
        return false;
    if (opaque) return true;
    // The bounds start inside out; x1 still being -1 at the end means no visible pixel was found,
    // and used becomes an empty rectangle.
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y) {
        uint32_t* row = cachedPixels_.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
        for (int x = 0; x < w; ++x) {
            uint32_t& p = row[x];
            uint32_t a = p >> 24, r = (p >> 16) & 255u, g = (p >> 8) & 255u, b = p & 255u;
            if (a != 255) {
                // Pure light such as alpha 0, red 100, green 40 gets alpha 100, the least that can
                // carry its brightest channel. Dividing by it gives red 255 and green 102, and
                // blending those at alpha 100 onto black gives 100 and 40 again.
                a = std::max({a, r, g, b});
                if (a == 0) {
                    p = 0;
                    continue;
                }
                // Divides the cover out with rounding: red painted at half cover reads as 128 with
                // alpha 128 and becomes (128 * 255 + 64) / 128 = 255. The limit catches colours
                // that come out above full.
                auto un = [a](uint32_t v) { return std::min(255u, (v * 255u + a / 2) / a); };
                p = a << 24 | un(r) << 16 | un(g) << 8 | un(b);
            }
            x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    }
    // Both bounds are inclusive, hence the 1: columns 10 to 19 make a width of 10.
    used = x1 < 0 ? SDL_Rect{0, 0, 0, 0} : SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    return SDL_UpdateTexture(texture, nullptr, cachedPixels_.data(), w * 4) == 0;
}

// Turns the queued cached copies into draws, as one opaque merged picture when possible and one by
// one otherwise. It runs before anything else enters the batch, which keeps the drawing order.
void Renderer::resolveChain() {
    if (chain_.empty() || resolving_) return;
    resolving_ = true;
    std::vector<ChainPart> parts;
    // The queue is emptied before any drawing, so the flushes below see no chain and the next
    // drawCached starts a new one.
    parts.swap(chain_);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl_, &w, &h);
    // Parts name their picture by owner, not by pointer, because inserting into or erasing from
    // cached_ can move the entries.
    auto picture = [&](const ChainPart& p) -> CachedPicture* {
        for (CachedPicture& c : cached_)
            if (c.owner == p.owner) return &c;
        return nullptr;
    };
    auto emitParts = [&] {
        for (const ChainPart& p : parts)
            if (CachedPicture* c = picture(p); c && c->texture)
                emitCachedCopy(c->texture, c->used, c->width, c->height, false);
    };
    // Only a run on a freshly cleared frame is put together: over something already drawn, light the
    // pictures add onto nothing does not survive being blended twice (a dim ground goes dark).
    if (!chainOpaque_) {
        emitParts();
        resolving_ = false;
        return;
    }
    // One merged picture per first part: a run that changes starts over and waits to stand still again.
    auto it = std::find_if(merged_.begin(), merged_.end(), [&](const MergedPicture& m) {
        return m.parts.front().owner == parts.front().owner;
    });
    if (it == merged_.end()) {
        if (static_cast<int>(merged_.size()) >= kMaxCachedPictures) {
            emitParts();
            resolving_ = false;
            return;
        }
        it = merged_.insert(merged_.end(), MergedPicture{});
        // The search above reads the front part of each merged picture, so parts must never be
        // empty. The inverted owner is a placeholder that cannot equal the real run, which sends
        // the new entry through the reset below.
        it->parts = {ChainPart{~parts.front().owner}};
    }
    MergedPicture& m = *it;
    m.lastFrame = frameNumber_;
    // Any difference in the parts, their order, the background colour or the size discards the
    // merged pixels and restarts the wait. Keeping the stale texture would show an old frame under
    // the new run.
    if (m.parts != parts || m.opaque != chainOpaque_ || m.base != chainBase_ || m.width != w ||
        m.height != h) {
        m.parts = parts;
        m.opaque = chainOpaque_;
        m.base = chainBase_;
        m.width = w;
        m.height = h;
        m.painted = false;
        m.stillSince = frameNumber_;
        if (m.texture) SDL_DestroyTexture(m.texture);
        m.texture = nullptr;
    }
    // A run that changed on frame 50 goes out in separate copies on frames 50 and 51 and is merged
    // on frame 52. Merging a run that keeps changing would cost more than the separate copies it
    // replaces.
    if (!m.painted && frameNumber_ - m.stillSince >= 2) {
        flush(); // what waits in the batch goes to the frame before the target changes
        m.texture = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        bool ok = m.texture != nullptr;
        if (ok) {
            SDL_Texture* previous = SDL_GetRenderTarget(sdl_);
            SDL_SetRenderTarget(sdl_, m.texture);
            SDL_RenderSetClipRect(sdl_, nullptr);
            SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
            if (m.opaque)
                SDL_SetRenderDrawColor(sdl_, (m.base >> 16) & 255u, (m.base >> 8) & 255u, m.base & 255u, 255);
            else
                SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 0);
            SDL_RenderClear(sdl_);
            SDL_Rect all{0, 0, 0, 0};
            for (const ChainPart& p : parts) {
                CachedPicture* c = picture(p);
                if (!c || !c->texture) continue;
                SDL_SetTextureBlendMode(c->texture, SDL_BLENDMODE_BLEND);
                SDL_RenderCopy(sdl_, c->texture, &c->used, &c->used);
                // Collects the area any part covers; the opaque copy is limited to it. Gaps inside
                // that area hold the clear colour, the same as the bare frame beneath, so copying
                // them changes nothing.
                SDL_UnionRect(&all, &c->used, &all);
            }
            m.used = all;
            // Blended onto nothing the colours come out weighted by cover, as a freshly painted picture's do.
            ok = keepPicture(m.texture, w, h, m.used, m.opaque);
            if (m.opaque) m.used = all;
            SDL_SetRenderTarget(sdl_, previous);
            applyClip();
        }
        // Dropping the texture and restarting the wait leaves painted false, so the parts are
        // drawn separately below and the merge is tried again two frames later.
        if (!ok) {
            if (m.texture) SDL_DestroyTexture(m.texture);
            m.texture = nullptr;
            m.stillSince = frameNumber_; // try again later
        } else {
            m.painted = true;
            stats_.cachedPaints++;
        }
    }
    if (m.painted && m.texture && m.used.w > 0 && m.used.h > 0)
        emitCachedCopy(m.texture, m.used, w, h, m.opaque);
    else if (!m.painted)
        emitParts();
    resolving_ = false;
}

void Renderer::applyTone(float red, float green, float blue) {
    Vec2 s = outputSize();
    applyTone(red, green, blue, Rect{0, 0, s.x, s.y});
}

// Multiplies the colours already drawn in the area by a factor from 0 to 2 per channel, where 1
// leaves a channel alone. The clip is ignored during the fill and restored afterwards. A tone
// within a thousandth of neutral returns before the flush and costs no fill.
void Renderer::applyTone(float red, float green, float blue, const Rect& area) {
    if (!sdl_) return;
    untouched_ = false;
    freshArea_ = {};
    float f[3] = {clampf(red, 0, 2), clampf(green, 0, 2), clampf(blue, 0, 2)};
    if (std::fabs(f[0] - 1) < 1e-3f && std::fabs(f[1] - 1) < 1e-3f && std::fabs(f[2] - 1) < 1e-3f) return;
    flush();
    SDL_FRect r{area.x, area.y, area.w, area.h};
    SDL_RenderSetClipRect(sdl_, nullptr);
    auto byte = [](float v) { return static_cast<Uint8>(clamp01(v) * 255.0f + 0.5f); };
    // Darkening: dst * src. Brightening: the "multiply" mode with zero alpha gives dst * (1 + src).
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_MOD);
    // A factor above 1 is clamped to 255 here, so this pass leaves that channel alone. With a
    // factor of 0.5 the byte is 128, and a pixel of 100 becomes about 50.
    SDL_SetRenderDrawColor(sdl_, byte(f[0]), byte(f[1]), byte(f[2]), 255);
    SDL_RenderFillRectF(sdl_, &r);
    // Adds the part above 1. For a factor of 1.5 the byte is 128, so a pixel of 100 gains about
    // 50; a channel at or below 1 gives 0 and stays as the first pass left it.
    if (f[0] > 1 || f[1] > 1 || f[2] > 1) {
        SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_MUL);
        SDL_SetRenderDrawColor(sdl_, byte(f[0] - 1), byte(f[1] - 1), byte(f[2] - 1), 0);
        SDL_RenderFillRectF(sdl_, &r);
    }
    applyClip();
}

// Draws what waits and then reads the output, top row first, red in the highest byte and alpha in
// the lowest. On failure, or without an SDL renderer, the result is empty and both sizes are 0.
// Read before present(), after which the back buffer's content is not guaranteed.
std::vector<uint32_t> Renderer::readPixels(int* width, int* height) {
    flush();
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    if (sdl_ && SDL_GetRendererOutputSize(sdl_, &w, &h) == 0 && w > 0 && h > 0) {
        px.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
        if (SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA8888, px.data(), w * 4) != 0) {
            Log::error(std::string("Render: cannot read pixels: ") + SDL_GetError());
            px.clear();
            w = h = 0;
        }
    }
    if (width) *width = w;
    if (height) *height = h;
    return px;
}

bool Renderer::savePng(const std::string& path) {
    int w = 0, h = 0;
    std::vector<uint32_t> px = readPixels(&w, &h);
    if (px.empty()) {
        Log::error("Render: nothing to save to " + path);
        return false;
    }
    for (auto& p : px)
        p |= 0xFFu; // the frame is opaque, whatever the blends left in alpha
    // The surface borrows the pixel memory without copying it, so px has to stay alive and
    // unchanged until the surface is freed.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA8888);
    bool ok = s && IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) Log::error("Render: cannot write " + path + ": " + IMG_GetError());
    if (s) SDL_FreeSurface(s);
    return ok;
}

// ---------------------------------------------------------------- clip

Rect Renderer::currentClip() const {
    if (!clips_.empty()) return clips_.back();
    Vec2 s = outputSize();
    return {0, 0, s.x, s.y};
}

// The clip is SDL state applied when geometry is drawn, so earlier draws must go out under the old
// one. The stored rectangle is already cut by its parent: pushing 50..200 inside 0..100 keeps
// 50..100. A nested clip can therefore only narrow, and popClip just uncovers the previous entry.
void Renderer::pushClip(const Rect& rect) {
    flush();
    clips_.push_back(currentClip().intersect(rect));
    applyClip();
}

void Renderer::popClip() {
    if (clips_.empty()) {
        Log::warning("Render: popClip without a pushClip");
        return;
    }
    flush();
    clips_.pop_back();
    applyClip();
}

// Puts the top of the clip stack into SDL. Run it after each change of the stack, each temporary
// lifting of the clip and each change of render target, since SDL's own clip no longer matches the
// stack then.
void Renderer::applyClip() {
    if (!sdl_) return;
    if (clips_.empty()) {
        SDL_RenderSetClipRect(sdl_, nullptr);
        return;
    }
    const Rect& c = clips_.back();
    // Rounds outwards so that partly covered edge pixels are still drawn: 10.4 to 20.2 lets pixels
    // 10 to 20 through.
    int x0 = static_cast<int>(std::floor(c.x)), y0 = static_cast<int>(std::floor(c.y));
    int x1 = static_cast<int>(std::ceil(c.right())), y1 = static_cast<int>(std::ceil(c.bottom()));
    SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    if (r.w == 0 || r.h == 0) r = {-2, -2, 1, 1}; // SDL reads an empty rectangle as "no clip"
    SDL_RenderSetClipRect(sdl_, &r);
}

// ---------------------------------------------------------------- shapes

const ShapeMesh& Renderer::meshFor(ShapeKind kind, const Affine2& toScreen, const ShapeStyle& style,
                                   Affine2& m) {
    // The lengths of the map's two columns are the width and height in pixels of the unit shape,
    // whatever its turn. Half the larger one acts as the radius that picks how finely curves are
    // divided.
    float sx = std::sqrt(toScreen.a * toScreen.a + toScreen.b * toScreen.b);
    float sy = std::sqrt(toScreen.c * toScreen.c + toScreen.d * toScreen.d);
    int detail = shapeDetailFor(0.5f * std::max(sx, sy));
    if (kind != ShapeKind::RoundedRect) {
        m = toScreen;
        return shapeMesh(kind, detail);
    }
    // Corners stay round under any aspect: build at pixel size, then only turn and place.
    buildRoundedRect(batch_->mesh, sx, sy, style.cornerRadius, shapeDetailFor(style.cornerRadius * 4));
    m = toScreen;
    // The mesh already has its size in pixels, so the scale is divided out of the map. An upright
    // box of 200 by -100 leaves a = 1 and d = -1, which keeps the flip. A side of zero length is
    // left alone to avoid dividing by zero.
    if (sx > 0) {
        m.a /= sx;
        m.b /= sx;
    }
    if (sy > 0) {
        m.c /= sy;
        m.d /= sy;
    }
    return batch_->mesh;
}

// Prepares the edge for emitBand: each outline point on screen and the offset that moves both
// neighbouring edges outwards by one pixel. Must run after the mesh and its map are final.
void Renderer::computeEdges(const ShapeMesh& mesh, const Affine2& m) {
    Batch& b = *batch_;
    b.edge.resize(mesh.edge.size());
    b.miters.resize(mesh.edge.size());
    for (size_t i = 0; i < mesh.edge.size(); ++i)
        b.edge[i] = m.apply(mesh.edge[i]);
    // Loops keep the filled side on the left; a mirroring transform turns that to the right.
    float orient = m.determinant() < 0 ? -1.0f : 1.0f;
    for (const auto& loop : mesh.loops) {
        const int n = loop.count;
        const Vec2* p = b.edge.data() + loop.start;
        Vec2* out = b.miters.data() + loop.start;
        // Turns the edge direction a quarter to its right, away from the filled side: direction
        // (1, 0) gives (0, -1). The modulo closes the loop, and orient reverses the result for a
        // mirrored map.
        auto outward = [&](int i) {
            Vec2 d = (p[(i + 1) % n] - p[i]).normalized();
            return Vec2{d.y, -d.x} * orient;
        };
        // Starts with the closing edge from the last point to the first, so corner 0 is mitred
        // between its two real neighbours.
        Vec2 prev = outward(n - 1);
        for (int i = 0; i < n; ++i) {
            Vec2 next = outward(i);
            out[i] = miter(prev, next);
            prev = next;
        }
    }
}

// Draws a closed strip along one loop between two distances from the edge, in pixels; negative
// lies inside. The caller must have chosen the run with useRun, filled b.loops and called
// computeEdges, since everything here comes from that scratch.
void Renderer::emitBand(int loopIndex, float from, float to, SDL_Color inner, SDL_Color outer) {
    Batch& b = *batch_;
    const ShapeMesh::Loop& loop = b.loops[static_cast<size_t>(loopIndex)];
    const int n = loop.count;
    int base = reserve(2 * n, 6 * n);
    SDL_Vertex* v = b.vertices.data() + base;
    for (int i = 0; i < n; ++i) {
        Vec2 p = b.edge[static_cast<size_t>(loop.start + i)],
             m = b.miters[static_cast<size_t>(loop.start + i)];
        v[2 * i] = {fp(p + m * from), inner, {0, 0}};
        v[2 * i + 1] = {fp(p + m * to), outer, {0, 0}};
    }
    for (int i = 0; i < n; ++i) {
        // Two vertices per point, and each segment joins a point to the next one around the loop.
        // With 4 points the last segment joins point 3 back to point 0.
        int a = base + 2 * i, c = base + 2 * ((i + 1) % n);
        b.indices.insert(b.indices.end(), {a, a + 1, c + 1, a, c + 1, c});
    }
}

void Renderer::emitBody(const ShapeMesh& mesh, const Affine2& m, const ShapeStyle& style) {
    Batch& b = *batch_;
    // An alpha of 0.002 is about half of one 8-bit step, so anything fainter counts as absent.
    bool hasFill = style.fill.a > 0.002f;
    bool hasOutline = style.outlineWidth > 0 && style.outline.a > 0.002f;
    if (!hasFill && !hasOutline) return;
    useRun(nullptr, style.blend);
    if (hasFill) {
        SDL_Color c = toSdl(style.fill);
        int base = reserve(static_cast<int>(mesh.points.size()), static_cast<int>(mesh.indices.size()));
        SDL_Vertex* v = b.vertices.data() + base;
        for (size_t i = 0; i < mesh.points.size(); ++i)
            v[i] = {fp(m.apply(mesh.points[i])), c, {0, 0}};
        for (int i : mesh.indices)
            b.indices.push_back(base + i);
    }
    // A fill without outline or soft edge is complete at this point. Everything below needs the
    // corner offsets, which are worth computing only when a band is drawn.
    if (!hasOutline && !antialias_) return;
    computeEdges(mesh, m);
    b.loops = mesh.loops;
    Color edgeColor = hasOutline ? style.outline : style.fill;
    if (hasOutline) {
        SDL_Color c = toSdl(style.outline);
        // Reaching half a pixel under the soft edge closes the cracks the rasteriser leaves between bands.
        float over = antialias_ ? 0.5f : 0.0f;
        for (size_t l = 0; l < b.loops.size(); ++l)
            emitBand(static_cast<int>(l), -style.outlineWidth, over, c, c);
    }
    if (antialias_) {
        // The soft edge continues the outermost colour, the outline's if there is one. It fades
        // the alpha alone and keeps the RGB; fading to black instead would leave a dark fringe.
        SDL_Color c = toSdl(edgeColor), clear = c;
        clear.a = 0;
        for (size_t l = 0; l < b.loops.size(); ++l)
            emitBand(static_cast<int>(l), 0, kFeather, c, clear);
    }
}

void Renderer::emitGlow(const ShapeMesh& mesh, const Affine2& m, const ShapeStyle& style) {
    if (style.glowRadius <= 0 || style.glowIntensity <= 0) return;
    Color g = style.glow.a > 0                                  ? style.glow
              : (style.outlineWidth > 0 && style.outline.a > 0) ? style.outline
                                                                : style.fill;
    float a = clamp01(g.a * style.glowIntensity);
    if (a <= 0.002f) return;
    useRun(nullptr, BlendMode::Additive);
    computeEdges(mesh, m);
    Batch& b = *batch_;
    b.loops = mesh.loops;
    const float orient = m.determinant() < 0 ? -1.0f : 1.0f;
    // The halo starts under the edge, so no dark seam shows between it and the body.
    const float r = style.glowRadius, start = -1.0f;
    // Two bands fall off roughly like a soft light: bright near the edge, a long faint tail.
    SDL_Color c0 = toSdl(g.withAlpha(a)), c1 = toSdl(g.withAlpha(a * 0.35f)), c2 = toSdl(g.withAlpha(0));
    // A little light also falls inwards, which makes outline-only shapes read as glowing tubes.
    SDL_Color ci = toSdl(g.withAlpha(a * 0.5f));
    // How far inside the edge the outline ends. The inward light begins there, so it does not
    // brighten the outline itself.
    const float inset = std::max(style.outlineWidth, 0.0f);
    // A halo of a few pixels shows no difference between one band and two, or between round and cut corners.
    const bool small = r < 8;

    for (size_t l = 0; l < mesh.loops.size(); ++l) {
        const ShapeMesh::Loop& loop = mesh.loops[l];
        // Points closer than a pixel give edges without a usable direction: drop them.
        auto& q = b.points;
        // Two points closer than about 0.7 pixels (a squared distance of 0.5) count as one. The
        // closing pair is checked as well, and a loop left with fewer than three points gets no
        // halo.
        q.clear();
        for (int i = 0; i < loop.count; ++i) {
            Vec2 v = b.edge[static_cast<size_t>(loop.start + i)];
            if (q.empty() || (v - q.back()).sqrLength() > 0.5f) q.push_back(v);
        }
        while (q.size() > 2 && (q.back() - q.front()).sqrLength() <= 0.5f)
            q.pop_back();
        if (q.size() < 3) continue;
        const int n = static_cast<int>(q.size());
        const Vec2* p = q.data();
        // Room inside the loop: a halo must not cross the middle of a hole or of a small shape.
        Vec2 centre{};
        float area = 0;
        for (int i = 0; i < n; ++i) {
            centre += p[i];
            // The sum is twice the signed area. Its sign tells the winding: holes run the other
            // way from outer loops, and orient corrects the sign for mirrored maps.
            area += Vec2::cross(p[i], p[(i + 1) % n]);
        }
        centre = centre * (1.0f / static_cast<float>(n));
        float room = 1e30f;
        for (int i = 0; i < n; ++i)
            room = std::min(room, Vec2::distance(centre, p[i]));
        bool hole = area * orient < 0;
        // In a hole the halo grows towards the middle. With a radius of 30 and 20 pixels from the
        // centre to the nearest corner it stops at 17, so opposite sides do not cross and add up
        // in the centre.
        float reach = hole ? std::min(r, 0.85f * room) : r;

        // Outward directions; convex corners get a fan of directions so the halo stays round there.
        auto& dirs = b.glowDirs;
        dirs.clear();
        auto edgeNormal = [&](int i) {
            Vec2 d = (p[(i + 1) % n] - p[i]).normalized();
            return Vec2{d.y, -d.x} * orient;
        };
        Vec2 n0 = edgeNormal(n - 1);
        for (int i = 0; i < n; ++i) {
            Vec2 n1 = edgeNormal(i);
            float cosA = clampf(Vec2::dot(n0, n1), -1.0f, 1.0f);
            bool convex = orient * Vec2::cross(n0, n1) > 0;
            // Gentle bends need no fan. The limit is a turn of about 20 degrees (cosine 0.94), or
            // 60 degrees for a small halo, where a cut corner is not noticed.
            if (convex && cosA < (small ? 0.5f : 0.94f)) {
                float angle = std::acos(cosA) * kRad2Deg * (Vec2::cross(n0, n1) > 0 ? 1.0f : -1.0f);
                // A right angle in a large halo takes 90 / 22 rounded up, 5 steps, so 6 directions
                // fan out from the same point.
                int steps =
                    std::max(2, static_cast<int>(std::ceil(std::fabs(angle) / (small ? 45.0f : 22.0f))));
                for (int k = 0; k <= steps; ++k)
                    dirs.push_back({p[i], n0.rotated(angle * float(k) / float(steps))});
            } else {
                // Inner corners: a short offset; a full mitre would shoot a spike out of a deep notch.
                dirs.push_back({p[i], miter(n0, n1, 1.2f)});
            }
            n0 = n1;
        }
        // Like emitBand, but over the direction list, in which a convex corner appears several
        // times. At a negative distance the fan's points overlap a little under the edge.
        auto strip = [&](float from, float to, SDL_Color inner, SDL_Color outer) {
            const int count = static_cast<int>(dirs.size());
            int base = reserve(2 * count, 6 * count);
            SDL_Vertex* v = b.vertices.data() + base;
            for (int i = 0; i < count; ++i) {
                v[2 * i] = {
                    fp(dirs[static_cast<size_t>(i)].first + dirs[static_cast<size_t>(i)].second * from),
                    inner,
                    {0, 0}};
                v[2 * i + 1] = {
                    fp(dirs[static_cast<size_t>(i)].first + dirs[static_cast<size_t>(i)].second * to),
                    outer,
                    {0, 0}};
            }
            for (int i = 0; i < count; ++i) {
                int x = base + 2 * i, y = base + 2 * ((i + 1) % count);
                b.indices.insert(b.indices.end(), {x, x + 1, y + 1, x, y + 1, y});
            }
        };
        if (small) {
            strip(start, start + reach, c0, c2);
        } else {
            // With a radius of 20 the bright band runs from -1 to 5 pixels and the faint one from
            // 5 to 19. The middle colour is shared by both, so no step shows where they meet.
            strip(start, start + reach * 0.3f, c0, c1);
            strip(start + reach * 0.3f, start + reach, c1, c2);
        }
        if (style.fill.a < 0.5f) {
            // Light reaches inwards by at most a third or so of the radius, and not past 0.6 of
            // the room. With radius 20, room 10 and an outline of 2 it is min(7, 6 - 2) = 4
            // pixels.
            float in = std::min(r * 0.35f, std::max(0.0f, 0.6f * room - inset));
            if (in > 0.5f) emitBand(static_cast<int>(l), -inset, -inset - in, ci, c2);
        }
    }
}

// Asks without drawing or baking whether a shape of this size and turn would fit an atlas cell.
// The margin is at least 1 pixel, the room a body's soft edge needs when there is no halo.
bool Renderer::drawsFromAtlas(ShapeKind kind, const Affine2& toScreen, const ShapeStyle& style) const {
    ShapeAtlas::Placement at;
    return atlas_ && atlasOn_ && antialias_ &&
           ShapeAtlas::place(kind, toScreen, std::max(style.glowRadius, 1.0f), at);
}

// Returns true when halo and body share one lit cell and nothing was drawn yet: the caller must
// then pass withGlow to drawShapeBody. False means the halo is dealt with, by atlas or by
// triangles, or there is none, and the body is drawn without it.
bool Renderer::drawShapeGlow(ShapeKind kind, const Affine2& toScreen, const ShapeStyle& style) {
    stats_.commands++;
    if (!sdl_ && !captureVertices_) return false;
    if (style.glowRadius <= 0) return false;
    ShapeAtlas::Placement at;
    if (litCell(kind, toScreen, style, true, at)) return true;
    if (atlasGlow(kind, toScreen, style)) return false;
    Affine2 m;
    const ShapeMesh& mesh = meshFor(kind, toScreen, style, m);
    emitGlow(mesh, m, style);
    return false;
}

void Renderer::drawShapeBody(ShapeKind kind, const Affine2& toScreen, const ShapeStyle& style,
                             bool withGlow) {
    stats_.commands++;
    if (!sdl_ && !captureVertices_) return;
    if (withGlow) {
        ShapeAtlas::Placement at;
        // Looks the cell up without baking, as drawShapeGlow already had its chance to do so. The
        // cell holds its final colours, so the tint is white and the blend is normal.
        if (const ShapeAtlas::Cell* c = litCell(kind, toScreen, style, false, at)) {
            emitCellQuad(*c, at, SDL_Color{255, 255, 255, 255}, BlendMode::Alpha);
            return;
        }
        // The atlas started again after the halo was left to this call: both are drawn here.
        if (!atlasGlow(kind, toScreen, style)) {
            Affine2 m;
            emitGlow(meshFor(kind, toScreen, style, m), m, style);
        }
    }
    if (atlasBody(kind, toScreen, style)) return;
    Affine2 m;
    const ShapeMesh& mesh = meshFor(kind, toScreen, style, m);
    emitBody(mesh, m, style);
}

void Renderer::drawShape(ShapeKind kind, const Affine2& toScreen, const ShapeStyle& style) {
    stats_.commands++;
    if (!sdl_ && !captureVertices_) return;
    // Shapes drawn whole (the interface, the map) keep the additive halo: they may stand on bright
    // ground, where a halo in one blended cell would darken what it should light.
    // A halo too big for the atlas means a big shape: its body is tessellated too.
    bool glowDone = style.glowRadius <= 0 || atlasGlow(kind, toScreen, style);
    // Tried only after the halo is done, so a body from the atlas is never put down before its own
    // halo. If the halo came from the atlas and the body cannot, only the body is tessellated
    // below.
    bool bodyDone = glowDone && atlasBody(kind, toScreen, style);
    if (bodyDone) return;
    Affine2 m;
    const ShapeMesh& mesh = meshFor(kind, toScreen, style, m);
    if (!glowDone) emitGlow(mesh, m, style);
    emitBody(mesh, m, style);
}

// ---------------------------------------------------------------- shape atlas

void Renderer::setShapeAtlas(bool on) {
    flush();
    atlasOn_ = on;
}

// Quads in the batch refer to cells by texture coordinates, so they are drawn before the cells are
// forgotten.
void Renderer::resetShapeAtlas() {
    flush();
    if (atlas_) atlas_->clear();
    if (maskAtlas_) maskAtlas_->clear();
}

namespace {

// Red goes in the highest byte, alpha in the lowest; opaque red is 0xFF0000FF. Cell keys use this
// form, so colours that differ by less than an 8-bit step share a cell.
uint32_t rgba8(const SDL_Color& c) {
    return static_cast<uint32_t>(c.r) << 24 | static_cast<uint32_t>(c.g) << 16 |
           static_cast<uint32_t>(c.b) << 8 | c.a;
}

// The halo's colour: its own, else the outline's, else the fill's.
Color glowColour(const ShapeStyle& style) {
    return style.glow.a > 0                                  ? style.glow
           : (style.outlineWidth > 0 && style.outline.a > 0) ? style.outline
                                                             : style.fill;
}

// One pixel of a lit cell from the halo's light (grey on black, ARGB) and the body in its own colours
// (ARGB, straight alpha). The additive light G is turned into a colour and an alpha whose normal blend
// adds exactly G onto black (the smallest alpha that can carry it), then the body goes over it.
uint32_t litPixel(uint32_t light, uint32_t body, const float glow[3]) {
    const float l =
        static_cast<float>(std::max({(light >> 16) & 255u, (light >> 8) & 255u, light & 255u})) / 255.0f;
    const float g[3] = {l * glow[0], l * glow[1], l * glow[2]};
    // Full light with a glow of (0.5, 0.25, 0) and no body gives alpha 0.5 and the colour (1, 0.5,
    // 0). Blended normally onto black that is (0.5, 0.25, 0) again, the light that was asked for.
    const float ga = std::min(1.0f, std::max({g[0], g[1], g[2]}));
    const float ba = static_cast<float>(body >> 24) / 255.0f;
    const float a = ba + ga * (1 - ba);
    // Less than half a step of alpha rounds to nothing. Returning early also keeps the division
    // below away from zero.
    if (a < 0.5f / 255.0f) return 0;
    const float b[3] = {static_cast<float>((body >> 16) & 255u) / 255.0f,
                        static_cast<float>((body >> 8) & 255u) / 255.0f,
                        static_cast<float>(body & 255u) / 255.0f};
    auto channel = [&](int i) {
        // Both parts are weighted by their cover, the halo by what the body leaves free, then
        // divided by the total alpha because the cell stores straight colours.
        float v = (b[i] * ba + g[i] * (1 - ba)) / a;
        return static_cast<uint32_t>(clamp01(v) * 255.0f + 0.5f);
    };
    return static_cast<uint32_t>(a * 255.0f + 0.5f) << 24 | channel(0) << 16 | channel(1) << 8 | channel(2);
}

} // namespace

// True means the halo needs no more work, also when it is too faint to see; false asks the caller
// to tessellate it. The cell is a white mask tinted when drawn, so one cell serves every glow
// colour of the same shape and size.
bool Renderer::atlasGlow(ShapeKind kind, const Affine2& toScreen, const ShapeStyle& style) {
    if (!atlas_ || !atlasOn_ || !antialias_) return false;
    ShapeAtlas::Placement at;
    if (!ShapeAtlas::place(kind, toScreen, style.glowRadius, at)) return false;
    if (style.glowIntensity <= 0) return true;
    Color g = glowColour(style);
    float a = clamp01(g.a * style.glowIntensity);
    if (a <= 0.002f) return true;
    ShapeAtlas::Key key = keyFor(kind, at, ShapeAtlas::Layer::Glow);
    // Lengths enter the key in quarter pixels, and the bake below turns the key's number back into
    // pixels. Baking from the key and not from the style means the same key yields the same
    // picture, whichever shape asked first.
    key.glow = ShapeAtlas::quarter(style.glowRadius);
    // See-through shapes also light their inside, as far in as the outline lets.
    if (style.fill.a < 0.5f) {
        key.flags |= 1;
        key.outline = ShapeAtlas::quarter(std::max(style.outlineWidth, 0.0f));
    }
    if (kind == ShapeKind::RoundedRect) key.corner = ShapeAtlas::quarter(style.cornerRadius);
    ShapeStyle bake;
    bake.fill = (key.flags & 1) ? Color::clear() : Color::white();
    bake.outline = Color::white();
    bake.outlineWidth = key.outline * 0.25f;
    bake.glow = Color::white();
    bake.glowRadius = key.glow * 0.25f;
    bake.cornerRadius = key.corner * 0.25f;
    const ShapeAtlas::Cell* cell = atlasCell(key, at, bake, static_cast<int>(std::ceil(bake.glowRadius)));
    if (!cell) return false;
    emitCellQuad(*cell, at, toSdl(g.withAlpha(a)), BlendMode::Additive);
    return true;
}

// Fills the part of the key common to all layers. The top flag bit records mirroring; the lowest
// is free for each layer to use, so callers add to the flags and must not drop the mirror bit.
ShapeAtlas::Key Renderer::keyFor(ShapeKind kind, const ShapeAtlas::Placement& at, ShapeAtlas::Layer layer) {
    ShapeAtlas::Key key;
    key.kind = kind;
    key.layer = layer;
    key.width = at.width;
    key.height = at.height;
    key.turn = at.turn;
    key.flags = at.mirrored ? 0x80 : 0;
    return key;
}

// True means the body is finished, also when it has nothing visible; false sends the caller to the
// tessellated path. Cells in their own colours are tried first, then the colourless masks.
bool Renderer::atlasBody(ShapeKind kind, const Affine2& toScreen, const ShapeStyle& style) {
    if (!atlas_ || !atlasOn_ || !antialias_) return false;
    bool hasFill = style.fill.a > 0.002f;
    bool hasOutline = style.outlineWidth > 0 && style.outline.a > 0.002f;
    if (!hasFill && !hasOutline) return true;
    ShapeAtlas::Placement at;
    if (!ShapeAtlas::place(kind, toScreen, 1, at)) return false;
    ShapeAtlas::Key key = keyFor(kind, at, ShapeAtlas::Layer::Fill);
    const uint8_t mirror = key.flags;
    if (kind == ShapeKind::RoundedRect) key.corner = ShapeAtlas::quarter(style.cornerRadius);
    if (hasOutline) key.outline = ShapeAtlas::quarter(style.outlineWidth);
    ShapeStyle bake;
    bake.cornerRadius = key.corner * 0.25f;
    constexpr int pad = 1; // the soft edge
    // Draws one tinted white mask. The key and the bake style are shared with the surrounding
    // function and adjusted per layer; mirror is put back each time because flags is overwritten.
    auto mask = [&](ShapeAtlas::Layer layer, Color tint, uint8_t flags) {
        key.layer = layer;
        key.flags = mirror | flags;
        bake.fill = layer == ShapeAtlas::Layer::Fill ? Color::white() : Color::clear();
        bake.outline = layer == ShapeAtlas::Layer::Line ? Color::white() : Color::clear();
        bake.outlineWidth = layer == ShapeAtlas::Layer::Line ? key.outline * 0.25f : 0.0f;
        const ShapeAtlas::Cell* cell = atlasCell(key, at, bake, pad);
        if (!cell) return false;
        emitCellQuad(*cell, at, toSdl(tint), style.blend);
        return true;
    };
    if (!hasOutline) key.outline = 0;
    // One colour, or an opaque fill under its outline: a cell in its own colours, drawn untinted (the
    // software renderer copies untinted pixels much faster, and skips the clear ones). Steady sprites
    // find their cell; a new colour bakes only while this frame's allowance lasts.
    if (!hasFill || !hasOutline || style.fill.a >= 0.998f) {
        key.layer = ShapeAtlas::Layer::Body;
        // Under an outline a fill of 0.998 or more counts as opaque, so tiny differences do not
        // make separate cells. Without an outline the line colour repeats the fill, as bakeCell
        // uses it for the cell's clear pixels.
        key.fill = hasFill ? rgba8(toSdl(hasOutline ? style.fill.withAlpha(1) : style.fill)) : 0;
        key.line = hasOutline ? rgba8(toSdl(style.outline)) : key.fill;
        const ShapeAtlas::Cell* cell = atlas_->find(key);
        if (!cell && bodyBakesLeft_ > 0) {
            --bodyBakesLeft_;
            bake.fill = hasFill ? (hasOutline ? style.fill.withAlpha(1) : style.fill) : Color::clear();
            bake.outline = hasOutline ? style.outline : Color::clear();
            bake.outlineWidth = key.outline * 0.25f;
            cell = atlasCell(key, at, bake, pad);
        }
        if (cell) {
            emitCellQuad(*cell, at, SDL_Color{255, 255, 255, 255}, style.blend);
            return true;
        }
        // Mask keys carry no colour; left in, the colours would give each tint its own mask and
        // defeat the sharing.
        key.fill = key.line = 0;
    }
    if (!hasOutline) return mask(ShapeAtlas::Layer::Fill, style.fill, 0);
    if (!hasFill) return mask(ShapeAtlas::Layer::Line, style.outline, 0);
    // The fill under the outline (no soft edge of its own: the outline covers it), then the outline.
    return mask(ShapeAtlas::Layer::Fill, style.fill, 1) && mask(ShapeAtlas::Layer::Line, style.outline, 0);
}

// Finds, or with bake set makes, a cell that holds halo and body together in final colours, so the
// sprite is a single blended quad. Null sends the caller to separate halo and body. at is filled
// once the shape fits, and the caller needs it to place the quad.
const ShapeAtlas::Cell* Renderer::litCell(ShapeKind kind, const Affine2& toScreen, const ShapeStyle& style,
                                          bool bake, ShapeAtlas::Placement& at) {
    if (!atlas_ || !atlasOn_ || !antialias_ || style.blend != BlendMode::Alpha) return nullptr;
    if (style.glowRadius <= 0 || style.glowIntensity <= 0) return nullptr;
    const bool hasFill = style.fill.a > 0.002f;
    const bool hasOutline = style.outlineWidth > 0 && style.outline.a > 0.002f;
    if (!hasFill && !hasOutline) return nullptr;
    // A see-through fill under an outline is two masks, not a body in its own colours.
    if (hasFill && hasOutline && style.fill.a < 0.998f) return nullptr;
    const Color g = glowColour(style);
    const float strength = clamp01(g.a * style.glowIntensity);
    if (strength <= 0.002f) return nullptr;
    if (!ShapeAtlas::place(kind, toScreen, style.glowRadius, at)) return nullptr;
    ShapeAtlas::Key key = keyFor(kind, at, ShapeAtlas::Layer::Lit);
    key.glow = ShapeAtlas::quarter(style.glowRadius);
    if (hasOutline) key.outline = ShapeAtlas::quarter(style.outlineWidth);
    if (style.fill.a < 0.5f) key.flags |= 1; // the halo lights the inside too
    if (kind == ShapeKind::RoundedRect) key.corner = ShapeAtlas::quarter(style.cornerRadius);
    key.fill = hasFill ? rgba8(toSdl(hasOutline ? style.fill.withAlpha(1) : style.fill)) : 0;
    key.line = hasOutline ? rgba8(toSdl(style.outline)) : key.fill;
    // The strength is part of the stored colour, so a pulsing glow asks for a new cell at each
    // visible step and soon spends the bake allowance.
    key.light = rgba8(toSdl(g.withAlpha(strength)));
    if (const ShapeAtlas::Cell* c = atlas_->find(key)) return c;
    // Like a body in its own colours, a new lit cell is for a steady sprite: a colour in a tween keeps
    // the additive halo and the masks once this frame's allowance is spent.
    if (!bake || bodyBakesLeft_ <= 0) return nullptr;
    --bodyBakesLeft_;

    // The halo is baked in white to measure light alone; its colour comes in afterwards through
    // litPixel. A see-through shape is baked without fill so that the light falling inwards is
    // included.
    ShapeStyle glowBake;
    glowBake.fill = (key.flags & 1) ? Color::clear() : Color::white();
    glowBake.outline = Color::white();
    glowBake.outlineWidth = (key.flags & 1) ? key.outline * 0.25f : 0.0f;
    glowBake.glow = Color::white();
    glowBake.glowRadius = key.glow * 0.25f;
    glowBake.cornerRadius = key.corner * 0.25f;
    ShapeStyle bodyBake;
    bodyBake.fill = hasFill ? (hasOutline ? style.fill.withAlpha(1) : style.fill) : Color::clear();
    bodyBake.outline = hasOutline ? style.outline : Color::clear();
    bodyBake.outlineWidth = key.outline * 0.25f;
    bodyBake.cornerRadius = key.corner * 0.25f;

    const ShapeAtlas::Cell* cell =
        allocateCell(key, at, glowBake, static_cast<int>(std::ceil(glowBake.glowRadius)));
    if (!cell) return nullptr;
    // The halo and the body are drawn in turn into the cell by the tessellated path, read back and
    // put together.
    ShapeAtlas::Key part = key;
    // The layer decides how bakeCell clears the cell and whether it draws halo or body, so the
    // same cell is baked twice under borrowed layers. The first result has to be read back before
    // the second bake overwrites it.
    part.layer = ShapeAtlas::Layer::Glow;
    std::vector<uint32_t>& light = batch_->cellLight;
    std::vector<uint32_t>& body = batch_->cellBody;
    bakeCell(*cell, part, at, glowBake);
    if (!readCell(*cell, light)) return nullptr;
    part.layer = ShapeAtlas::Layer::Body;
    bakeCell(*cell, part, at, bodyBake);
    if (!readCell(*cell, body)) return nullptr;
    const float glow[3] = {g.r * strength, g.g * strength, g.b * strength};
    for (size_t i = 0; i < body.size(); ++i)
        body[i] = litPixel(light[i], body[i], glow);
    if (SDL_UpdateTexture(cell->page, &cell->rect, body.data(), cell->rect.w * 4) != 0) {
        Log::warning(std::string("Render: cannot fill a shape atlas cell: ") + SDL_GetError());
        return nullptr;
    }
    return cell;
}

// Copies a cell's pixels out as ARGB by making its page the render target for a moment. bakeCell
// has flushed by then, so the page is up to date.
bool Renderer::readCell(const ShapeAtlas::Cell& cell, std::vector<uint32_t>& out) {
    out.resize(static_cast<size_t>(cell.rect.w) * static_cast<size_t>(cell.rect.h));
    SDL_Texture* previous = SDL_GetRenderTarget(sdl_);
    SDL_SetRenderTarget(sdl_, cell.page);
    const bool ok =
        SDL_RenderReadPixels(sdl_, &cell.rect, SDL_PIXELFORMAT_ARGB8888, out.data(), cell.rect.w * 4) == 0;
    SDL_SetRenderTarget(sdl_, previous);
    applyClip();
    if (!ok) Log::warning(std::string("Render: cannot read a shape atlas cell: ") + SDL_GetError());
    return ok;
}

// Finds the cell in the pool of its layer or allocates and bakes it. Null means there is no room
// this frame, and the callers fall back to another way of drawing. Use the result at once:
// clearing the pool ends its meaning.
const ShapeAtlas::Cell* Renderer::atlasCell(const ShapeAtlas::Key& key, const ShapeAtlas::Placement& at,
                                            const ShapeStyle& bake, int pad) {
    if (const ShapeAtlas::Cell* c = poolFor(key.layer).find(key)) return c;
    const ShapeAtlas::Cell* c = allocateCell(key, at, bake, pad);
    if (c) bakeCell(*c, key, at, bake);
    return c;
}

const ShapeAtlas::Cell* Renderer::allocateCell(const ShapeAtlas::Key& key, const ShapeAtlas::Placement& at,
                                               const ShapeStyle& bake, int pad) {
    // The cell holds the turned shape (its own outline, not its turned box: a turned diamond or circle
    // needs no more room than an upright one), centred.
    const float cs = std::cos(at.degrees * kDeg2Rad), sn = std::sin(at.degrees * kDeg2Rad);
    const float w = key.width, h = at.mirrored ? -float(key.height) : float(key.height);
    Affine2 m;
    const ShapeMesh& mesh = meshFor(key.kind, Affine2{w * cs, w * sn, -h * sn, h * cs, 0, 0}, bake, m);
    float ex = 0, ey = 0;
    // The cell is centred on the shape, so the farthest edge point on either side sets the half
    // width and half height.
    for (Vec2 p : mesh.edge) {
        Vec2 q = m.apply(p);
        ex = std::max(ex, std::fabs(q.x));
        ey = std::max(ey, std::fabs(q.y));
    }
    // The 0.01 absorbs rounding noise: a shape measured at 64.00001 gets 64 pixels, not 65. The
    // minimum of 1 keeps a vanishingly thin shape from asking for an empty cell.
    const int cw = std::max(1, static_cast<int>(std::ceil(2 * ex - 0.01f))),
              ch = std::max(1, static_cast<int>(std::ceil(2 * ey - 0.01f)));
    ShapeAtlas& pool = poolFor(key.layer);
    const ShapeAtlas::Cell* c = pool.allocate(key, cw, ch, pad);
    if (!c) {
        // Every page is full: start again, once a frame (a frame that needs more than the pages hold
        // tessellates the rest instead of baking over what it already drew). Cells in their own colours
        // are kept while most of them are in use: the shapes that miss draw from the masks instead.
        const bool own = &pool == atlas_.get();
        bool& clearedNow = own ? atlasClearedNow_ : maskClearedNow_;
        if (clearedNow) return nullptr;
        // The first test keeps the subtraction of unsigned frame numbers from going below zero in
        // the first frames.
        if (own && frameNumber_ > ShapeAtlas::kBusyFrames &&
            pool.busySince(frameNumber_ - ShapeAtlas::kBusyFrames))
            return nullptr;
        clearedNow = true;
        // Gathered halo quads point into cells that are about to be given away, so they are sent
        // out now. Ending the pass clears the flag; setting it again lets the caller's pass go on.
        if (additivePass_) {
            endAdditivePass();
            additivePass_ = true;
        }
        flush();
        pool.clear();
        c = pool.allocate(key, cw, ch, pad);
    }
    return c;
}

// Dereferences the atlas directly, so call it only when the atlases exist. Coloured cells and
// masks live apart, each pool with its own pages and its own clearing.
ShapeAtlas& Renderer::poolFor(ShapeAtlas::Layer layer) {
    return layer == ShapeAtlas::Layer::Body || layer == ShapeAtlas::Layer::Lit ? *atlas_ : *maskAtlas_;
}

void Renderer::bakeCell(const ShapeAtlas::Cell& cell, const ShapeAtlas::Key& key,
                        const ShapeAtlas::Placement& at, const ShapeStyle& bake) {
    // Waiting geometry is meant for the current target and has to leave before the page becomes
    // the target.
    flush();
    // Baking is not part of the picture's counters, nor of a benchmark's captured triangles.
    RenderStats saved = stats_;
    auto* cv = captureVertices_;
    auto* ci = captureIndices_;
    captureVertices_ = nullptr;
    captureIndices_ = nullptr;
    SDL_Texture* previous = SDL_GetRenderTarget(sdl_);
    SDL_SetRenderTarget(sdl_, cell.page);
    // The clip keeps a halo's tail or a soft edge from spilling into the neighbouring cells of the
    // page.
    SDL_RenderSetClipRect(sdl_, &cell.rect);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    // Light adds onto black; masks are white, so their soft edges blend towards their own colour; a body
    // cell's clear pixels take the outline's colour for the same reason.
    if (key.layer == ShapeAtlas::Layer::Glow)
        SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
    else if (key.layer == ShapeAtlas::Layer::Body)
        SDL_SetRenderDrawColor(sdl_, static_cast<Uint8>(key.line >> 24), static_cast<Uint8>(key.line >> 16),
                               static_cast<Uint8>(key.line >> 8), 0);
    else
        SDL_SetRenderDrawColor(sdl_, 255, 255, 255, 0);
    SDL_RenderFillRect(sdl_, &cell.rect);
    // The same turn, scale and mirroring as the sprite's map, about the cell's centre.
    const float cs = std::cos(at.degrees * kDeg2Rad), sn = std::sin(at.degrees * kDeg2Rad);
    const float w = key.width, h = at.mirrored ? -float(key.height) : float(key.height);
    Affine2 place{w * cs,
                  w * sn,
                  -h * sn,
                  h * cs,
                  static_cast<float>(cell.rect.x) + static_cast<float>(cell.rect.w) * 0.5f,
                  static_cast<float>(cell.rect.y) + static_cast<float>(cell.rect.h) * 0.5f};
    Affine2 m;
    const ShapeMesh& mesh = meshFor(key.kind, place, bake, m);
    const bool aa = antialias_;
    if (key.layer == ShapeAtlas::Layer::Fill && (key.flags & 1))
        antialias_ = false; // the outline's edge is soft
    if (key.layer == ShapeAtlas::Layer::Glow)
        emitGlow(mesh, m, bake);
    else
        emitBody(mesh, m, bake);
    antialias_ = aa;
    // The cell's triangles must reach the page before the old target returns, and before the
    // counters and the capture are put back, or the bake would be counted and recorded as part of
    // the frame.
    flush();
    SDL_SetRenderTarget(sdl_, previous);
    captureVertices_ = cv;
    captureIndices_ = ci;
    stats_ = saved;
    stats_.atlasBakes++;
    applyClip();
}

// Draws a cell centred on the shape. Inside an additive pass the quad is only gathered, and the
// batch with its current run is left alone; otherwise it goes straight into the batch.
void Renderer::emitCellQuad(const ShapeAtlas::Cell& cell, const ShapeAtlas::Placement& at, SDL_Color tint,
                            BlendMode blend) {
    const bool gather = additivePass_ && blend == BlendMode::Additive;
    if (!gather) useRun(cell.page, blend);
    // Whole pixels: an upright quad of the cell's own size is a plain copy, with no resampling.
    const float x0 = std::round(at.centre.x - static_cast<float>(cell.rect.w) * 0.5f),
                y0 = std::round(at.centre.y - static_cast<float>(cell.rect.h) * 0.5f);
    const float x1 = x0 + static_cast<float>(cell.rect.w), y1 = y0 + static_cast<float>(cell.rect.h);
    const float u0 = static_cast<float>(cell.rect.x) / cell.pageW,
                u1 = static_cast<float>(cell.rect.x + cell.rect.w) / cell.pageW;
    const float v0 = static_cast<float>(cell.rect.y) / cell.pageH,
                v1 = static_cast<float>(cell.rect.y + cell.rect.h) / cell.pageH;
    SDL_Vertex quad[4] = {{{x0, y0}, tint, {u0, v0}},
                          {{x1, y0}, tint, {u1, v0}},
                          {{x1, y1}, tint, {u1, v1}},
                          {{x0, y1}, tint, {u0, v1}}};
    if (at.quadDegrees != 0) {
        // A big shape's upright cell turned about the shape's centre (the same sense as a baked turn).
        const float cs = std::cos(at.quadDegrees * kDeg2Rad), sn = std::sin(at.quadDegrees * kDeg2Rad);
        const float hw = static_cast<float>(cell.rect.w) * 0.5f, hh = static_cast<float>(cell.rect.h) * 0.5f;
        const Vec2 corner[4] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
        for (int i = 0; i < 4; ++i)
            quad[i].position = {at.centre.x + corner[i].x * cs - corner[i].y * sn,
                                at.centre.y + corner[i].x * sn + corner[i].y * cs};
    }
    cell.lastUsed = frameNumber_;
    stats_.atlasQuads++;
    stats_.atlasPixels += static_cast<int64_t>(cell.rect.w) * cell.rect.h;
    if (gather) {
        auto it = std::find_if(additiveQuads_.begin(), additiveQuads_.end(),
                               [&](const PageQuads& q) { return q.page == cell.page; });
        if (it == additiveQuads_.end())
            it = additiveQuads_.insert(additiveQuads_.end(), PageQuads{cell.page, {}});
        it->vertices.insert(it->vertices.end(), quad, quad + 4);
        return;
    }
    int base = reserve(4, 6);
    std::copy(quad, quad + 4, batch_->vertices.begin() + base);
    batch_->indices.insert(batch_->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// The negative height turns the y-up unit shape the right way up. As y grows downwards on screen,
// a positive rotation appears clockwise.
void Renderer::drawShape(ShapeKind kind, const Rect& box, const ShapeStyle& style, float rotationDegrees) {
    // The unit shapes are y-up; the screen is y-down.
    drawShape(kind, Affine2::trs(box.center(), rotationDegrees, {box.w, -box.h}), style);
}

// Plain quad without a soft edge; an edge at a fractional position is left to the rasteriser. An
// empty rectangle or a colour without alpha is counted as a command but adds no geometry.
void Renderer::fillRect(const Rect& rect, Color color, BlendMode blend) {
    stats_.commands++;
    if (!sdl_ && !captureVertices_) return;
    if (rect.empty() || color.a <= 0) return;
    useRun(nullptr, blend);
    SDL_Color c = toSdl(color);
    int base = reserve(4, 6);
    SDL_Vertex* v = batch_->vertices.data() + base;
    v[0] = {{rect.x, rect.y}, c, {0, 0}};
    v[1] = {{rect.right(), rect.y}, c, {0, 0}};
    v[2] = {{rect.right(), rect.bottom()}, c, {0, 0}};
    v[3] = {{rect.x, rect.bottom()}, c, {0, 0}};
    batch_->indices.insert(batch_->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void Renderer::drawRect(const Rect& r, float width, Color color, BlendMode blend) {
    // Limits the frame to half the box, where opposite sides meet. A box of 100 by 40 with width
    // 30 uses 20, and the side strips shrink to height 0, which fillRect skips.
    width = std::min({width, r.w * 0.5f, r.h * 0.5f});
    if (width <= 0) return;
    fillRect({r.x, r.y, r.w, width}, color, blend);
    fillRect({r.x, r.bottom() - width, r.w, width}, color, blend);
    // The side strips run between the top and bottom ones without overlapping them, so a
    // see-through colour is not blended twice in the corners.
    fillRect({r.x, r.y + width, width, r.h - 2 * width}, color, blend);
    fillRect({r.right() - width, r.y + width, width, r.h - 2 * width}, color, blend);
}

// The radius argument replaces style.cornerRadius in a copy. The height needs no flip here,
// because a rounded rectangle looks the same upside down.
void Renderer::drawRoundedRect(const Rect& rect, float radius, const ShapeStyle& style) {
    ShapeStyle s = style;
    s.cornerRadius = radius;
    drawShape(ShapeKind::RoundedRect, Affine2::trs(rect.center(), 0, {rect.w, rect.h}), s);
}

void Renderer::drawArc(Vec2 center, float radius, float thickness, float startDegrees, float sweepDegrees,
                       Color color, BlendMode blend) {
    stats_.commands++;
    if (!sdl_ && !captureVertices_) return;
    // The arc is built at pixel size around the origin in the shared mesh, so the map below only
    // moves it to the centre. An arc that yields no triangles is dropped.
    buildArc(batch_->mesh, radius, thickness, startDegrees, sweepDegrees, shapeDetailFor(radius));
    if (batch_->mesh.indices.empty()) return;
    ShapeStyle s;
    s.fill = color;
    s.blend = blend;
    emitBody(batch_->mesh, Affine2{1, 0, 0, 1, center.x, center.y}, s);
}

// ---------------------------------------------------------------- lines

void Renderer::emitStrip(std::span<const Vec2> pts, std::span<const float> widths,
                         std::span<const Color> colors, bool closed, BlendMode blend, float feather) {
    Batch& b = *batch_;
    // Drop repeated points: they have no direction.
    b.points.clear();
    b.widths.clear();
    b.colors.clear();
    for (size_t i = 0; i < pts.size(); ++i) {
        if (!b.points.empty() && (pts[i] - b.points.back()).sqrLength() < 1e-6f) continue;
        b.points.push_back(pts[i]);
        // A list shorter than the points repeats its last entry, which lets a single width or
        // colour serve a whole line. Neither list may be empty; the callers see to that.
        b.widths.push_back(widths[std::min(i, widths.size() - 1)]);
        b.colors.push_back(colors[std::min(i, colors.size() - 1)]);
    }
    if (closed && b.points.size() > 2 && (b.points.front() - b.points.back()).sqrLength() < 1e-6f) {
        b.points.pop_back();
        b.widths.pop_back();
        b.colors.pop_back();
    }
    const int n = static_cast<int>(b.points.size());
    if (n < 2) return;
    // Two points cannot enclose anything, so such a line is drawn open.
    closed = closed && n > 2;
    // A closed line may pass one more colour, for its end where it meets the start again.
    Color closingColor = colors.size() > pts.size() ? colors.back() : b.colors.back();
    useRun(nullptr, blend);
    const float f = feather;
    const bool soft = f > 0;
    const int perPoint = soft ? 4 : 2; // outer-left, left, right, outer-right
    // A closed line repeats its first point as a last row, so that row can have a colour of its
    // own where the line ends. Index space is left at 0 here; the list grows as the rows are
    // joined.
    int base = reserve(perPoint * (closed ? n + 1 : n), 0);
    auto normalOf = [&](int i, int j) {
        Vec2 d = (b.points[static_cast<size_t>(j)] - b.points[static_cast<size_t>(i)]).normalized();
        return Vec2{-d.y, d.x};
    };
    const int count = closed ? n + 1 : n;
    for (int k = 0; k < count; ++k) {
        int i = k % n;
        Vec2 m;
        // Corners are mitred between both neighbouring segments, with the modulo wrapping around a
        // closed line. The ends of an open line have one neighbour and take its normal, which
        // gives square ends.
        if (closed)
            m = miter(normalOf((i + n - 1) % n, i), normalOf(i, (i + 1) % n));
        else if (i == 0)
            m = normalOf(0, 1);
        else if (i == n - 1)
            m = normalOf(n - 2, n - 1);
        else
            m = miter(normalOf(i - 1, i), normalOf(i, i + 1));
        float w = b.widths[static_cast<size_t>(i)];
        Color col = b.colors[static_cast<size_t>(i)];
        if (closed && k == n) col = closingColor;
        // A width of 0.4 is drawn 1 pixel wide at 0.4 of its alpha, which looks thinner without
        // breaking up. A halo with a wider feather keeps its real width, as the fade hides it.
        if (w < 1 && f <= kFeather) { // thinner than a pixel: keep one pixel and fade it instead
            col.a *= std::max(w, 0.0f);
            w = 1;
        }
        float h = w * 0.5f;
        Vec2 p = b.points[static_cast<size_t>(i)];
        SDL_Color c = toSdl(col), clear = c;
        clear.a = 0;
        SDL_Vertex* v = b.vertices.data() + base + perPoint * k;
        if (soft) {
            v[0] = {fp(p + m * (h + f)), clear, {0, 0}};
            v[1] = {fp(p + m * h), c, {0, 0}};
            v[2] = {fp(p - m * h), c, {0, 0}};
            v[3] = {fp(p - m * (h + f)), clear, {0, 0}};
        } else {
            v[0] = {fp(p + m * h), c, {0, 0}};
            v[1] = {fp(p - m * h), c, {0, 0}};
        }
    }
    for (int k = 0; k + 1 < count; ++k) {
        int a = base + perPoint * k, c = a + perPoint;
        // Joins each row to the next: four vertices per point give three quads (soft edge, core,
        // soft edge), two give one.
        for (int s = 0; s + 1 < perPoint; ++s)
            b.indices.insert(b.indices.end(), {a + s, c + s, c + s + 1, a + s, c + s + 1, a + s + 1});
    }
}

void Renderer::drawLine(Vec2 a, Vec2 b, float width, Color color, BlendMode blend) {
    Vec2 pts[] = {a, b};
    LineStyle s;
    s.width = width;
    s.startColor = s.endColor = color;
    s.blend = blend;
    drawPolyline(pts, s);
}

void Renderer::drawPolyline(std::span<const Vec2> points, const LineStyle& style) {
    stats_.commands++;
    if ((!sdl_ && !captureVertices_) || points.size() < 2) return;
    // Colour by distance along the line, so uneven spacing still blends evenly.
    float total = 0;
    // The length includes the closing segment, so on a closed line the colour reaches the last
    // listed point before it is complete and finishes back at the start.
    for (size_t i = 1; i < points.size(); ++i)
        total += Vec2::distance(points[i - 1], points[i]);
    if (style.closed) total += Vec2::distance(points.back(), points.front());
    // Kept between calls to avoid allocating for each line, and separate from the batch's lists,
    // which emitStrip clears before it reads its input.
    static thread_local std::vector<Color> colors;
    static thread_local std::vector<float> widths;
    colors.resize(points.size() + (style.closed ? 1 : 0));
    widths.assign(points.size(), style.width);
    float run = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        if (i > 0) run += Vec2::distance(points[i - 1], points[i]);
        // With points at 0, 10 and 100 pixels along an open line the middle one gets a tenth of
        // the blend. A line of no length keeps the start colour.
        colors[i] = Color::lerp(style.startColor, style.endColor, total > 0 ? run / total : 0);
    }
    if (style.closed) colors.back() = style.endColor;
    emitStrip(points, widths, colors, style.closed, style.blend, antialias_ ? kFeather : 0.0f);
}

// Uses the strip's soft edge as the halo: a width of 4 with radius 10 is at full light up to 2
// pixels from the line and fades to nothing at 12. It is additive and meant to go under the line
// itself.
void Renderer::drawPolylineGlow(std::span<const Vec2> points, float width, float radius, Color color,
                                bool closed) {
    stats_.commands++;
    if ((!sdl_ && !captureVertices_) || points.size() < 2 || radius <= 0 || color.a <= 0) return;
    float w = std::max(width, 0.0f);
    Color c = color;
    emitStrip(points, std::span<const float>(&w, 1), std::span<const Color>(&c, 1), closed,
              BlendMode::Additive, radius);
}

// A strip with its own width and colour per point. Shorter lists repeat their last entry, but an
// empty one draws nothing.
void Renderer::drawRibbon(std::span<const Vec2> points, std::span<const float> widths,
                          std::span<const Color> colors, BlendMode blend) {
    stats_.commands++;
    if ((!sdl_ && !captureVertices_) || points.size() < 2 || widths.empty() || colors.empty()) return;
    emitStrip(points, widths, colors, false, blend, antialias_ ? kFeather : 0.0f);
}

// Indices count from the start of the given vertices and are shifted to their place in the batch.
// Positions are taken as they are, in the pixels of the output; a null image draws untextured.
void Renderer::drawTriangles(std::span<const SDL_Vertex> vertices, std::span<const int> indices,
                             const Image* image, BlendMode blend) {
    stats_.commands++;
    if (!sdl_ && !captureVertices_) return;
    useRun(image ? image->texture() : nullptr, blend);
    int base = reserve(static_cast<int>(vertices.size()), static_cast<int>(indices.size()));
    std::copy(vertices.begin(), vertices.end(), batch_->vertices.begin() + base);
    for (int i : indices)
        if (i >= 0 && i < static_cast<int>(vertices.size())) batch_->indices.push_back(base + i);
}

// ---------------------------------------------------------------- images

const Image* Renderer::loadImage(const std::string& path) {
    // A failed load is stored as null under its path, so the file is not tried, or the error
    // logged, again on each draw. The renderer owns the image; callers keep a plain pointer for as
    // long as the renderer lives.
    auto it = images_.find(path);
    if (it != images_.end()) return it->second.get();
    std::string full = path;
    // Relative paths are looked up under the content root, while the cache uses the path as it was
    // passed in.
    if (!contentRoot_.empty() && !path.empty() && path[0] != '/') full = contentRoot_ + "/" + path;
    std::unique_ptr<Image> img;
    if (SDL_Surface* s = IMG_Load(full.c_str())) {
        img = std::make_unique<Image>();
        img->path_ = path;
        img->width_ = s->w;
        img->height_ = s->h;
        // Without an SDL renderer the size is still known, so layout works, but there is no
        // texture.
        if (sdl_) {
            img->texture_ = SDL_CreateTextureFromSurface(sdl_, s);
            if (img->texture_) SDL_SetTextureBlendMode(img->texture_, SDL_BLENDMODE_BLEND);
        }
        SDL_FreeSurface(s);
    } else {
        Log::error("Render: cannot load image " + full + ": " + IMG_GetError());
    }
    return (images_[path] = std::move(img)).get();
}

void Renderer::drawImage(const Image* image, const Rect& dst, const ImageStyle& style) {
    stats_.commands++;
    if ((!sdl_ && !captureVertices_) || dst.empty()) return;
    float amount = clamp01(style.fillAmount);
    if (style.fill != FillMethod::None && amount <= 0) return;
    // The drawn part as a convex polygon in fractions of the rectangle (x right, y down).
    Vec2 poly[8];
    int n = 0;
    auto add = [&](float x, float y) { poly[n++] = {x, y}; };
    switch (amount >= 1 ? FillMethod::None : style.fill) {
    case FillMethod::None:
        add(0, 0);
        add(1, 0);
        add(1, 1);
        add(0, 1);
        break;
    case FillMethod::Horizontal:
        if (style.fillFromEnd) {
            add(1 - amount, 0);
            add(1, 0);
            add(1, 1);
            add(1 - amount, 1);
        } else {
            add(0, 0);
            add(amount, 0);
            add(amount, 1);
            add(0, 1);
        }
        break;
    case FillMethod::Vertical:
        if (style.fillFromEnd) {
            add(0, 0);
            add(1, 0);
            add(1, amount);
            add(0, amount);
        } else {
            add(0, 1 - amount);
            add(1, 1 - amount);
            add(1, 1);
            add(0, 1);
        }
        break;
    case FillMethod::Radial360: {
        // From the top, clockwise on screen (counter-clockwise from the end).
        float sweep = 360.0f * amount * (style.fillFromEnd ? -1.0f : 1.0f);
        auto boundary = [&](float deg) {
            // Angle 0 points up. Scaling by the larger component puts the point on the border of
            // the unit square: 45 degrees gives the top right corner (1, 0).
            Vec2 d{std::sin(deg * kDeg2Rad), -std::cos(deg * kDeg2Rad)};
            float s = 0.5f / std::max(std::fabs(d.x), std::fabs(d.y));
            add(0.5f + d.x * s, 0.5f + d.y * s);
        };
        add(0.5f, 0.5f);
        boundary(0);
        for (int k = 0; k < 4; ++k) { // corners passed on the way
            // Corners lie at 45, 135, 225 and 315 degrees in the direction of the sweep. For half
            // an image the sweep is 180, so the first two are added and the polygon is centre, top
            // middle, two right corners, bottom middle.
            float corner = style.fillFromEnd ? -45.0f - 90.0f * k : 45.0f + 90.0f * k;
            if (std::fabs(corner) < std::fabs(sweep)) boundary(corner);
        }
        boundary(sweep);
        break;
    }
    }
    SDL_Texture* tex = image ? image->texture() : nullptr;
    // An image whose texture is missing is skipped; a null image means a plain rectangle in the
    // tint colour instead.
    if (image && !tex) return;
    useRun(tex, style.blend);
    SDL_Color c = toSdl(style.tint);
    Vec2 centre = dst.center();
    float cs = std::cos(style.rotation * kDeg2Rad), sn = std::sin(style.rotation * kDeg2Rad);
    int base = reserve(n, 3 * (n - 2));
    SDL_Vertex* v = batch_->vertices.data() + base;
    for (int i = 0; i < n; ++i) {
        Vec2 local{(poly[i].x - 0.5f) * dst.w, (poly[i].y - 0.5f) * dst.h};
        Vec2 p{centre.x + local.x * cs - local.y * sn, centre.y + local.x * sn + local.y * cs};
        // The texture coordinates follow the same fractions as the corners, so a partial fill cuts
        // the image off and does not squeeze it.
        SDL_FPoint uv{style.source.x + poly[i].x * style.source.w,
                      style.source.y + poly[i].y * style.source.h};
        v[i] = {fp(p), c, uv};
    }
    // A fan from the first point. For a radial wipe that point is the centre, so sweeps beyond
    // half a turn are covered correctly too.
    for (int i = 1; i + 1 < n; ++i)
        batch_->indices.insert(batch_->indices.end(), {base, base + i, base + i + 1});
}

// ---------------------------------------------------------------- text

const std::string& Renderer::fontPath() const {
    return fonts_->path();
}

// Runs the same layout as drawing does, so the size matches what drawText produces for equal
// options. It overwrites the shared layout in the batch.
Vec2 Renderer::measureText(std::string_view text, float size, float wrapWidth, bool richText) {
    TextLayoutOptions o;
    o.size = size;
    o.wrapWidth = wrapWidth;
    o.richText = richText;
    layoutText(*fonts_, text, o, batch_->layout);
    return batch_->layout.size();
}

Vec2 Renderer::measureText(std::string_view text, const TextStyle& style) {
    TextLayoutOptions o;
    o.size = style.size;
    // There is no rectangle to fall back on here: a style that wraps but has a wrapWidth of 0 is
    // measured unwrapped, although drawText into a rectangle would wrap it at the rectangle's
    // width.
    o.wrapWidth = style.wrap ? style.wrapWidth : 0;
    o.richText = style.richText;
    o.lineSpacing = style.lineSpacing;
    layoutText(*fonts_, text, o, batch_->layout);
    return batch_->layout.size();
}

// Places each line on its own within the box width, by 0, half or all of the free space, and draws
// one quad per glyph. Glyphs on the same font page share a run, so ordinary text costs few draw
// calls.
void Renderer::drawLayout(const TextLayout& layout, const Rect& box, HAlign align, BlendMode blend) {
    const float k = align == HAlign::Left ? 0.0f : align == HAlign::Center ? 0.5f : 1.0f;
    for (const LaidLine& line : layout.lines) {
        float lx = box.x + (box.w - line.width) * k;
        float by = box.y + line.baseline;
        for (int gi = line.first; gi < line.first + line.count; ++gi) {
            const LaidGlyph& lg = layout.glyphs[static_cast<size_t>(gi)];
            float scale = 1;
            FontFace& face = fonts_->faceFor(lg.size, scale);
            // Fetched before useRun, because adding a glyph may reset the font pages and flush the
            // batch; the page texture asked for below is then the current one.
            const Glyph& g = fonts_->glyph(face, lg.codepoint, true);
            // A glyph without a page has no picture to draw. Its advance is already part of the
            // positions the layout worked out.
            if (g.page < 0) continue;
            float x = lx + lg.x, y = by;
            if (scale == 1) { // whole pixels keep small text sharp
                x = std::round(x);
                y = std::round(y);
            }
            float x0 = x + static_cast<float>(g.offsetX) * scale,
                  y0 = y + static_cast<float>(g.offsetY) * scale;
            float x1 = x0 + static_cast<float>(g.width) * scale,
                  y1 = y0 + static_cast<float>(g.height) * scale;
            useRun(fonts_->pageTexture(g.page), blend);
            SDL_Color c = toSdl(lg.color);
            int base = reserve(4, 6);
            SDL_Vertex* v = batch_->vertices.data() + base;
            v[0] = {{x0, y0}, c, {g.u0, g.v0}};
            v[1] = {{x1, y0}, c, {g.u1, g.v0}};
            v[2] = {{x1, y1}, c, {g.u1, g.v1}};
            v[3] = {{x0, y1}, c, {g.u0, g.v1}};
            batch_->indices.insert(batch_->indices.end(),
                                   {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    }
}

void Renderer::drawText(std::string_view text, const Rect& box, const TextStyle& style) {
    stats_.commands++;
    if (!sdl_ || text.empty()) return;
    TextLayoutOptions o;
    o.size = style.size;
    o.color = style.color;
    // An explicit wrap width wins over the box; the box is the default, and 0 turns wrapping off.
    o.wrapWidth = style.wrap ? (style.wrapWidth > 0 ? style.wrapWidth : box.w) : 0;
    o.richText = style.richText;
    o.lineSpacing = style.lineSpacing;
    TextLayout& layout = batch_->layout;
    layoutText(*fonts_, text, o, layout);
    float kv = style.valign == VAlign::Top ? 0.0f : style.valign == VAlign::Middle ? 0.5f : 1.0f;
    // Moves the text block inside the box: a block 40 high in a box of 100 starts 30 down when
    // centred. Taller text gets a negative offset and sticks out, as nothing is clipped here.
    Rect r{box.x, box.y + (box.h - layout.height) * kv, box.w, layout.height};
    drawLayout(layout, r, style.align, style.blend);
}

void Renderer::drawText(std::string_view text, Vec2 anchor, const TextStyle& style) {
    stats_.commands++;
    if (!sdl_ || text.empty()) return;
    TextLayoutOptions o;
    o.size = style.size;
    o.color = style.color;
    o.wrapWidth = style.wrap ? style.wrapWidth : 0;
    o.richText = style.richText;
    o.lineSpacing = style.lineSpacing;
    TextLayout& layout = batch_->layout;
    layoutText(*fonts_, text, o, layout);
    // With wrapping the box is the whole wrap width, not the widest line, so short text stays
    // aligned as if the lines were full.
    float w = o.wrapWidth > 0 ? o.wrapWidth : layout.width;
    float kh = style.align == HAlign::Left ? 0.0f : style.align == HAlign::Center ? 0.5f : 1.0f;
    float kv = style.valign == VAlign::Top ? 0.0f : style.valign == VAlign::Middle ? 0.5f : 1.0f;
    // The anchor is the point the alignment names: a centred block 200 wide starts 100 to its
    // left, a right-aligned one ends at it. Lines are then aligned inside the block in the same
    // way.
    drawLayout(layout, Rect{anchor.x - w * kh, anchor.y - layout.height * kv, w, layout.height}, style.align,
               style.blend);
}

} // namespace hs
