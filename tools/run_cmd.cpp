// heliostat-sim run: the whole game from its start-up (splash, main menu, world map, levels) in a hidden
// window, driven by a whole-game script (the language of tools/script_language.h): taps, named taps, keys,
// waits, the greedy bot, screenshots and expectations.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/core/level_event_hander.h"
#include "game/core/level_state_manager.h"
#include "game/progress/game_data_manager.h"
#include "game/services/audio_manager.h"
#include "game/ui/info_panel_controller.h"
#include "game/ui/time_scale_controller.h"
#include "game/ui/ui_manager.h"
#include "tools/bot.h"
#include "tools/commands.h"
#include "tools/game_app.h"
#include "tools/script_runner.h"

namespace hs::tools {

int run(const Args& args);

namespace {

int Fail(const std::string& message) {
    std::fprintf(stderr, "run: %s\n", message.c_str());
    return 2;
}

// What the bot does besides building, as a player would, while it plays a level: it reads each
// information message for a second and taps its close button (a message left open holds the fight
// paused), and it keeps the fastest speed button pressed during fights. Once the level is won or lost
// its hands are off: what the ending shows must close by a tap of the script.
class BotHands final : public System {
  public:
    bool playing = false;
    void update() override {
        auto& input = world().system<Input>();
        if (lifting_) {
            input.injectTouch(kFinger, TouchPhase::Ended, liftAt_);
            lifting_ = false;
            return;
        }
        if (!playing || LevelOver()) {
            shownFor_ = 0;
            return;
        }
        auto* panel = game::InfoPanelController::Instance();
        if (!panel || !panel->PanelExsit()) {
            shownFor_ = 0;
            PressFastest();
            return;
        }
        shownFor_ += world().time().unscaledDeltaTime();
        Button* close = panel->closeButton.get(*panel);
        auto* rect = close ? dynamic_cast<RectTransform*>(&close->transform()) : nullptr;
        if (shownFor_ < 1 || !rect || !close->gameObject().activeInHierarchy() || !close->interactable())
            return;
        liftAt_ = rect->screenRect().center();
        input.injectTouch(kFinger, TouchPhase::Began, liftAt_);
        lifting_ = true;
        shownFor_ = 0;
    }

  private:
    static constexpr int kFinger = 7; // not the script's finger
    static bool LevelOver() {
        auto* state = game::LevelStateManager::Instance();
        return state && (state->CurrentLevelState() == game::LevelState::Win ||
                         state->CurrentLevelState() == game::LevelState::Lose);
    }
    static void PressFastest() {
        auto* ui = game::UIManager::Instance();
        auto* state = game::LevelStateManager::Instance();
        game::TimeScaleController* speeds = ui ? ui->timeScaleController : nullptr;
        if (!speeds || !state || state->CurrentLevelState() != game::LevelState::Fight || !speeds->CanClick())
            return;
        int fastest = static_cast<int>(std::min(speeds->buttons.size(), speeds->scales.size())) - 1;
        if (fastest > 0 && speeds->SelectedIndex() != fastest) speeds->OnClickButton(fastest);
    }

    float shownFor_ = 0;
    bool lifting_ = false;
    Vec2 liftAt_{};
};

class Runner {
  public:
    Runner(GameApp& app, Renderer& renderer, int width, int height)
        : app_(app), renderer_(renderer), width_(width), height_(height) {
        game::LevelEventHander::AddEnableUIEvent(this, &Runner::OnEnableUIEvent);
        game::LevelEventHander::AddDisableUIEvent(this, &Runner::OnDisableUIEvent);
    }
    ~Runner() {
        game::LevelEventHander::RemoveEnableUIEvent(this, &Runner::OnEnableUIEvent);
        game::LevelEventHander::RemoveDisableUIEvent(this, &Runner::OnDisableUIEvent);
    }
    Runner(const Runner&) = delete;
    Runner& operator=(const Runner&) = delete;

    World& world() { return app_.world(); }

    // Hub listeners: whether a level's interface is up (the player may act).
    void OnEnableUIEvent(const game::LevelData_SO*) { levelReady_ = true; }
    void OnDisableUIEvent(bool) { levelReady_ = false; }

    void frame() { app_.frame(GameSession::kFrameTime, width_, height_); }
    // Seconds of frames (60 a second), whatever the game's speed.
    void wait(double seconds) {
        const long long frames = std::llround(seconds / GameSession::kFrameTime);
        for (long long i = 0; i < frames; ++i)
            frame();
    }
    void tap(Vec2 p) {
        auto& input = world().system<Input>();
        input.injectTouch(1, TouchPhase::Began, p);
        frame();
        input.injectTouch(1, TouchPhase::Ended, p);
        frame();
    }
    bool tapNamed(const std::string& name) {
        GameObject* target = FindShownElement(world(), name);
        if (!target) return false;
        tap(dynamic_cast<RectTransform&>(target->transform()).screenRect().center());
        return true;
    }
    bool screenshot(const std::string& path) {
        // Only the photographed frames are drawn: a long run stays fast. The first drawn frame settles
        // what lays itself out when first drawn.
        app_.setDrawing(true);
        frame();
        frame();
        bool ok = renderer_.savePng(path);
        app_.setDrawing(false);
        return ok;
    }

    // {"bot": "greedy"}: the greedy bot plays the level being started (or waiting in its preparation, or
    // running) at the fastest speed of the speed buttons, until the game is back on the map. Empty when
    // it did.
    // With forSeconds above 0 ({"botFor": S}) it hands the level back after S more game seconds, still
    // running, so that a script can look at a moment of the fight.
    std::string bot(double forSeconds = 0) {
        if (auto* state = game::LevelStateManager::Instance();
            forSeconds > 0 && state && !levelReady_ &&
            (state->CurrentLevelState() == game::LevelState::Win ||
             state->CurrentLevelState() == game::LevelState::Lose)) {
            wait(forSeconds); // the level is ending: nothing left to play, only to watch
            return "";
        }
        LevelRun run(app_.session());
        // The level's interface comes up at most a few seconds after the start button.
        for (int i = 0; i < 60 * 60 && !levelReady_; ++i)
            frame();
        if (forSeconds > 0 && !levelReady_) return "no level is running";
        if (!levelReady_) return "no level is starting or waiting for the player";
        // Tell the driver what happened before it listened.
        run.OnEnableUIEvent(nullptr);
        if (auto* state = game::LevelStateManager::Instance();
            state && state->CurrentLevelState() == game::LevelState::Preparation && !run.preparing())
            run.OnStartSelectTowerEvent(state->IsFirstPrepare());
        auto& hands = world().system<BotHands>();
        hands.playing = true;
        BotOptions options;
        if (forSeconds > 0) options.stopAtGameSeconds = world().time().time() + forSeconds;
        BotResult result = playGreedy(run, options);
        hands.playing = false;
        if (!result.ok) return result.error;
        if (result.timedOut) return "the level did not end within the bot's time limit";
        if (!run.unloaded()) return ""; // handed back mid-level
        std::printf("run: the bot %s after %.0f game seconds (%d towers, %d upgrades)\n",
                    result.victory ? "won" : "lost", result.gameSeconds, result.towersBuilt, result.upgrades);
        return "";
    }

    // The expectations of a step; empty when all hold.
    std::string expect(const ScriptStep& step) {
        return CheckExpectations(world(), step, app_.activeScene(), &watch_);
    }

  private:
    GameApp& app_;
    Renderer& renderer_;
    int width_, height_;
    bool levelReady_ = false;
    ScriptWatch watch_;
};

} // namespace

int run(const Args& args) {
    if (!checkOptions(
            args, "run",
            "run --script FILE [--shots DIR] [--data-dir DIR] [--lang en|zh-CN] [--size WxH] [--content DIR]",
            {textOption("--script"), textOption("--shots"), textOption("--data-dir"), textOption("--lang"),
             sizeOption("--size", 320, 240), textOption("--content")}))
        return 2;
    std::string scriptPath = option(args, "--script");
    if (scriptPath.empty()) return Fail("--script FILE is required");
    int width = 1280, height = 720;
    if (std::string s = option(args, "--size"); !s.empty()) parseSize(s, width, height, 320, 240);
    for (const char* folder : {"--data-dir", "--shots"})
        if (std::string why; !folderUsable(folder, option(args, folder), why)) {
            std::fprintf(stderr, "run: %s\n", why.c_str());
            return 1;
        }
    std::string lang = option(args, "--lang", "en");
    if (lang != "en" && lang != "zh-CN") return Fail("--lang is en or zh-CN, got '" + lang + "'");
    // Screenshots named by the script land in this folder (the current one by default); the parser lets
    // no name out of it.
    std::string shots = option(args, "--shots");
    auto shotPath = [&shots](const std::string& name) { return shots.empty() ? name : shots + "/" + name; };

    // The whole script is read and checked before the game starts.
    Script script;
    if (std::string error; !loadScript(scriptPath, script, error, ScriptForm::Game)) return Fail(error);

    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_DEFAULT);
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
    Window window;
    WindowOptions wo;
    wo.width = width;
    wo.height = height;
    wo.hidden = true;
    wo.resizable = false;
    wo.vsync = false;
    if (!window.open(wo)) return Fail("cannot open a window (is SDL_VIDEODRIVER usable?)");

    int failures = 0;
    // A save that fails during the run (or at its end) fails the run: the progress was not kept.
    int saveFailures = 0;
    int sink = Log::addSink([&saveFailures](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error && line.find("Save failed") != std::string_view::npos) ++saveFailures;
    });
    auto began = std::chrono::steady_clock::now();
    {
        GameApp app;
        GameAppOptions options;
        options.contentDir = contentDir(args);
        options.dataDir = option(args, "--data-dir");
        options.scratchDataDir = true;
        options.language = lang;
        Diagnostics diag;
        if (!app.start(window.renderer(), options, diag)) {
            for (const auto& d : diag.all())
                std::fprintf(stderr, "%s\n", d.toString().c_str());
            Log::removeSink(sink);
            window.close();
            return 1;
        }
        app.setDrawing(false);
        Runner runner(app, window.renderer(), width, height);

        using K = ScriptStep::Kind;
        for (size_t i = 0; i < script.steps.size(); ++i) {
            const ScriptStep& step = script.steps[i];
            std::string where = scriptPath + ": step " + std::to_string(i) + " (" + StepName(step.kind) + ")";
            auto failed = [&](const std::string& what) {
                std::fprintf(stderr, "run: %s: %s\n", where.c_str(), what.c_str());
                ++failures;
            };
            switch (step.kind) {
            case K::Wait:
                runner.wait(step.seconds);
                break;
            case K::Tap:
                runner.tap(TapOnScreen(step.point, width, height));
                break;
            case K::TapNamed:
                if (!runner.tapNamed(step.name)) failed("no shown element named '" + step.name + "'");
                break;
            case K::Key:
                app.world().system<Input>().injectKey(step.name);
                runner.wait(3 * GameSession::kFrameTime);
                break;
            case K::Screenshot: {
                std::string path = shotPath(step.name);
                if (runner.screenshot(path))
                    std::printf("run: %s (game time %.1f s)\n", path.c_str(), app.world().time().time());
                else
                    failed("cannot write " + path);
                break;
            }
            case K::Expect:
                if (std::string wrong = runner.expect(step); !wrong.empty()) failed(wrong);
                break;
            case K::Bot:
            case K::BotFor:
                if (std::string error = runner.bot(step.kind == K::BotFor ? step.seconds : 0); !error.empty())
                    failed("bot: " + error);
                break;
            case K::Hand:
                if (std::string error = SetHand(app.session(), step.names); !error.empty())
                    failed(error);
                else
                    runner.wait(1);
                break;
            default:
                // The parser keeps level steps out of whole-game scripts.
                failed("runs only in level scripts (heliostat-sim play)");
                break;
            }
        }
        // The end of a script is a quit: the progress is written as the window game writes it.
        app.saveProgress();
    }
    Log::removeSink(sink);
    if (saveFailures > 0) {
        std::fprintf(stderr, "run: the progress could not be saved (%d failed save%s)\n", saveFailures,
                     saveFailures == 1 ? "" : "s");
        ++failures;
    }
    window.close();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("run: %s (%d failed step%s, %.1f s)\n", failures ? "FAILED" : "ok", failures,
                failures == 1 ? "" : "s", seconds);
    return failures ? 1 : 0;
}

} // namespace hs::tools
