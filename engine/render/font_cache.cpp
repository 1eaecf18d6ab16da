// Glyph atlas and font faces (see font_cache.h).
#include "engine/render/font_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/log.h"

namespace hs {

namespace {
// Measures characters and packs their bitmaps into shared texture pages. A caller picks a face by
// size, then asks it for glyphs; the first request records the advance, and the bitmap is
// rendered, trimmed and packed only when asked for and a renderer exists. Without a usable font
// the metrics are estimates from the pixel size. When the pages are full, the atlas is emptied and
// the glyphs lose their places, so positions read earlier no longer hold.
constexpr int kPageSize = 1024;
// At four bytes a pixel a page takes 4 MB, so the atlas stays within 32 MB.
constexpr int kMaxPages = 8;
// Gap to the right of and below each glyph, so a scaled quad does not pick up pixels of its
// neighbour.
constexpr int kPad = 1;
// Faces shared by sizes that are not whole numbers (scaled down from the next step up).
constexpr int kSteps[] = {8,  10, 12, 14, 16, 18, 20,  24,  28,  32,  36, 40,
                          48, 56, 64, 72, 80, 96, 112, 128, 160, 192, 256};
} // namespace

// Reads one codepoint and moves p past the bytes it used. The first byte is read without a check,
// so p must be before end. A broken sequence yields U+FFFD and leaves p at the byte that did not
// fit, which is then decoded on its own by the next call.
uint32_t decodeUtf8(const char*& p, const char* end) {
    auto byte = [](const char* q) { return static_cast<unsigned char>(*q); };
    unsigned char c = byte(p++);
    if (c < 0x80) return c;
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    if (extra < 0 || c >= 0xF8) return 0xFFFD;
    // Keeps the payload bits of the lead byte: five, four or three for one, two or three following
    // bytes. E4 BD A0 starts with 4, becomes 0x13D, then 0x4F60.
    uint32_t cp = c & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        if (p >= end || (byte(p) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (byte(p++) & 0x3F);
    }
    return cp;
}

bool isCjk(uint32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFE30 && cp <= 0xFE4F) ||
           (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x2FFFF);
}

std::string FontCache::findFontFile() {
    static const char* const kCandidates[] = {
        "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
        "/usr/share/fonts/wqy-microhei/wqy-microhei.ttc",
        "/usr/share/fonts/wenquanyi/wqy-microhei/wqy-microhei.ttc",
        "/usr/local/share/fonts/wqy-microhei.ttc",
        "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", // Latin only, better than nothing
    };
    // Opening the file is the test for both existence and read access; the first that opens wins,
    // so the order of the list is the order of preference.
    for (auto* c : kCandidates)
        if (FILE* f = std::fopen(c, "rb")) {
            std::fclose(f);
            return c;
        }
    return {};
}

FontCache::FontCache(SDL_Renderer* sdl, std::string fontPath) : sdl_(sdl) {
    path_ = fontPath.empty() ? findFontFile() : std::move(fontPath);
    if (path_.empty()) {
        Log::error("Text: no font face found (install fonts-wqy-microhei); text is measured by estimate and "
                   "not drawn");
        return;
    }
    if (TTF_Init() != 0) {
        Log::error(std::string("Text: SDL_ttf failed to start: ") + TTF_GetError());
        // An empty path makes available() false, so faces fall back to estimated metrics and never
        // call the font library.
        path_.clear();
        return;
    }
    ttfStarted_ = true;
}

FontCache::~FontCache() {
    // Fonts have to be closed before TTF_Quit, and the textures destroyed while their renderer
    // still exists, so the cache must go before the renderer.
    for (auto& [size, f] : faces_)
        if (f->font) TTF_CloseFont(f->font);
    faces_.clear();
    for (auto& p : pages_)
        if (p.texture) SDL_DestroyTexture(p.texture);
    if (ttfStarted_) TTF_Quit();
}

FontFace& FontCache::faceFor(float size, float& scale) {
    size = std::max(size, 1.0f);
    float whole = std::round(size);
    // Up to 128 px every text gets a face of its own whole size drawn unscaled: scaled glyph quads
    // land on uneven pixels in the software renderer and small text looks badly spaced.
    if (whole <= 128) {
        scale = 1;
        return face(static_cast<int>(whole));
    }
    // Takes the smallest step that is not below the size, so glyphs are scaled down: 150 uses the
    // 160 face at 0.9375. Above 256 the last step is scaled up.
    int step = kSteps[std::size(kSteps) - 1];
    for (int s : kSteps)
        if (s >= size) {
            step = s;
            break;
        }
    scale = size / static_cast<float>(step);
    return face(step);
}

FontFace& FontCache::face(int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    // Faces live behind pointers, so references handed out stay valid as the map grows. A face
    // whose font failed to open is kept too, and the open is not retried.
    auto& slot = faces_[pixelSize];
    if (slot) return *slot;
    slot = std::make_unique<FontFace>();
    FontFace& f = *slot;
    f.size = pixelSize;
    if (available()) {
        f.font = TTF_OpenFontIndex(path_.c_str(), pixelSize, 0);
        if (!f.font) Log::error("Text: cannot open font " + path_ + ": " + TTF_GetError());
    }
    if (f.font) {
        f.ascent = static_cast<float>(TTF_FontAscent(f.font));
        f.descent = static_cast<float>(-TTF_FontDescent(f.font));
        f.lineSkip = static_cast<float>(TTF_FontLineSkip(f.font));
    } else {
        // Estimates that add up to a plausible line: size 20 gives 16 above the baseline, 4 below
        // and a line step of 24.
        f.ascent = 0.8f * pixelSize;
        f.descent = 0.2f * pixelSize;
        f.lineSkip = 1.2f * pixelSize;
    }
    return f;
}

float FontCache::kerning(FontFace& face, uint32_t previous, uint32_t codepoint) {
    if (!face.font || previous == 0) return 0;
    return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(face.font, previous, codepoint));
}

SDL_Texture* FontCache::pageTexture(int page) const {
    return page >= 0 && page < static_cast<int>(pages_.size()) ? pages_[static_cast<size_t>(page)].texture
                                                               : nullptr;
}

// Shelf packing: glyphs go left to right on the open shelf of a page, and the shelf is as high as
// its tallest glyph. Only the last shelf of a page is open, so it can still grow in height without
// running into another. Returns false for a glyph that is too large for a page or when no texture
// can be made.
bool FontCache::pack(int w, int h, int& page, int& x, int& y) {
    if (w + kPad > kPageSize || h + kPad > kPageSize) return false;
    for (size_t i = 0; i < pages_.size(); ++i) {
        Page& p = pages_[i];
        if (p.shelfX + w + kPad > kPageSize) { // next shelf
            p.shelfY += p.shelfH;
            p.shelfX = 0;
            p.shelfH = 0;
        }
        if (p.shelfY + h + kPad <= kPageSize) {
            page = static_cast<int>(i);
            x = p.shelfX;
            y = p.shelfY;
            p.shelfX += w + kPad;
            p.shelfH = std::max(p.shelfH, h + kPad);
            return true;
        }
    }
    if (pages_.size() >= kMaxPages) {
        resetAtlas();
        // Cannot recurse without end: the size test above has passed and the pages are now empty,
        // so the glyph fits on the first one.
        return pack(w, h, page, x, y);
    }
    SDL_Texture* t =
        SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kPageSize, kPageSize);
    if (!t) {
        Log::error(std::string("Text: cannot make a glyph atlas page: ") + SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    // Start transparent: the gaps between glyphs must not show.
    std::vector<uint32_t> zero(static_cast<size_t>(kPageSize) * kPageSize, 0);
    SDL_UpdateTexture(t, nullptr, zero.data(), kPageSize * 4);
    pages_.push_back({t, 0, 0, 0});
    return pack(w, h, page, x, y);
}

void FontCache::resetAtlas() {
    // Has to run first, while the queued quads still match the pixels in the pages; later packing
    // overwrites those places.
    if (beforeAtlasReset) beforeAtlasReset();
    for (auto& p : pages_) {
        p.shelfX = p.shelfY = p.shelfH = 0;
    }
    // Advances are kept, so measured text does not change its layout after a reset.
    for (auto& [size, f] : faces_)
        for (auto& [cp, g] : f->glyphs) {
            g.rasterised = false;
            g.page = -1;
        }
}

const Glyph& FontCache::glyph(FontFace& face, uint32_t cp, bool withBitmap) {
    auto [it, inserted] = face.glyphs.try_emplace(cp);
    Glyph& g = it->second;
    if (inserted) {
        int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
        if (face.font && TTF_GlyphMetrics32(face.font, cp, &minx, &maxx, &miny, &maxy, &adv) == 0) {
            g.advance = static_cast<float>(adv);
        } else {
            // A full square for CJK and 0.55 of the size for the rest: at size 20, 20 and 11
            // pixels.
            g.advance = (isCjk(cp) ? 1.0f : 0.55f) * static_cast<float>(face.size);
        }
    }
    if (!withBitmap || g.rasterised || !sdl_ || !face.font) return g;
    // Set before the early returns, so a blank character or a failed rendering is not tried again
    // until a reset clears the flag.
    g.rasterised = true;
    if (cp == ' ' || cp == '\t' || cp == '\n' || cp == 0x3000) return g;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    TTF_GlyphMetrics32(face.font, cp, &minx, &maxx, &miny, &maxy, &adv);
    SDL_Surface* raw = TTF_RenderGlyph32_Blended(face.font, cp, SDL_Color{255, 255, 255, 255});
    if (!raw) return g;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (!s) return g;
    // Trim to the inked box so the atlas holds only what shows.
    SDL_LockSurface(s);
    // An inverted box: if no pixel has alpha, x1 stays below x0, nothing is packed and the page
    // remains -1.
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if (row[x] >> 24) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    }
    if (x1 >= x0 && y1 >= y0) {
        int w = x1 - x0 + 1, h = y1 - y0 + 1, page = 0, px = 0, py = 0;
        if (pack(w, h, page, px, py)) {
            SDL_Rect dst{px, py, w, h};
            // Points at the first inked pixel; the pitch of the full surface lets the upload step
            // over the trimmed columns.
            const uint8_t* src = static_cast<const uint8_t*>(s->pixels) + y0 * s->pitch + x0 * 4;
            SDL_UpdateTexture(pages_[static_cast<size_t>(page)].texture, &dst, src, s->pitch);
            g.page = page;
            // The one-glyph surface starts at the pen (shifted left by a negative bearing), top at the
            // ascent.
            g.offsetX = std::min(0, minx) + x0;
            // Negative is above the baseline: an ascent of 16 with 3 empty rows gives -13.
            g.offsetY = -static_cast<int>(face.ascent) + y0;
            g.width = w;
            g.height = h;
            g.u0 = static_cast<float>(px) / kPageSize;
            g.v0 = static_cast<float>(py) / kPageSize;
            g.u1 = static_cast<float>(px + w) / kPageSize;
            g.v1 = static_cast<float>(py + h) / kPageSize;
        }
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return g;
}

} // namespace hs
