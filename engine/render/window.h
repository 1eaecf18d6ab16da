// The game window and its SDL renderer: window or full screen, resizing, target frame rate, display
// resolutions, platform name and quitting. With SDL's dummy video driver and the software renderer
// (SDL_VIDEODRIVER=dummy SDL_RENDER_DRIVER=software) it works without a display, for screenshots.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace hs {

class Renderer;

struct WindowOptions {
    std::string title = "Heliostat";
    int width = 1280, height = 720;
    bool resizable = true;
    bool fullscreen = false; // desktop-sized borderless full screen
    bool hidden = false;
    bool vsync = true;
    // Above 0: the window asks to quit after that many frames (start-up is timed from outside so).
    int quitAfterFrames = 0;
};

struct Resolution {
    int width = 0, height = 0;
    bool operator==(const Resolution&) const = default;
};

class Window {
  public:
    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Starts SDL video, opens the window and its renderer. False (with the reason logged) on failure.
    bool open(const WindowOptions& options);
    void close();
    bool isOpen() const { return window_ != nullptr; }

    SDL_Window* sdlWindow() const { return window_; }
    SDL_Renderer* sdlRenderer() const { return sdlRenderer_; }
    Renderer& renderer() { return *renderer_; }

    // Handles what concerns the window (close, resize); returns true if it used the event.
    bool handleEvent(const SDL_Event& event);
    bool shouldQuit() const { return quit_; }
    void quit() { quit_ = true; }

    // Drawable size in pixels.
    Vec2 screenSize() const;
    bool isFullscreen() const;
    void setFullscreen(bool on);
    // Window size in window mode; full screen uses the desktop's size.
    void setResolution(int width, int height, bool fullscreen);
    // Distinct display mode sizes of the window's display, largest first.
    std::vector<Resolution> resolutions() const;

    // 0 = unlimited (vsync, if on, still paces).
    void setTargetFrameRate(int fps) { targetFps_ = fps < 0 ? 0 : fps; }
    int targetFrameRate() const { return targetFps_; }
    // Waits out the rest of the frame for the target rate; returns the real seconds since the last call.
    // After options.quitAfterFrames frames the window asks to quit.
    float endFrame();
    int framesEnded() const { return framesEnded_; }

    // "Linux", "Windows", "Mac OS X", "Android", "iOS", ...
    static std::string platform();

  private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    bool startedVideo_ = false;
    bool quit_ = false;
    int targetFps_ = 60;
    int framesEnded_ = 0;
    int quitAfterFrames_ = 0;
    uint64_t lastCounter_ = 0;
};

} // namespace hs
