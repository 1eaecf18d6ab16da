// SDL window, renderer and frame pacing.
#include "engine/render/window.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/render/renderer.h"

namespace hs {

namespace {

// A Linux machine without a graphics device (a server, a container, a virtual display): its GL driver
// rasterises on the processor too, and takes a good part of a second to start its shader compiler.
bool withoutGraphicsDevice() {
    if (std::strcmp(SDL_GetPlatform(), "Linux") != 0) return false;
    std::error_code error;
    return !std::filesystem::exists("/dev/dri", error);
}

} // namespace

Window::Window() : renderer_(std::make_unique<Renderer>(nullptr)) {}

Window::~Window() {
    close();
}

bool Window::open(const WindowOptions& o) {
    close();
    framesEnded_ = 0;
    quitAfterFrames_ = std::max(0, o.quitAfterFrames);
    // Mouse clicks arrive as the first touch; real touches do not also pretend to be a mouse.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            Log::error(std::string("Window: cannot start video: ") + SDL_GetError());
            return false;
        }
        startedVideo_ = true;
    }
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    flags |= o.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                               o.height, flags);
    if (!window_) {
        Log::error(std::string("Window: cannot open the window: ") + SDL_GetError());
        close();
        return false;
    }
    // The driver comes from SDL_RENDER_DRIVER when set; vsync only where it means something.
    Uint32 rflags = o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    // On X11 the software renderer draws into the window's own shared-memory picture; left to itself
    // SDL would put a hidden GL renderer behind it, with the GL driver's slow start.
    if (std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0)
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Without a graphics device SDL's own software renderer starts at once, draws the game for less
    // work than a GL driver rasterising on the processor, and is what the drawing is tuned for.
    if (!SDL_GetHint(SDL_HINT_RENDER_DRIVER) && withoutGraphicsDevice())
        sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!sdlRenderer_) sdlRenderer_ = SDL_CreateRenderer(window_, -1, rflags);
    if (!sdlRenderer_) sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!sdlRenderer_) {
        Log::error(std::string("Window: cannot make a renderer: ") + SDL_GetError());
        close();
        return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdlRenderer_, &info);
    Log::info(std::string("Window: ") + std::to_string(o.width) + "x" + std::to_string(o.height) + " on " +
              SDL_GetCurrentVideoDriver() + " with the " + (info.name ? info.name : "?") + " renderer");
    renderer_ = std::make_unique<Renderer>(sdlRenderer_);
    lastCounter_ = SDL_GetPerformanceCounter();
    quit_ = false;
    return true;
}

void Window::close() {
    renderer_ = std::make_unique<Renderer>(nullptr); // textures go before their SDL renderer
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    sdlRenderer_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (startedVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    startedVideo_ = false;
}

bool Window::handleEvent(const SDL_Event& e) {
    if (e.type == SDL_QUIT) {
        quit_ = true;
        return true;
    }
    if (e.type == SDL_WINDOWEVENT && window_ && e.window.windowID == SDL_GetWindowID(window_)) {
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
        return true; // size changes are read from the renderer each frame
    }
    return false;
}

Vec2 Window::screenSize() const {
    if (!sdlRenderer_) return {0, 0};
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

bool Window::isFullscreen() const {
    return window_ && (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP));
}

void Window::setFullscreen(bool on) {
    if (window_) SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Window::setResolution(int width, int height, bool fullscreen) {
    if (!window_) return;
    setFullscreen(fullscreen);
    if (!fullscreen && width > 0 && height > 0) {
        SDL_SetWindowSize(window_, width, height);
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
}

std::vector<Resolution> Window::resolutions() const {
    std::vector<Resolution> out;
    int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
    if (display < 0) display = 0;
    int n = SDL_GetNumDisplayModes(display);
    for (int i = 0; i < n; ++i) {
        SDL_DisplayMode m{};
        if (SDL_GetDisplayMode(display, i, &m) != 0) continue;
        Resolution r{m.w, m.h};
        if (std::find(out.begin(), out.end(), r) == out.end()) out.push_back(r);
    }
    std::sort(out.begin(), out.end(), [](const Resolution& a, const Resolution& b) {
        return a.width != b.width ? a.width > b.width : a.height > b.height;
    });
    return out;
}

float Window::endFrame() {
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    if (targetFps_ > 0) {
        double target = 1.0 / targetFps_;
        double spent = static_cast<double>(SDL_GetPerformanceCounter() - lastCounter_) / freq;
        if (spent < target) {
            // Sleep most of the rest, then spin the last millisecond for an even rate.
            double rest = target - spent;
            if (rest > 0.002) SDL_Delay(static_cast<Uint32>((rest - 0.001) * 1000));
            while (static_cast<double>(SDL_GetPerformanceCounter() - lastCounter_) / freq < target) {
            }
        }
    }
    uint64_t now = SDL_GetPerformanceCounter();
    float dt = static_cast<float>(static_cast<double>(now - lastCounter_) / freq);
    lastCounter_ = now;
    ++framesEnded_;
    if (quitAfterFrames_ > 0 && framesEnded_ >= quitAfterFrames_) quit();
    return dt;
}

std::string Window::platform() {
    return SDL_GetPlatform();
}

} // namespace hs
