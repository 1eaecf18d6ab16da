// Everything that reaches the screen goes through the Renderer: batched triangles sent with
// SDL_RenderGeometry (one call per run of the same texture, blend mode and clip), procedural shapes,
// images, polylines, text and clip rectangles. Coordinates are screen pixels, y down.
// Made without an SDL renderer it is the null renderer of headless runs: it counts and draws nothing,
// but still loads fonts so text measurement (and so interface layout) is the same as in the window.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "engine/render/render_types.h"
#include "engine/render/shape_atlas.h"

namespace hs {

class FontCache;
class TextLayout;
struct ShapeMesh;

class Renderer {
  public:
    // sdl may be null (the null renderer). The Renderer does not own sdl.
    explicit Renderer(SDL_Renderer* sdl = nullptr);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    bool isNull() const { return sdl_ == nullptr; }
    SDL_Renderer* sdl() const { return sdl_; }

    // ---- frame ----
    // Size of the output in pixels (the null renderer reports the size given to setNullOutputSize).
    Vec2 outputSize() const;
    void setNullOutputSize(Vec2 size) { nullSize_ = size; }
    // Fills the whole output (ignores the clip stack).
    void clear(Color color);
    // Sets a rectangle to the colour, replacing what is there (no blending; ignores the clip stack).
    void clear(Color color, const Rect& rect);
    // Sends the pending batch. Every function that reads or changes SDL state calls it first.
    void flush();
    // flush, then SDL_RenderPresent. Resets the frame's stats.
    void present();
    // A new picture begins (present() calls it too): the shape atlas may bake again this frame.
    void beginFrame();
    // Between these, atlas quads drawn additively are gathered by page and sent at the end, one call a
    // page: light adds up in any order, so a run of halos need not follow the order of the sprites.
    void beginAdditivePass();
    void endAdditivePass();
    // Multiplies every pixel of the output by the factors (each 0..2; 1 keeps the channel).
    void applyTone(float red, float green, float blue);
    // The same on part of the output only.
    void applyTone(float red, float green, float blue, const Rect& area);
    // Reads the output (after flush) as RGBA8888 rows top to bottom; empty for the null renderer.
    std::vector<uint32_t> readPixels(int* width = nullptr, int* height = nullptr);
    // flush, read the output and write it as a PNG. False (with a log line) on failure.
    bool savePng(const std::string& path);

    // ---- clip rectangles (screen pixels); a pushed rectangle is cut to the one below it ----
    void pushClip(const Rect& rect);
    void popClip();
    // The active clip, or the whole output when none is pushed.
    Rect currentClip() const;

    // ---- shapes ----
    // The shape fitted to box (axis aligned), turned by rotationDegrees clockwise about the box centre.
    void drawShape(ShapeKind kind, const Rect& box, const ShapeStyle& style, float rotationDegrees = 0);
    // The unit shape ([-0.5, 0.5]^2, y up) mapped to the screen by toScreen (the world pass uses this).
    void drawShape(ShapeKind kind, const Affine2& toScreen, const ShapeStyle& style);
    // The same in two halves: the world pass draws the halos of a run of sprites before their bodies,
    // which keeps the additive and the normal triangles in long batches. drawShapeGlow returns true
    // when it left the halo to the body: a small steady shape is one atlas cell holding both, drawn by
    // drawShapeBody with withGlow (one normally blended quad instead of an additive one and a body).
    bool drawShapeGlow(ShapeKind kind, const Affine2& toScreen, const ShapeStyle& style);
    // True when the shape goes as quads from the shape atlas; false when it is tessellated (big, skewed
    // or hard-edged, or no atlas), which is what a cached picture saves.
    bool drawsFromAtlas(ShapeKind kind, const Affine2& toScreen, const ShapeStyle& style) const;
    void drawShapeBody(ShapeKind kind, const Affine2& toScreen, const ShapeStyle& style,
                       bool withGlow = false);
    void fillRect(const Rect& rect, Color color, BlendMode blend = BlendMode::Alpha);
    // A frame of the given width just inside rect.
    void drawRect(const Rect& rect, float width, Color color, BlendMode blend = BlendMode::Alpha);
    // Rounded rectangle with radius in pixels (clamped to half the shorter side); style.cornerRadius is
    // ignored.
    void drawRoundedRect(const Rect& rect, float radius, const ShapeStyle& style);
    // Part of a ring: from startDegrees (0 = up) sweeping sweepDegrees clockwise (negative:
    // counter-clockwise). A partial circle is an arc with thickness = radius.
    void drawArc(Vec2 center, float radius, float thickness, float startDegrees, float sweepDegrees,
                 Color color, BlendMode blend = BlendMode::Alpha);
    void drawLine(Vec2 a, Vec2 b, float width, Color color, BlendMode blend = BlendMode::Alpha);
    void drawPolyline(std::span<const Vec2> points, const LineStyle& style);
    // An additive halo along a polyline: full colour across width, fading to nothing radius beyond it.
    void drawPolylineGlow(std::span<const Vec2> points, float width, float radius, Color color,
                          bool closed = false);
    // A ribbon through points with a width and colour per point (trails, tapered lines).
    void drawRibbon(std::span<const Vec2> points, std::span<const float> widths,
                    std::span<const Color> colors, BlendMode blend = BlendMode::Additive);
    // Raw triangles (indices into vertices); image may be null for plain colour.
    void drawTriangles(std::span<const SDL_Vertex> vertices, std::span<const int> indices, const Image* image,
                       BlendMode blend);

    // ---- cached pictures ----
    // A picture that stays the same while its key does (a map under a still camera): once the key has
    // held for kStillFrames frames, paint draws it into a texture the size of the output and every
    // later call with the same owner and key only copies the part of it that holds something, one quad.
    // Until then (and for pictures that keep changing) paint simply draws, as it does without render
    // targets or while capturing. The copy blends normally: what paint adds onto nothing (light) keeps
    // its brightness on a dark ground below. A picture not asked for in kCachedPictureFrames frames is
    // forgotten; at most kMaxCachedPictures are kept at once. Copies that follow one another on a freshly
    // cleared frame with nothing drawn between them are put together, on the clear colour, into one
    // opaque picture once they stand still, copied without blending.
    void drawCached(uint64_t owner, uint64_t key, const std::function<void()>& paint);
    static constexpr int kStillFrames = 30;
    // A picture at the very back of the frame (a map and the field around it): drawn first on a freshly
    // cleared output (clear(), or clear(colour, rect) covering the clip), it is painted on the clear colour
    // into a texture of the screen's own format whenever the key (or the clear colour, size or clip)
    // changes, and copied without blending otherwise, which costs the software renderer about what the
    // clear does. Drawn anywhere else, or without render targets, paint simply draws.
    void drawBackPicture(uint64_t owner, uint64_t key, const std::function<void()>& paint);
    static constexpr int kCachedPictureFrames = 120;
    static constexpr int kMaxCachedPictures = 16;
    // Cached pictures on or off (on by default; benchmarks compare both).
    void setCachedPictures(bool on);
    bool cachedPictures() const { return cacheOn_; }

    // ---- images ----
    // Loads (once) a PNG; a relative path is taken from the content root. Null (logged once) when it fails.
    const Image* loadImage(const std::string& path);
    void setContentRoot(std::string dir) { contentRoot_ = std::move(dir); }
    // The image (or, when image is null, a plain rectangle in the tint colour) fitted to dst.
    void drawImage(const Image* image, const Rect& dst, const ImageStyle& style = {});

    // ---- text ----
    // Size of the laid-out text: widest line and total height, in pixels. wrapWidth <= 0: no wrapping.
    Vec2 measureText(std::string_view text, float size, float wrapWidth = 0, bool richText = true);
    Vec2 measureText(std::string_view text, const TextStyle& style);
    // Text aligned inside box (wraps at its width unless style.wrap is off).
    void drawText(std::string_view text, const Rect& box, const TextStyle& style);
    // Text aligned about the point (left/centre/right, top/middle/bottom); wraps at style.wrapWidth if > 0.
    void drawText(std::string_view text, Vec2 anchor, const TextStyle& style);
    // Font face path in use (empty when no face was found).
    const std::string& fontPath() const;
    FontCache& fonts() { return *fonts_; }

    // Soft one-pixel edges on shapes and lines (on by default; exact pixel tests may turn it off).
    // Without them shapes keep the tessellated path: the atlas' cells are soft-edged.
    void setAntialias(bool on) { antialias_ = on; }
    bool antialias() const { return antialias_; }
    // Small shapes as quads from the shape atlas (on where the SDL renderer has render targets).
    void setShapeAtlas(bool on);
    bool shapeAtlas() const { return atlas_ != nullptr && atlasOn_; }
    // Forgets every pre-drawn shape (the pages' pixels were lost, or a test wants fresh cells).
    void resetShapeAtlas();
    // The cells in their own colours (bodies, lit shapes) and the colourless masks, tinted when drawn.
    const ShapeAtlas* atlas() const { return atlas_.get(); }
    const ShapeAtlas* maskAtlas() const { return maskAtlas_.get(); }
    // Also copy every triangle sent from now on into these (benchmarks compare against a bare call);
    // runs, when given, gets one entry per SDL_RenderGeometry call.
    struct CapturedRun {
        int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
        SDL_Texture* texture = nullptr;
        BlendMode blend = BlendMode::Alpha;
    };
    void setCapture(std::vector<SDL_Vertex>* vertices, std::vector<int>* indices,
                    std::vector<CapturedRun>* runs = nullptr);

    // ---- statistics of the frame so far ----
    const RenderStats& stats() const { return stats_; }
    RenderStats& stats() { return stats_; }
    void resetStats() { stats_ = {}; }
    // The counters of the last presented frame.
    const RenderStats& lastFrameStats() const { return lastStats_; }

  private:
    struct Batch;
    // The atlas path; false when the shape is not one it draws (then the tessellated path does).
    bool atlasGlow(ShapeKind kind, const Affine2& toScreen, const ShapeStyle& style);
    bool atlasBody(ShapeKind kind, const Affine2& toScreen, const ShapeStyle& style);
    // The cell of a shape with its halo (baking it while this frame's allowance lasts when bake is set);
    // null when the shape is not one for it or the cell is not there.
    const ShapeAtlas::Cell* litCell(ShapeKind kind, const Affine2& toScreen, const ShapeStyle& style,
                                    bool bake, ShapeAtlas::Placement& at);
    bool readCell(const ShapeAtlas::Cell& cell, std::vector<uint32_t>& out);
    static ShapeAtlas::Key keyFor(ShapeKind kind, const ShapeAtlas::Placement& at, ShapeAtlas::Layer layer);
    const ShapeAtlas::Cell* atlasCell(const ShapeAtlas::Key& key, const ShapeAtlas::Placement& at,
                                      const ShapeStyle& bake, int pad);
    // Room for the cell (the atlas starts again, once a frame, when it is full); not drawn yet.
    const ShapeAtlas::Cell* allocateCell(const ShapeAtlas::Key& key, const ShapeAtlas::Placement& at,
                                         const ShapeStyle& bake, int pad);
    ShapeAtlas& poolFor(ShapeAtlas::Layer layer);
    void bakeCell(const ShapeAtlas::Cell& cell, const ShapeAtlas::Key& key, const ShapeAtlas::Placement& at,
                  const ShapeStyle& bake);
    void emitCellQuad(const ShapeAtlas::Cell& cell, const ShapeAtlas::Placement& at, SDL_Color tint,
                      BlendMode blend);
    const ShapeMesh& meshFor(ShapeKind kind, const Affine2& toScreen, const ShapeStyle& style, Affine2& m);
    void useRun(SDL_Texture* texture, BlendMode blend);
    // Grows the batch by vertexCount vertices and returns the index of the first.
    int reserve(int vertexCount, int indexCount);
    void computeEdges(const ShapeMesh& mesh, const Affine2& m);
    void emitBody(const ShapeMesh& mesh, const Affine2& m, const ShapeStyle& style);
    void emitGlow(const ShapeMesh& mesh, const Affine2& m, const ShapeStyle& style);
    void emitBand(int loop, float from, float to, SDL_Color inner, SDL_Color outer);
    void emitStrip(std::span<const Vec2> points, std::span<const float> widths, std::span<const Color> colors,
                   bool closed, BlendMode blend, float feather);
    void drawLayout(const TextLayout& layout, const Rect& box, HAlign align, BlendMode blend);
    void applyClip();
    SDL_Renderer* sdl_ = nullptr;
    Vec2 nullSize_{1280, 720};
    std::unique_ptr<Batch> batch_;
    std::unique_ptr<FontCache> fonts_;
    std::vector<Rect> clips_;
    std::unordered_map<std::string, std::unique_ptr<Image>> images_;
    std::string contentRoot_;
    RenderStats stats_;
    RenderStats lastStats_;
    bool antialias_ = true;
    std::unique_ptr<ShapeAtlas> atlas_;
    std::unique_ptr<ShapeAtlas> maskAtlas_;
    bool atlasOn_ = true;
    int bodyBakesLeft_ = 0;        // cells with their own colours this frame may still bake
    bool atlasClearedNow_ = false; // the atlas filled up this frame: the rest of it is tessellated
    bool maskClearedNow_ = false;
    bool additivePass_ = false;
    struct PageQuads {
        SDL_Texture* page = nullptr;
        std::vector<SDL_Vertex> vertices;
    };
    std::vector<PageQuads> additiveQuads_;
    struct CachedPicture {
        uint64_t owner = 0, key = 0;
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        bool painted = false;
        uint64_t lastFrame = 0, stillSince = 0;
        SDL_Rect used{};     // the part that holds something
        uint64_t serial = 0; // counts paints, so a merged picture sees a repaint under the same key
    };
    // A run of cached copies with nothing between them, and the one picture they make together.
    struct ChainPart {
        uint64_t owner = 0, key = 0, serial = 0;
        bool operator==(const ChainPart&) const = default;
    };
    struct MergedPicture {
        std::vector<ChainPart> parts;
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        bool opaque = false;
        uint32_t base = 0; // the clear colour under an opaque one
        bool painted = false;
        uint64_t lastFrame = 0, stillSince = 0;
        SDL_Rect used{};
    };
    void resolveChain();
    void emitCachedCopy(SDL_Texture* texture, const SDL_Rect& used, int w, int h, bool opaque);
    bool keepPicture(SDL_Texture* texture, int w, int h, SDL_Rect& used, bool opaque);
    std::vector<ChainPart> chain_;
    bool chainOpaque_ = false;
    uint32_t chainBase_ = 0;
    bool resolving_ = false;
    bool untouched_ = false; // the whole output was cleared and nothing drawn since
    uint32_t clearColor_ = 0;
    uint64_t paintSerial_ = 0;
    std::vector<MergedPicture> merged_;
    struct BackPicture {
        uint64_t owner = 0, key = 0;
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        uint32_t base = 0;
        SDL_Rect area{};
        bool painted = false;
        uint64_t lastFrame = 0;
    };
    std::vector<BackPicture> back_;
    SDL_Rect freshArea_{}; // the part of the output cleared to clearColor_ with nothing drawn since
    std::vector<CachedPicture> cached_;
    std::vector<uint32_t> cachedPixels_;
    bool cacheOn_ = true;
    bool painting_ = false;
    uint64_t frameNumber_ = 0;
    std::vector<SDL_Vertex>* captureVertices_ = nullptr;
    std::vector<int>* captureIndices_ = nullptr;
    std::vector<CapturedRun>* captureRuns_ = nullptr;
};

} // namespace hs
