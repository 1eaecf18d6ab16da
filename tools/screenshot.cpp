// heliostat-sim screenshot: renders a scene (the render demo by default) without a display and writes a PNG.
#include <cstdio>
#include <string>

#include "engine/assets/asset_database.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/render_scene.h"
#include "engine/render/renderer.h"
#include "tools/asset_kinds.h"
#include "tools/commands.h"
#include "tools/level_screenshot.h"
#include "tools/offscreen_renderer.h"

namespace hs::tools {

int screenshot(const Args& args) {
    // A level as a player would see it is the level tool's business.
    if (!option(args, "--level").empty()) return screenshotLevel(args);
    if (!checkOptions(args, "screenshot",
                      "screenshot --out FILE.png [--size WxH] [--scene NAME] [--frames N] [--content DIR]",
                      {textOption("--out"), sizeOption("--size", 16, 16), textOption("--scene"),
                       wholeOption("--frames", 1, 100000), textOption("--content")}))
        return 2;
    std::string out = option(args, "--out");
    if (out.empty()) {
        std::fprintf(stderr, "screenshot: --out FILE.png is required\n");
        return 2;
    }
    if (std::string why; !outputFolderExists("--out", out, why)) {
        std::fprintf(stderr, "screenshot: %s\n", why.c_str());
        return 1;
    }
    int width = 1280, height = 720;
    if (std::string s = option(args, "--size"); !s.empty()) parseSize(s, width, height, 16, 16);
    std::string scenePath = option(args, "--scene", "render/demo.json");
    int frames = static_cast<int>(wholeValue(args, "--frames", 30));

    std::string content = contentDir(args);
    AssetDatabase db;
    registerAssetKinds(db);
    // Without the game's kinds every game file is an unknown kind: hundreds of problems on clean content.
    registerGameKinds(db);
    Diagnostics diag;
    db.load(content, diag);
    // Problems of the scene itself matter here; the rest is the content check's business.
    int elsewhere = 0;
    for (const auto& d : diag.all()) {
        if (d.file == scenePath || d.file.rfind("render/", 0) == 0)
            std::fprintf(stderr, "%s\n", d.toString().c_str());
        else
            ++elsewhere;
    }
    if (elsewhere)
        std::fprintf(stderr, "screenshot: %d problems in other content files (see check-content)\n",
                     elsewhere);

    OffscreenWindow window;
    if (std::string error; !window.open(width, height, error)) {
        std::fprintf(stderr, "screenshot: %s\n", error.c_str());
        return 1;
    }
    int result = 1;
    {
        World world;
        Renderer& renderer = window.renderer();
        window.attach(world, content);
        Diagnostics sceneDiag;
        bool ok = loadRenderScene(db, scenePath, world, sceneDiag);
        for (const auto& d : sceneDiag.all())
            std::fprintf(stderr, "%s\n", d.toString().c_str());
        if (ok) {
            // Fixed frame time: particles (seeded per emitter) land in the same place every run.
            for (int i = 0; i < frames; ++i)
                world.frame(1.0f / 60.0f);
            if (renderer.savePng(out)) {
                std::printf("screenshot: %s (%dx%d, %s, %d frames, %d draw calls)\n", out.c_str(), width,
                            height, scenePath.c_str(), frames, renderer.stats().drawCalls);
                result = 0;
            } else {
                std::fprintf(stderr, "screenshot: cannot write %s\n", out.c_str());
            }
        }
    }
    window.close();
    return result;
}

} // namespace hs::tools
