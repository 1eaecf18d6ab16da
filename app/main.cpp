// heliostat: the game in a window. Touch and mouse go through the engine's input, the progress lives in
// the per-user data folder, and quitting (the window's close button or the main menu's exit) saves.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/window.h"
#include "game/core/game_manager.h"
#include "game/services/opinion_manager.h"
#include "tools/game_app.h"
#include "tools/game_setup.h"

namespace {

// A whole number in [1, 1000000], written as nothing else.
bool readFrameCount(const char* text, int& out) {
    const char* end = text + std::strlen(text);
    auto [p, ec] = std::from_chars(text, end, out);
    return ec == std::errc() && p == end && out >= 1 && out <= 1000000;
}

} // namespace

int main(int argc, char** argv) {
    using namespace hs;
    Window window;
    WindowOptions options;
    options.title = "Heliostat";
    options.resizable = true;
    // The one option is for measuring: quit after N frames, so start-up can be timed from outside.
    for (int i = 1; i < argc; ++i) {
        const bool known = std::strcmp(argv[i], "--quit-after-frames") == 0;
        if (known && i + 1 < argc && readFrameCount(argv[i + 1], options.quitAfterFrames)) {
            ++i;
            continue;
        }
        if (known)
            std::fprintf(stderr, "heliostat: --quit-after-frames wants a whole number from 1 to 1000000\n");
        else
            std::fprintf(stderr, "heliostat: unknown option '%s'\n", argv[i]);
        std::fprintf(stderr, "usage: heliostat [--quit-after-frames N]\n");
        return 2;
    }
    if (!window.open(options)) {
        std::fprintf(stderr,
                     "heliostat: cannot open a window (%s).\n"
                     "Without a display, play headless instead:\n"
                     "  heliostat-sim play --level \"Level 1-1\" --bot greedy\n"
                     "  heliostat-sim run --script tests/scenarios/newcomer_path.json\n",
                     SDL_GetError());
        return 1;
    }
    // Android runs at 60 frames a second; elsewhere the platform's own pace, the display's refresh rate.
    {
        SDL_DisplayMode mode{};
        int display = SDL_GetWindowDisplayIndex(window.sdlWindow());
        bool known = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0;
        window.setTargetFrameRate(Window::platform() == "Android" || !known ? 60 : mode.refresh_rate);
    }
    Log::info("Platform: " + Window::platform());

    int status = 0;
    {
        tools::GameApp app;
        tools::GameAppOptions appOptions;
        appOptions.contentDir = hs::tools::defaultContentDir();
        appOptions.realAudio = true;
        appOptions.seed = SDL_GetPerformanceCounter();
        appOptions.presentFrames = true;
        Diagnostics diag;
        if (!app.start(window.renderer(), appOptions, diag)) {
            diag.log();
            std::fprintf(
                stderr,
                "heliostat: the game cannot start; run heliostat-sim check-content for the details\n");
            window.close();
            return 1;
        }
        if (diag.errorCount() > 0)
            Log::warning("Content: " + std::to_string(diag.errorCount()) +
                         " errors (run heliostat-sim check-content)");

        // The settings' window mode and size apply to this window (headless runs only keep them).
        if (auto* settings = game::OpinionManager::Instance()) {
            settings->displayControl.resolutions = [&window] {
                std::vector<game::DisplaySize> sizes;
                for (const Resolution& r : window.resolutions())
                    sizes.push_back({r.width, r.height});
                return sizes;
            };
            settings->displayControl.applyResolution = [&window](int width, int height) {
                int w = 0, h = 0;
                SDL_GetWindowSize(window.sdlWindow(), &w, &h);
                if (!window.isFullscreen() && (w != width || h != height))
                    window.setResolution(width, height, false);
            };
            settings->displayControl.applyDisplayMode = [&window, settings](game::DisplayMode mode) {
                bool full = mode == game::DisplayMode::FullScreen;
                if (full == window.isFullscreen()) return;
                // Back in a window, it takes the chosen size again.
                window.setResolution(settings->resolution_x, settings->resolution_y, full);
            };
            // The settings were read before the window was known to them.
            settings->SetDisplayMode(settings->displayMode);
            settings->SetScreenResolution(settings->resolution_x, settings->resolution_y);
        }

        // The game manager's cursor picture, with its hot spot, in SDL's automatic cursor mode.
        SDL_Cursor* cursor = nullptr;
        if (auto* gm = game::GameManager::Instance(); gm && !gm->cursorTexture.empty())
            if (SDL_Surface* image = IMG_Load((appOptions.contentDir + "/" + gm->cursorTexture).c_str())) {
                cursor = SDL_CreateColorCursor(image, static_cast<int>(game::GameManager::kCursorHotSpotX),
                                               static_cast<int>(game::GameManager::kCursorHotSpotY));
                SDL_FreeSurface(image);
                if (cursor) SDL_SetCursor(cursor);
            }

        Input& input = app.world().system<Input>();
        float dt = 1.0f / 60.0f;
        while (!window.shouldQuit()) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
                window.handleEvent(e);
                input.handleEvent(e);
            }
            // Escape belongs to the game (it closes panels); only the window or the exit button quits.
            if (input.quitRequested()) window.quit();
            Vec2 screen = window.screenSize();
            app.frame(dt, static_cast<int>(screen.x), static_cast<int>(screen.y));
            // A frame after a stall (a drag of the window, a breakpoint) is not allowed to jump the game.
            dt = std::min(window.endFrame(), 0.1f);
        }
        app.saveProgress();
        if (cursor) SDL_FreeCursor(cursor);
    }
    window.close();
    return status;
}
