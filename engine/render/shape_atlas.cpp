// Cell packing for the shape atlas (see shape_atlas.h): shelves on a few fixed pages.
#include "engine/render/shape_atlas.h"

#include <cmath>

#include "engine/core/log.h"

namespace hs {

ShapeAtlas::ShapeAtlas(SDL_Renderer* sdl, int maxPages) : sdl_(sdl), maxPages_(maxPages) {}

ShapeAtlas::~ShapeAtlas() {
    for (auto& p : pages_)
        if (p.texture) SDL_DestroyTexture(p.texture);
}

int ShapeAtlas::bucket(float pixels) {
    if (pixels <= 64) return std::max(1, static_cast<int>(std::lround(pixels)));
    if (pixels <= 128) return 2 * static_cast<int>(std::lround(pixels * 0.5f));
    return 4 * static_cast<int>(std::lround(pixels * 0.25f));
}

uint16_t ShapeAtlas::quarter(float pixels) {
    return static_cast<uint16_t>(std::clamp(std::lround(pixels * 4), 0L, 65535L));
}

size_t ShapeAtlas::KeyHash::operator()(const Key& k) const {
    uint64_t h = static_cast<uint64_t>(k.kind) | static_cast<uint64_t>(k.layer) << 8 |
                 static_cast<uint64_t>(k.turn) << 56 | static_cast<uint64_t>(k.flags) << 16 |
                 static_cast<uint64_t>(k.width) << 24 | static_cast<uint64_t>(k.height) << 40;
    h ^= (static_cast<uint64_t>(k.outline) | static_cast<uint64_t>(k.glow) << 16 |
          static_cast<uint64_t>(k.corner) << 32) *
         0x9E3779B97F4A7C15ull;
    h ^= (static_cast<uint64_t>(k.fill) << 32 | k.line) * 0xC2B2AE3D27D4EB4Full;
    h ^= static_cast<uint64_t>(k.light) * 0x165667B19E3779F9ull;
    return static_cast<size_t>(h ^ (h >> 29));
}

namespace {

// The turn after which the shape looks the same (360: none), for a box of equal sides.
float symmetryDegrees(ShapeKind kind) {
    switch (kind) {
    case ShapeKind::Circle:
    case ShapeKind::Ring:
        return 0; // any turn
    case ShapeKind::Square:
    case ShapeKind::Diamond:
    case ShapeKind::Plus:
        return 90;
    case ShapeKind::Hexagon:
    case ShapeKind::Hexagram:
        return 60;
    case ShapeKind::Ellipse:
    case ShapeKind::RoundedRect:
    case ShapeKind::Minus:
        return 180;
    default:
        return 360;
    }
}

} // namespace

bool ShapeAtlas::place(ShapeKind kind, const Affine2& m, float extra, Placement& out) {
    const float sx = std::sqrt(m.a * m.a + m.b * m.b), sy = std::sqrt(m.c * m.c + m.d * m.d);
    if (sx < 1 || sy < 1) return false;
    if (std::max(sx, sy) + 2 * extra > kMaxShapePixels) return false;
    // A skewed map (a turned child of an unevenly scaled parent) is not a turn and a scale.
    if (std::fabs(m.a * m.c + m.b * m.d) > 0.01f * sx * sy) return false;
    out.width = static_cast<uint16_t>(bucket(sx));
    out.height = static_cast<uint16_t>(bucket(sy));
    out.mirrored = m.determinant() < 0;
    out.centre = {m.tx, m.ty};
    float deg = std::atan2(m.b, m.a) * kRad2Deg;
    float sym = symmetryDegrees(kind);
    if (out.width != out.height && sym < 180)
        sym = sym == 0 || 180.0f / sym == std::floor(180.0f / sym) ? 180 : 360;
    out.quadDegrees = 0;
    if (sym == 0) {
        out.turn = 0;
        out.degrees = 0;
        return true;
    }
    float folded = std::fmod(deg, sym);
    if (folded < 0) folded += sym;
    if (std::max(sx, sy) + 2 * extra > kTurnedCellPixels) {
        out.turn = 0;
        out.degrees = 0;
        out.quadDegrees = folded < 0.05f || folded > sym - 0.05f ? 0 : folded;
        return true;
    }
    // Steps small enough that the farthest point of the box moves at most about half a pixel.
    const float radius = 0.5f * std::sqrt(sx * sx + sy * sy) + extra;
    // A big sprite would need hundreds of cells for that: past a point it turns in steps of kMaxTurnStep.
    const int steps = std::max(1, std::min(static_cast<int>(std::ceil(sym * kDeg2Rad * radius / 0.5f)),
                                           static_cast<int>(std::ceil(sym / kMaxTurnStep))));
    const float step = sym / static_cast<float>(steps);
    int k = static_cast<int>(std::lround(folded / step)) % steps;
    out.turn = static_cast<uint16_t>(k);
    out.degrees = static_cast<float>(k) * step;
    return true;
}

const ShapeAtlas::Cell* ShapeAtlas::find(const Key& key) const {
    auto it = cells_.find(key);
    return it == cells_.end() ? nullptr : &it->second;
}

bool ShapeAtlas::place(Page& page, int w, int h, SDL_Rect& out) {
    // One pixel of gutter between cells: a sample that lands just outside its cell reads nothing.
    const int gw = w + 1, gh = h + 1;
    if (gw > kPageSize) return false;
    // The lowest open shelf the cell fits on, unless it wastes more than a quarter of its height (the
    // turns of one shape differ a little in height and share shelves; a small cell opens a low one).
    Shelf* best = nullptr;
    for (Shelf& s : page.shelves)
        if (s.h >= gh && 4 * s.h <= 5 * gh + 4 && s.cursorX + gw <= kPageSize && (!best || s.h < best->h))
            best = &s;
    if (!best) {
        if (page.top + gh > kPageSize) {
            // No room for a new shelf: any shelf that fits takes it.
            for (Shelf& s : page.shelves)
                if (s.h >= gh && s.cursorX + gw <= kPageSize && (!best || s.h < best->h)) best = &s;
            if (!best) return false;
        } else {
            page.shelves.push_back({page.top, gh, 0});
            page.top += gh;
            best = &page.shelves.back();
        }
    }
    out = {best->cursorX, best->y, w, h};
    best->cursorX += gw;
    return true;
}

const ShapeAtlas::Cell* ShapeAtlas::allocate(const Key& key, int w, int h, int pad) {
    const int cw = w + 2 * pad, ch = h + 2 * pad;
    SDL_Rect r{};
    Page* chosen = nullptr;
    for (auto& p : pages_)
        if (place(p, cw, ch, r)) {
            chosen = &p;
            break;
        }
    if (!chosen) {
        if (static_cast<int>(pages_.size()) >= maxPages_) return nullptr;
        Page p;
        p.texture =
            SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kPageSize, kPageSize);
        if (!p.texture) {
            Log::warning(std::string("Render: no shape atlas page: ") + SDL_GetError());
            return nullptr;
        }
        pages_.push_back(p);
        if (!place(pages_.back(), cw, ch, r)) return nullptr;
        chosen = &pages_.back();
    }
    Cell& c = cells_[key];
    c.page = chosen->texture;
    c.rect = r;
    c.pad = pad;
    c.pageW = static_cast<float>(kPageSize);
    c.pageH = static_cast<float>(kPageSize);
    return &c;
}

bool ShapeAtlas::busySince(uint64_t frame) const {
    int64_t held = 0, used = 0;
    for (const auto& [key, cell] : cells_) {
        const int64_t px = static_cast<int64_t>(cell.rect.w) * cell.rect.h;
        held += px;
        if (cell.lastUsed >= frame) used += px;
    }
    return held > 0 && 2 * used > held;
}

void ShapeAtlas::clear() {
    cells_.clear();
    for (auto& p : pages_) {
        p.shelves.clear();
        p.top = 0;
    }
}

} // namespace hs
