// Pages of pre-drawn shapes: a shape with its outline, soft edge or halo is drawn once per size bucket
// into a render-target texture, and each sprite is then one textured quad (tinted, turned and scaled by
// its transform). On the software renderer a blended quad costs a fraction of the tessellated shape.
// The atlas only packs and finds cells; the Renderer draws into them with its tessellated path, so both
// paths show the same picture.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "engine/render/render_types.h"

namespace hs {

class ShapeAtlas {
  public:
    // What a cell holds. Masks are white and take their colour from the quad's tint.
    enum class Layer : uint8_t {
        Glow, // the additive halo as grey light on black (drawn additively, tinted by the glow colour)
        Fill, // the filled shape (with its soft edge when it has no outline)
        Line, // the outline band and its soft edge
        Body, // an opaque fill and its outline in their own colours (one quad instead of two masks)
        Lit,  // a Body with its halo under it, composited for one normally blended quad on a dark ground
    };
    struct Key {
        ShapeKind kind = ShapeKind::Square;
        Layer layer = Layer::Fill;
        uint8_t flags = 0;  // Glow: 1 = with the inner light of a see-through shape; 0x80 mirrored
        uint16_t turn = 0;  // rotation bucket (see Placement)
        uint16_t width = 0; // bucketed size of the unit box on screen, pixels
        uint16_t height = 0;
        uint16_t outline = 0;        // outline width, quarter pixels
        uint16_t glow = 0;           // glow radius, quarter pixels
        uint16_t corner = 0;         // RoundedRect corner radius, quarter pixels
        uint32_t fill = 0, line = 0; // Body, Lit: the colours, RGBA8888
        uint32_t light = 0;          // Lit: the halo's colour with its strength as alpha, RGBA8888
        bool operator==(const Key&) const = default;
    };
    struct Cell {
        SDL_Texture* page = nullptr;
        SDL_Rect rect{}; // in the page, pixels (pad included)
        int pad = 0;     // pixels around the unit box on each side
        float pageW = 1, pageH = 1;
        mutable uint64_t lastUsed = 0; // the frame that last drew from it
    };

    static constexpr int kPageSize = 1024;
    static constexpr int kMaxPages = 24;
    // Pages of cells in their own colours are kept while most of what they hold was drawn this recently.
    static constexpr uint64_t kBusyFrames = 120;
    // The coarsest rotation step: a turning sprite moves on in steps of at most this many degrees.
    static constexpr float kMaxTurnStep = 3;
    // Shapes wider or taller than this on screen keep the tessellated path (measured: a bigger quad
    // costs more in blended pixels than its triangles, and a page would hold too few of them).
    static constexpr float kMaxShapePixels = 256;
    // Shapes bigger than this with their halo have one upright cell for every turn, drawn as a turned
    // quad: turned cells of them would fill pages, and the quad still costs far less than the triangles
    // (measured: a turned quad costs several times an upright copy, so smaller shapes bake their turns).
    static constexpr float kTurnedCellPixels = 192;

    // Where a unit shape lands on screen, reduced to what a cell is drawn for: the size buckets, a
    // rotation bucket (fine enough that the outer edge moves under a pixel between buckets, and folded by
    // the shape's own symmetry) and the mirroring. Cells are drawn turned, so each sprite is an upright
    // quad, which the software renderer copies as a rectangle instead of rasterising two triangles.
    struct Placement {
        uint16_t width = 0, height = 0, turn = 0;
        bool mirrored = false;
        float degrees = 0;     // the bucket's rotation
        float quadDegrees = 0; // the quad's own turn on screen (big shapes; 0: an upright copy)
        Vec2 centre;           // screen position of the shape's centre
    };
    // False when the map is skewed or degenerate, or the shape too large (extra: the halo's reach).
    static bool place(ShapeKind kind, const Affine2& toScreen, float extra, Placement& out);

    // maxPages: how many pages this atlas may grow to.
    explicit ShapeAtlas(SDL_Renderer* sdl, int maxPages = kMaxPages);
    ~ShapeAtlas();
    ShapeAtlas(const ShapeAtlas&) = delete;
    ShapeAtlas& operator=(const ShapeAtlas&) = delete;

    // Size of a bucket for a length on screen: whole pixels up to 64, then coarser steps of at most 3%.
    static int bucket(float pixels);
    static uint16_t quarter(float pixels);

    const Cell* find(const Key& key) const;
    // Room for a new cell of the unit box w x h with pad pixels around it; null when every page is full
    // (the caller clears the atlas and draws this frame's rest again).
    const Cell* allocate(const Key& key, int w, int h, int pad);
    // Forgets every cell (pages are kept and drawn over).
    void clear();
    size_t cellCount() const { return cells_.size(); }
    // Whether most of the pixels held were drawn since `frame`: clearing such an atlas to make room
    // would only bake the same cells again.
    bool busySince(uint64_t frame) const;
    int pageCount() const { return static_cast<int>(pages_.size()); }

  private:
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Shelf {
        int y = 0, h = 0, cursorX = 0;
    };
    struct Page {
        SDL_Texture* texture = nullptr;
        std::vector<Shelf> shelves;
        int top = 0; // below the last shelf
    };
    bool place(Page& page, int w, int h, SDL_Rect& out);

    SDL_Renderer* sdl_;
    int maxPages_ = kMaxPages;
    std::vector<Page> pages_;
    std::unordered_map<Key, Cell, KeyHash> cells_;
};

} // namespace hs
