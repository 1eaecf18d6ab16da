// The hidden window of the headless picture commands.
#include "tools/offscreen_renderer.h"

#include <SDL.h>

#include <cstdio>

#include "engine/core/world.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"

namespace hs::tools {

bool OffscreenWindow::open(int width, int height, std::string& error) {
    // No display needed: the environment may still choose another driver.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_DEFAULT);
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
    WindowOptions wo;
    wo.width = width;
    wo.height = height;
    wo.hidden = true;
    wo.resizable = false;
    wo.vsync = false;
    if (window_.open(wo)) return true;
    error = "cannot open a window (is SDL_VIDEODRIVER usable?)";
    return false;
}

RenderSystem& OffscreenWindow::attach(World& world, const std::string& contentDir) {
    Renderer& r = window_.renderer();
    r.setContentRoot(contentDir);
    auto& rs = world.addSystem<RenderSystem>(&r);
    rs.setAutoPresent(false);
    return rs;
}

} // namespace hs::tools
