// Pictures of a level's interface in a hidden window, written as PNG files and checked: each has the
// window's size, is not blank (enough colours and lit pixels), and shows light inside the rectangles of
// the elements it is taken for. They go to $HS_UI_SHOTS when that is set (for looking at), otherwise to
// a folder removed after the test.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/render/render_assets.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "engine/ui/event_system.h"
#include "tests/game/game_fixture.h"
#include "tools/game_setup.h"

namespace hs::game::test {

// A PNG read back as 0xRRGGBB pixels.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;

    static Picture Read(const std::string& path) {
        Picture p;
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (!loaded) return p;
        SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
        SDL_FreeSurface(loaded);
        if (!rgb) return p;
        p.width = rgb->w;
        p.height = rgb->h;
        p.pixels.resize(static_cast<size_t>(p.width) * static_cast<size_t>(p.height));
        for (int y = 0; y < p.height; ++y) {
            auto* row =
                reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(rgb->pixels) + y * rgb->pitch);
            for (int x = 0; x < p.width; ++x)
                p.pixels[static_cast<size_t>(y) * static_cast<size_t>(p.width) + static_cast<size_t>(x)] =
                    row[x] & 0xFFFFFFu;
        }
        SDL_FreeSurface(rgb);
        return p;
    }
    size_t DistinctColours() const {
        std::unordered_set<uint32_t> seen(pixels.begin(), pixels.end());
        return seen.size();
    }
    // The share of pixels inside r (clipped to the picture) with a channel at or above `level`.
    float LitShare(Rect r, int level = 110) const {
        int x0 = std::max(0, static_cast<int>(r.x)), y0 = std::max(0, static_cast<int>(r.y));
        int x1 = std::min(width, static_cast<int>(r.right())),
            y1 = std::min(height, static_cast<int>(r.bottom()));
        if (x1 <= x0 || y1 <= y0) return 0;
        int lit = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                uint32_t c =
                    pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
                lit += static_cast<int>((c >> 16) & 0xFF) >= level ||
                       static_cast<int>((c >> 8) & 0xFF) >= level || static_cast<int>(c & 0xFF) >= level;
            }
        return static_cast<float>(lit) / static_cast<float>((x1 - x0) * (y1 - y0));
    }
};

// The hidden window, its renderer and the render system of a test world, drawing only when a picture is
// taken.
class ScreenshotWindow {
  public:
    // False (with a test failure) when the window cannot open.
    bool Open(World& world, tools::GameSession& session, EventSystem& events, int width, int height) {
        width_ = width;
        height_ = height;
        WindowOptions wo;
        wo.width = width;
        wo.height = height;
        wo.hidden = true;
        wo.resizable = false;
        wo.vsync = false;
        if (!window_.open(wo)) {
            ADD_FAILURE() << "cannot open a hidden window";
            return false;
        }
        renderer_ = &window_.renderer();
        renderer_->setContentRoot(HELIOSTAT_SOURCE_DIR "/content");
        rs_ = &world.addSystem<RenderSystem>(nullptr);
        if (auto* layers = session.assets().find<SortingLayerList>("render/sorting_layers.json"))
            rs_->setSortingLayers(layers->layers);
        rs_->setAutoPresent(false);
        rs_->setBarColor(Color::fromRgba(0x03050CFF));
        events_ = &events;
        events.setRenderer(renderer_);
        const char* dir = std::getenv("HS_UI_SHOTS");
        if (dir && *dir) {
            out_ = dir;
        } else {
            scratch_ = std::make_unique<TempDir>();
            out_ = scratch_->str();
        }
        std::filesystem::create_directories(out_);
        return true;
    }
    Renderer& renderer() { return *renderer_; }
    void Close() {
        if (rs_) rs_->setRenderer(nullptr);
        if (events_) events_->setRenderer(nullptr);
    }

    // Draws `frames` frames through `advance`, writes <name>.png and checks it; `shown` are the screen
    // rectangles of elements the picture is taken for, each of which must hold some light.
    template <class Advance>
    void Take(const std::string& name, Advance advance, const std::vector<Rect>& shown = {}) {
        rs_->setRenderer(renderer_);
        advance();
        std::string path = out_ + "/" + name + ".png";
        bool saved = renderer_->savePng(path);
        rs_->setRenderer(nullptr);
        ASSERT_TRUE(saved) << path;
        std::printf("shot: %s\n", path.c_str());
        Picture p = Picture::Read(path);
        EXPECT_EQ(p.width, width_) << path;
        EXPECT_EQ(p.height, height_) << path;
        EXPECT_GE(p.DistinctColours(), 64u) << path << ": looks blank";
        EXPECT_GE(p.LitShare({0, 0, static_cast<float>(width_), static_cast<float>(height_)}), 0.01f)
            << path << ": almost nothing lit";
        for (const Rect& r : shown) {
            EXPECT_FALSE(r.empty()) << path << ": an element it is taken for is not on screen";
            EXPECT_GE(p.LitShare(r), 0.02f)
                << path << ": nothing drawn at " << r.x << "," << r.y << " " << r.w << "x" << r.h;
        }
    }

  private:
    Window window_;
    Renderer* renderer_ = nullptr;
    RenderSystem* rs_ = nullptr;
    EventSystem* events_ = nullptr;
    std::unique_ptr<TempDir> scratch_;
    std::string out_;
    int width_ = 0, height_ = 0;
};

} // namespace hs::game::test
