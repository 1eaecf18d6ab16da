// heliostat-sim run: the whole game from its start-up (splash, main menu, world map, levels) in a hidden
// window, driven by a script of taps, named taps, keys, waits, the greedy bot, screenshots and
// expectations.
#include <SDL.h>

#include <algorithm>
#include <chrono>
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
        if (shownFor_ < 1 || !rect || !close->gameObject().activeInHierarchy() || !close->interactable()) return;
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
        if (!speeds || !state || state->CurrentLevelState() != game::LevelState::Fight || !speeds->CanClick()) return;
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
    void wait(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / GameSession::kFrameTime + 0.5); ++i) frame();
    }
    void tap(Vec2 p) {
        auto& input = world().system<Input>();
        input.injectTouch(1, TouchPhase::Began, p);
        frame();
        input.injectTouch(1, TouchPhase::Ended, p);
        frame();
    }
    bool tapNamed(const std::string& name) {
        // Buttons and toggles first (names repeat across panels: the shown one wins), then any element.
        GameObject* target = nullptr;
        for (Selectable* s : world().findObjectsOfType<Selectable>())
            if (s->gameObject().name() == name && s->gameObject().activeInHierarchy()) target = &s->gameObject();
        if (!target) target = world().find(name);
        if (!target || !target->activeInHierarchy()) return false;
        auto* rect = dynamic_cast<RectTransform*>(&target->transform());
        if (!rect) return false;
        tap(rect->screenRect().center());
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
        if (auto* state = game::LevelStateManager::Instance(); forSeconds > 0 && state && !levelReady_ &&
            (state->CurrentLevelState() == game::LevelState::Win || state->CurrentLevelState() == game::LevelState::Lose)) {
            wait(forSeconds); // the level is ending: nothing left to play, only to watch
            return "";
        }
        LevelRun run(app_.session());
        // The level's interface comes up at most a few seconds after the start button.
        for (int i = 0; i < 60 * 60 && !levelReady_; ++i) frame();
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

    // Checks {"scene": n, "levelState": "Fight", "difficulty": 0, "medals": n, "coins": n, "cleared": name,
    // "active": name, "hidden": name, "text": {"path": "shown text"}, "played": [clips in order],
    // "music": clip}; a message per mismatch.
    int expect(const Json& e) {
        int failures = 0;
        auto fail = [&](const std::string& what) {
            std::fprintf(stderr, "run: expectation failed: %s\n", what.c_str());
            ++failures;
        };
        auto* progress = game::GameDataManager::Instance();
        auto* state = game::LevelStateManager::Instance();
        int scene = app_.activeScene();
        for (auto& [key, value] : e.items()) {
            if (key == "scene" && value.is_number_integer()) {
                if (scene != value.get<int>()) fail("scene " + std::to_string(scene) + ", wanted " + value.dump());
            } else if (key == "levelState" && value.is_string()) {
                std::string now = state ? game::ToString(state->CurrentLevelState()) : "";
                if (now != value.get<std::string>()) fail("level state " + now + ", wanted " + value.dump());
            } else if (key == "difficulty" && value.is_number_integer()) {
                int d = progress ? static_cast<int>(progress->levelDifficulty) : -2;
                if (d != value.get<int>()) fail("difficulty " + std::to_string(d) + ", wanted " + value.dump());
            } else if ((key == "medals" || key == "coins") && value.is_number_integer()) {
                int n = progress ? (key == "medals" ? progress->medalCount : progress->coinCount) : -1;
                if (n != value.get<int>()) fail(key + " " + std::to_string(n) + ", wanted " + value.dump());
            } else if (key == "cleared" && value.is_string()) {
                if (!progress || !progress->IsLevelCleared(value.get<std::string>())) fail(value.dump() + " is not cleared");
            } else if ((key == "active" || key == "hidden") && value.is_string()) {
                GameObject* go = world().find(value.get<std::string>());
                bool shown = go && go->activeInHierarchy();
                if (shown != (key == "active")) fail(value.dump() + (shown ? " is shown" : " is not shown"));
            } else if (key == "played" && value.is_array()) {
                // Jingles and sounds played so far in this run, in this order (others may come between).
                auto* audio = game::AudioManager::Instance();
                size_t at = 0;
                std::vector<game::AudioManager::Played> played;
                if (audio) played = audio->PlayedSounds();
                for (auto& clip : value) {
                    while (at < played.size() && played[at].clip != clip.get<std::string>()) ++at;
                    if (at == played.size()) {
                        fail("the sound " + clip.dump() + " was not played (in the order given)");
                        break;
                    }
                    ++at;
                }
            } else if (key == "music" && value.is_string()) {
                auto* audio = game::AudioManager::Instance();
                game::AudioSource* bgm = audio ? audio->GetAudioSource(game::AudioType::BGM) : nullptr;
                std::string now = bgm ? (bgm->pendingClip.empty() ? bgm->clip : bgm->pendingClip) : "";
                if (now != value.get<std::string>()) fail("music '" + now + "', wanted " + value.dump());
            } else if (key == "text" && value.is_object()) {
                for (auto& [path, wanted] : value.items()) {
                    GameObject* go = world().find(path);
                    Text* label = go ? go->getComponent<Text>() : nullptr;
                    if (!label) fail("no label " + path);
                    else if (!wanted.is_string() || label->text() != wanted.get<std::string>())
                        fail(path + " shows '" + label->text() + "', wanted " + wanted.dump());
                }
            } else {
                fail("unknown or malformed expectation '" + key + "'");
            }
        }
        return failures;
    }

private:
    GameApp& app_;
    Renderer& renderer_;
    int width_, height_;
    bool levelReady_ = false;
};

} // namespace

int run(const Args& args) {
    std::string scriptPath = option(args, "--script");
    if (scriptPath.empty()) return Fail("--script FILE is required");
    int width = 1280, height = 720;
    if (std::string s = option(args, "--size"); !s.empty() && !parseSize(s, width, height, 320, 240))
        return Fail("--size wants WIDTHxHEIGHT between 320x240 and 8192x8192, got '" + s + "'");
    std::string lang = option(args, "--lang", "en");
    if (lang != "en" && lang != "zh-CN") return Fail("--lang is en or zh-CN, got '" + lang + "'");
    // Screenshots named by the script land in this folder (the current one by default).
    std::string shots = option(args, "--shots");
    auto shotPath = [&shots](const std::string& name) {
        return shots.empty() || (!name.empty() && name[0] == '/') ? name : shots + "/" + name;
    };

    Json script;
    {
        std::ifstream in(scriptPath);
        if (!in) return Fail("cannot read the script " + scriptPath);
        script = Json::parse(in, nullptr, false);
        if (script.is_discarded() || !script.is_array()) return Fail(scriptPath + ": the script must be a JSON array of steps");
    }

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
            for (const auto& d : diag.all()) std::fprintf(stderr, "%s\n", d.toString().c_str());
            window.close();
            return 1;
        }
        app.setDrawing(false);
        Runner runner(app, window.renderer(), width, height);

        for (size_t i = 0; i < script.size(); ++i) {
            const Json& step = script[i];
            std::string where = scriptPath + " step " + std::to_string(i + 1);
            if (!step.is_object() || step.size() != 1) {
                std::fprintf(stderr, "run: %s: a step is an object with one member\n", where.c_str());
                ++failures;
                continue;
            }
            const std::string kind = step.begin().key();
            const Json& value = step.begin().value();
            if (kind == "wait" && value.is_number() && value.get<double>() >= 0) runner.wait(value.get<double>());
            else if (kind == "tap" && value.is_array() && value.size() == 2 && value[0].is_number() && value[1].is_number())
                runner.tap({value[0].get<float>() * static_cast<float>(width) / 1920.0f, value[1].get<float>() * static_cast<float>(height) / 1080.0f});
            else if (kind == "tapNamed" && value.is_string()) {
                if (!runner.tapNamed(value.get<std::string>())) {
                    std::fprintf(stderr, "run: %s: no shown element named '%s'\n", where.c_str(), value.get<std::string>().c_str());
                    ++failures;
                }
            } else if (kind == "key" && value.is_string()) {
                app.world().system<Input>().injectKey(value.get<std::string>());
                runner.wait(3 * GameSession::kFrameTime);
            } else if (kind == "screenshot" && value.is_string()) {
                std::string path = shotPath(value.get<std::string>());
                if (runner.screenshot(path)) std::printf("run: %s (game time %.1f s)\n", path.c_str(), app.world().time().time());
                else {
                    std::fprintf(stderr, "run: %s: cannot write %s\n", where.c_str(), path.c_str());
                    ++failures;
                }
            } else if (kind == "expect" && value.is_object()) {
                int failed = runner.expect(value);
                if (failed) std::fprintf(stderr, "run: %s: %d expectation%s failed\n", where.c_str(), failed, failed == 1 ? "" : "s");
                failures += failed;
            } else if ((kind == "bot" && value == "greedy") || (kind == "botFor" && value.is_number() && value.get<double>() > 0)) {
                if (std::string error = runner.bot(kind == "botFor" ? value.get<double>() : 0); !error.empty()) {
                    std::fprintf(stderr, "run: %s: bot: %s\n", where.c_str(), error.c_str());
                    ++failures;
                }
            } else {
                std::fprintf(stderr,
                             "run: %s: unknown or malformed step '%s'; steps are wait (seconds), tap ([x, y] in "
                             "1920x1080 pixels), tapNamed, key, screenshot, expect, bot (\"greedy\"), botFor (game seconds)\n",
                             where.c_str(), kind.c_str());
                ++failures;
            }
        }
        // The end of a script is a quit: the progress is written as the window game writes it.
        app.saveProgress();
    }
    window.close();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("run: %s (%d failed step%s, %.1f s)\n", failures ? "FAILED" : "ok", failures, failures == 1 ? "" : "s", seconds);
    return failures ? 1 : 0;
}

} // namespace hs::tools
