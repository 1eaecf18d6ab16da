// Test fixture: an offscreen software renderer on a plain surface, with pixel reads.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "engine/render/renderer.h"

namespace hs::test {

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
};

class Canvas {
  public:
    // RGB888 is the format of a software-rendered window.
    Canvas(int w, int h, Uint32 format = SDL_PIXELFORMAT_RGBA8888) : w_(w), h_(h) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
        sdl_ = SDL_CreateSoftwareRenderer(surface_);
        renderer_ = std::make_unique<Renderer>(sdl_);
    }
    ~Canvas() {
        renderer_.reset();
        SDL_DestroyRenderer(sdl_);
        SDL_FreeSurface(surface_);
    }
    Renderer& renderer() { return *renderer_; }
    // Flushes and reads one pixel.
    Rgba at(int x, int y) {
        renderer_->flush();
        SDL_Rect r{x, y, 1, 1};
        uint32_t p = 0;
        SDL_RenderReadPixels(sdl_, &r, SDL_PIXELFORMAT_RGBA8888, &p, 4);
        return {int(p >> 24), int((p >> 16) & 0xff), int((p >> 8) & 0xff), int(p & 0xff)};
    }
    int width() const { return w_; }
    int height() const { return h_; }

  private:
    int w_, h_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
};

inline bool near(const Rgba& p, int r, int g, int b, int tol = 2) {
    return std::abs(p.r - r) <= tol && std::abs(p.g - g) <= tol && std::abs(p.b - b) <= tol;
}

} // namespace hs::test
