// Level screenshots: a level played headless (by a script, the bot or nobody) to a moment, then drawn
// once through the software renderer into a PNG.
#include "tools/level_screenshot.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/assets/asset_database.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/render_assets.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "engine/tween/tween.h"
#include "game/core/game_manager.h"
#include "game/core/game_types.h"
#include "game/level/level_data_group_so.h"
#include "game/map/map_data_manager.h"
#include "game/progress/game_data_manager.h"
#include "game/services/camera_controller.h"
#include "tools/bot.h"
#include "tools/game_setup.h"
#include "tools/script_runner.h"

namespace hs::tools {

using namespace hs::game;

namespace {

// Centres the camera on the playable area and zooms out until all of it fits the 16:9 view, with half
// a cell to spare. Any running zoom (the fly-in) is stopped first so it cannot undo this.
void FrameMap(Camera& camera) {
    // With no map loaded, or an empty one, the camera keeps the view it has.
    auto* grid = MapDataManager::Instance();
    if (!grid || grid->Width() <= 0) return;
    float left = static_cast<float>(grid->LeftBound()), right = static_cast<float>(grid->RightBound());
    float up = static_cast<float>(grid->UpBound()), down = static_cast<float>(grid->DownBound());
    Vec2 mid{(left + right) / 2, (up + down) / 2};
    // The orthographic size is half the height of the view, so half the map's width is turned into
    // the height it needs at 16:9 and the larger need wins. A map 32 wide and 10 high needs 5 for
    // its height and 16 * 9 / 16 = 9 for its width, which gives 9.5 with the margin.
    float half = std::max(std::abs(up - down) / 2, std::abs(right - left) / 2 * 9 / 16) + 0.5f;
    killTweensOf(&camera);
    camera.setOrthographicSize(half);
    // When the controller drives this very camera, the move goes through it, and tweens on its own
    // transform are stopped first so that a running pan cannot carry the view off again. Any other
    // camera is moved directly.
    if (auto* controller = CameraController::Instance(); controller && controller->MainCamera() == &camera) {
        killTweensOf(&controller->transform());
        controller->LookAt(mid);
    } else {
        // Only x and y change; the camera keeps its depth.
        Vec3 p = camera.transform().position();
        camera.transform().setPosition(Vec3{mid.x, mid.y, p.z});
    }
}

} // namespace

// What can fail cheaply, the level name and the script file, is checked before a window opens. The
// level is then played with no renderer attached, by the script first and the bot after it when
// both are given, and the renderer is attached just for the closing frames that make the picture.
bool takeLevelScreenshot(GameSession& session, const LevelShotOptions& options, std::string& error) {
    const LevelDataGroup_SO* group = session.findLevelGroup(options.levelName);
    if (!group) {
        error = "no level group named '" + options.levelName + "'";
        return false;
    }
    Script script;
    if (!options.scriptPath.empty() && !loadScript(options.scriptPath, script, error)) return false;

    // No display needed: the environment may still choose another driver.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_DEFAULT);
    // SDL reads these hints when video starts and when a renderer is created, so both have to be
    // set before window.open().
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
    Window window;
    WindowOptions wo;
    wo.width = options.width;
    wo.height = options.height;
    wo.hidden = true;
    wo.resizable = false;
    wo.vsync = false;
    if (!window.open(wo)) {
        error = "cannot open a window (is SDL_VIDEODRIVER usable?)";
        return false;
    }
    World& world = session.world();
    Renderer& renderer = window.renderer();
    renderer.setContentRoot(options.contentDir.empty() ? defaultContentDir() : options.contentDir);
    // A render system the world already has is reused and reconfigured; a second one is not added
    // beside it.
    RenderSystem* rs = world.getSystem<RenderSystem>();
    if (!rs) rs = &world.addSystem<RenderSystem>(nullptr);
    if (auto* layers = session.assets().find<SortingLayerList>("render/sorting_layers.json"))
        rs->setSortingLayers(layers->layers);
    // The finished frame has to stay in the renderer until savePng reads it, and SDL does not keep
    // the back buffer's contents across a present.
    rs->setAutoPresent(false);
    // Frames before the moment are not drawn: a long run stays fast.
    rs->setRenderer(nullptr);
    Input* input = world.getSystem<Input>();
    if (!input) input = &world.addSystem<Input>();
    input->setScreenSize(options.width, options.height);
    if (!options.language.empty())
        if (auto* gm = GameManager::Instance()) gm->SetLanguage(options.language);

    bool ok = false;
    {
        // The run lives in this inner block so that it is destroyed before window.close() below.
        LevelRun run(session);
        // A map named in the options wins over the one the script names.
        std::string map = options.mapTemplate.empty() ? script.map : options.mapTemplate;
        if (run.load(*group, options.challenge, error, map)) {
            ok = true;
            if (!options.scriptPath.empty()) {
                ScriptRunOptions so;
                so.challenge = options.challenge;
                ScriptResult r = runScriptOn(run, script, so);
                // A script that fails leaves its message in error and clears ok, which skips the
                // bot, the wait and the picture.
                if (r.exitCode != 0) {
                    error = r.message;
                    ok = false;
                }
            }
            if (ok && options.bot) {
                BotOptions bo;
                // The bot gets the same moment as its stopping point, so the wait loop below has
                // little or nothing left to run after it.
                bo.stopAtGameSeconds = options.atGameSeconds;
                BotResult r = playGreedy(run, bo);
                if (!r.ok) {
                    error = r.error;
                    ok = false;
                }
            }
            // Up to the moment; a preparation holds game time still, so the moment waits for no one
            // there unless the script or the bot pressed start.
            while (ok && !run.unloaded() && !run.preparing() && world.time().time() < options.atGameSeconds)
                run.frame();
            // The wait also ends when the level unloads or a preparation begins, so the picture
            // can show an earlier time than the one asked for. With atGameSeconds at 0 the loop
            // runs no frame at all.
            if (ok) {
                Camera& camera = EnsureLevelCamera(world);
                camera.setScreenSize(
                    Vec2{static_cast<float>(options.width), static_cast<float>(options.height)});
                // Framing comes after all the playing, so camera moves made during the level
                // cannot replace it, and before the drawn frames, so both of them use it.
                if (options.frameMap) FrameMap(camera);
                rs->setRenderer(&renderer);
                // Two drawn frames: the first settles anything that lays itself out when first drawn.
                run.frame();
                run.frame();
                if (!renderer.savePng(options.out)) {
                    error = "cannot write " + options.out;
                    ok = false;
                }
                // The render system stays in the session's world after this function returns,
                // while the renderer belongs to the local window. Detaching it here keeps the
                // world from drawing through a closed window.
                rs->setRenderer(nullptr);
            }
        }
    }
    window.close();
    return ok;
}

// Options are checked before the session starts, since that loads the whole content. Exit code 2
// means a bad option or a game that did not start, 1 an unusable folder or a failed screenshot, 0
// a written picture.
int screenshotLevel(const Args& args) {
    auto fail = [](const std::string& message) {
        std::fprintf(stderr, "screenshot: %s\n", message.c_str());
        return 2;
    };
    if (!checkOptions(
            args, "screenshot",
            "screenshot --level NAME [--challenge N] [--script FILE] [--map NAME] [--bot none|greedy] "
            "[--at S] [--seed N] [--difficulty D] [--lang en|zh-CN] [--size WxH] [--frame-map] "
            "[--data-dir DIR] [--content DIR] --out FILE.png",
            {textOption("--level"), textOption("--out"), sizeOption("--size", 16, 16),
             wholeOption("--challenge", 0, 999), realOption("--at", 0, 1e6),
             wholeOption("--seed", 0, 9007199254740991.0), textOption("--bot"), textOption("--script"),
             textOption("--map"), textOption("--lang"), flagOption("--frame-map"), textOption("--difficulty"),
             textOption("--data-dir"), textOption("--content")}))
        return 2;
    LevelShotOptions options;
    options.levelName = option(args, "--level");
    options.out = option(args, "--out");
    if (options.levelName.empty()) return fail("--level <levelNameText> is required");
    if (options.out.empty()) return fail("--out FILE.png is required");
    // Without --size the defaults of LevelShotOptions stay, 1280 by 720. The limits match those
    // given to sizeOption above.
    if (std::string s = option(args, "--size"); !s.empty())
        parseSize(s, options.width, options.height, 16, 16);
    options.challenge = static_cast<int>(wholeValue(args, "--challenge", 0));
    options.atGameSeconds = realValue(args, "--at", 0);
    // The seed is 1 when none is given, so repeated runs start from the same one.
    uint64_t seed = static_cast<uint64_t>(wholeValue(args, "--seed", 1));
    // A missing output folder is reported now, not after a long level has been played.
    if (std::string why; !outputFolderExists("--out", options.out, why)) {
        std::fprintf(stderr, "screenshot: %s\n", why.c_str());
        return 1;
    }
    if (std::string why; !folderUsable("--data-dir", option(args, "--data-dir"), why)) {
        std::fprintf(stderr, "screenshot: %s\n", why.c_str());
        return 1;
    }
    std::string bot = option(args, "--bot", "none");
    if (bot != "none" && bot != "greedy") return fail("--bot must be none or greedy");
    options.bot = bot == "greedy";
    options.scriptPath = option(args, "--script");
    options.mapTemplate = option(args, "--map");
    options.language = option(args, "--lang");
    options.frameMap = hasFlag(args, "--frame-map");
    // An empty language passes and leaves the session's own in place.
    if (!options.language.empty() && options.language != "en" && options.language != "zh-CN")
        return fail("--lang must be en or zh-CN");
    Difficulty difficulty = Difficulty::Normal;
    std::string difficultyText = option(args, "--difficulty", "Normal");
    if (!ParseDifficulty(difficultyText.c_str(), difficulty))
        return fail("--difficulty must be Normal, Hard, Expert or Impossible, not '" + difficultyText + "'");
    // One folder serves both the session's data and the renderer's images.
    options.contentDir = contentDir(args);

    GameSession session;
    GameSetupOptions so;
    so.contentDir = options.contentDir;
    so.dataDir = option(args, "--data-dir");
    so.scratchDataDir = true;
    so.seed = seed;
    Diagnostics diag;
    if (!session.start(so, diag)) return fail("the game could not be started");
    // The progress manager is looked up after the session has started, and the difficulty is set
    // before takeLevelScreenshot loads the level.
    if (auto* progress = GameDataManager::Instance()) progress->levelDifficulty = difficulty;
    std::string error;
    if (!takeLevelScreenshot(session, options, error)) {
        std::fprintf(stderr, "screenshot: %s\n", error.c_str());
        return 1;
    }
    // The time printed is the one the world reached, which can differ from --at because time moves
    // in whole frames and two more are run for the picture.
    std::printf("screenshot: %s (%dx%d, %s, %.1f game seconds)\n", options.out.c_str(), options.width,
                options.height, options.levelName.c_str(), session.world().time().time());
    return 0;
}

} // namespace hs::tools
