// heliostat: the game in a window. Until the game plugs in, it shows the render demo scene; Escape or
// closing the window quits.
#include <SDL.h>

#include <cstdio>
#include <string>

#include "engine/assets/asset_database.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/render_scene.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "tools/asset_kinds.h"

namespace {

// content/ beside the program when installed, else the source tree's.
std::string findContent() {
    if (char* base = SDL_GetBasePath()) {
        std::string dir = std::string(base) + "content";
        SDL_free(base);
        if (SDL_RWops* f = SDL_RWFromFile((dir + "/render/demo.json").c_str(), "rb")) {
            SDL_RWclose(f);
            return dir;
        }
    }
    return HELIOSTAT_SOURCE_DIR "/content";
}

} // namespace

int main(int, char**) {
    using namespace hs;
    Window window;
    WindowOptions options;
    options.title = "Heliostat";
    if (!window.open(options)) return 1;
    window.setTargetFrameRate(60);
    Log::info("Platform: " + Window::platform());

    const std::string content = findContent();
    AssetDatabase db;
    tools::registerAssetKinds(db);
    Diagnostics diag;
    if (!db.load(content, diag))
        Log::warning("Content: " + std::to_string(diag.errorCount()) +
                     " errors (run heliostat-sim check-content)");

    int status = 0;
    {
        World world;
        auto& input = world.addSystem<Input>();
        Renderer& renderer = window.renderer();
        renderer.setContentRoot(content);
        auto& rs = world.addSystem<RenderSystem>(&renderer);
        Diagnostics sceneDiag;
        if (!loadRenderScene(db, "render/demo.json", world, sceneDiag)) status = 1;
        sceneDiag.log();
        rs.addOverlay([](Renderer& r) {
            TextStyle s;
            s.size = 16;
            s.color = Color{0.6f, 0.7f, 0.85f, 0.8f};
            s.align = HAlign::Right;
            s.valign = VAlign::Bottom;
            Vec2 size = r.outputSize();
            r.drawText("Esc 退出 · quit", Vec2{size.x - 12, size.y - 8}, s);
        });

        float dt = 1.0f / 60.0f;
        while (!window.shouldQuit()) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
                window.handleEvent(e);
                input.handleEvent(e);
            }
            Vec2 screen = window.screenSize();
            input.setScreenSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
            world.frame(dt);
            if (input.keyDown("Escape") || input.quitRequested()) window.quit();
            dt = window.endFrame();
        }
    }
    window.close();
    return status;
}
