// Font faces by pixel size and a shared glyph atlas: each glyph is rasterised once (SDL2_ttf) into
// 1024x1024 atlas pages, so all text of a frame draws in a few texture runs. Metrics work without a
// renderer, which keeps interface layout identical in headless runs.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace hs {

struct Glyph {
    float advance = 0;                                   // pixels at the face size
    int offsetX = 0, offsetY = 0, width = 0, height = 0; // bitmap box from the pen on the baseline (y down)
    int page = -1;                                       // atlas page; -1: nothing to draw
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    bool rasterised = false;
};

struct FontFace {
    TTF_Font* font = nullptr; // null when no font file was found (metrics are then estimated)
    int size = 0;
    float ascent = 0, descent = 0, lineSkip = 0; // descent is positive, below the baseline
    std::unordered_map<uint32_t, Glyph> glyphs;
};

class FontCache {
  public:
    // sdl may be null: metrics only.
    explicit FontCache(SDL_Renderer* sdl, std::string fontPath = "");
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    bool available() const { return !path_.empty(); }
    const std::string& path() const { return path_; }
    // The first face found among the usual install places of the bundled font family.
    static std::string findFontFile();

    // The face that draws text of this pixel size, and the scale from it: exact whole sizes get their
    // own face; other sizes (zooming world text) share a few stepped faces and are scaled.
    FontFace& faceFor(float size, float& scale);
    FontFace& face(int pixelSize);
    // Metrics always; the bitmap too when withBitmap (and a renderer exists).
    const Glyph& glyph(FontFace& face, uint32_t codepoint, bool withBitmap);
    float kerning(FontFace& face, uint32_t previous, uint32_t codepoint);
    SDL_Texture* pageTexture(int page) const;
    int pageCount() const { return static_cast<int>(pages_.size()); }
    // Called before the atlas is cleared for space, so pending draws that use it go out first.
    std::function<void()> beforeAtlasReset;

  private:
    struct Page {
        SDL_Texture* texture = nullptr;
        int shelfX = 0, shelfY = 0, shelfH = 0;
    };
    bool pack(int w, int h, int& page, int& x, int& y);
    void resetAtlas();

    SDL_Renderer* sdl_;
    std::string path_;
    std::map<int, std::unique_ptr<FontFace>> faces_;
    std::vector<Page> pages_;
    bool ttfStarted_ = false;
};

// Codepoint helpers for layout.
uint32_t decodeUtf8(const char*& p, const char* end);
bool isCjk(uint32_t cp);

} // namespace hs
