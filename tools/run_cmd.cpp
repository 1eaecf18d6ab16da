// heliostat-sim run: the whole game from its start-up (splash, main menu, world map, levels) in a hidden
// window, driven by a script of taps, named taps, keys, waits, screenshots and expectations.
#include <SDL.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/template_library.h"
#include "engine/i18n/localization.h"
#include "engine/input/input.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "game/core/const_manager.h"
#include "game/core/game_manager.h"
#include "game/core/level_state_manager.h"
#include "game/enemies/enemy_const_config.h"
#include "game/enemies/enemy_data_so.h"
#include "game/enemies/enemy_kinds.h"
#include "game/level/level_data_group_so.h"
#include "game/level/level_event_manager.h"
#include "game/progress/game_data_manager.h"
#include "game/progress/level_info/level_info_panel.h"
#include "game/services/screen_vfx_manager.h"
#include "game/ui/menus/fade_ui.h"
#include "game/ui/menus/level_menu_controller.h"
#include "game/ui/menus/menu_components.h"
#include "tools/commands.h"
#include "tools/game_setup.h"

namespace hs::tools {

int run(const Args& args);

namespace {

int Fail(const std::string& message) {
    std::fprintf(stderr, "run: %s\n", message.c_str());
    return 2;
}

// The interface of each scene until the scene files name it: main menu, world map, battle (the menu).
const char* SceneInterface(int scene) {
    switch (scene) {
    case 0: return "ui/menus/MainMenu";
    case 1: return "ui/world_map/WorldMap";
    case 2: return "ui/menus/LevelMenu";
    default: return nullptr;
    }
}

class Runner {
public:
    Runner(GameSession& session, Renderer& renderer, int width, int height)
        : session_(session), renderer_(renderer), width_(width), height_(height) {}

    World& world() { return session_.world(); }

    void frame() {
        World& w = world();
        if (auto* scenes = w.getSystem<SceneManager>(); scenes && scenes->activeScene() != scene_ && !scenes->isLoading()) {
            scene_ = scenes->activeScene();
            if (const char* ui = SceneInterface(scene_)) {
                // The level menu outlives its scene (a single instance); the others are scene objects.
                if (!(scene_ == 2 && w.findObjectOfType<game::LevelMenuController>(true)))
                    if (!session_.assets().templates().instantiate(ui, w)) Log::error(std::string("run: cannot create ") + ui);
            }
            wirePanels();
        }
        session_.frame();
    }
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
        frame();
        return renderer_.savePng(path);
    }
    // Checks {"scene": n, "levelState": "Fight", "difficulty": 0, "medals": n, "coins": n, "cleared": name,
    // "active": name}; a message per mismatch.
    int expect(const Json& e) {
        int failures = 0;
        auto fail = [&](const std::string& what) {
            std::fprintf(stderr, "run: expectation failed: %s\n", what.c_str());
            ++failures;
        };
        auto* progress = game::GameDataManager::Instance();
        auto* state = game::LevelStateManager::Instance();
        for (auto& [key, value] : e.items()) {
            if (key == "scene") {
                if (scene_ != value.get<int>()) fail("scene " + std::to_string(scene_) + ", wanted " + value.dump());
            } else if (key == "levelState") {
                std::string now = state ? game::ToString(state->CurrentLevelState()) : "";
                if (now != value.get<std::string>()) fail("level state " + now + ", wanted " + value.dump());
            } else if (key == "difficulty") {
                int d = progress ? static_cast<int>(progress->levelDifficulty) : -2;
                if (d != value.get<int>()) fail("difficulty " + std::to_string(d) + ", wanted " + value.dump());
            } else if (key == "medals" || key == "coins") {
                int n = progress ? (key == "medals" ? progress->medalCount : progress->coinCount) : -1;
                if (n != value.get<int>()) fail(key + " " + std::to_string(n) + ", wanted " + value.dump());
            } else if (key == "cleared") {
                if (!progress || !progress->IsLevelCleared(value.get<std::string>())) fail(value.dump() + " is not cleared");
            } else if (key == "active") {
                GameObject* go = world().find(value.get<std::string>());
                if (!go || !go->activeInHierarchy()) fail(value.dump() + " is not shown");
            } else {
                fail("unknown expectation '" + key + "'");
            }
        }
        return failures;
    }

private:
    // The data the level information panel needs from the content database.
    void wirePanels() {
        auto& db = session_.assets();
        // The manager template does not name the enemy configuration yet; the panel's enemy kinds need it.
        if (auto* constants = game::ConstManager::Instance(); constants && !constants->enemyConstConfig)
            constants->enemyConstConfig.ptr = db.find<game::EnemyConstConfig>(game::kEnemyConstConfigPath);
        for (auto* panel : world().findObjectsOfType<game::LevelInfoPanel>(true)) {
            panel->enemyTypeOf = [&db](const TemplateRef& t) -> std::string {
                const TemplateDef* def = db.templates().find(t.name);
                if (!def) return "";
                for (auto& c : def->root.components)
                    if (c.fields.contains("enemyData") && c.fields["enemyData"].is_string())
                        if (auto* data = db.find<game::EnemyData_SO>(c.fields["enemyData"].get<std::string>())) return data->enemyType;
                return "";
            };
        }
    }

    GameSession& session_;
    Renderer& renderer_;
    int width_, height_;
    int scene_ = -1;
};

bool ParseSize(const std::string& s, int& w, int& h) {
    int a = 0, b = 0;
    char x = 0, extra = 0;
    if (std::sscanf(s.c_str(), "%d%c%d%c", &a, &x, &b, &extra) != 3 || (x != 'x' && x != 'X')) return false;
    if (a < 320 || b < 240 || a > 8192 || b > 8192) return false;
    w = a;
    h = b;
    return true;
}

} // namespace

int run(const Args& args) {
    std::string scriptPath = option(args, "--script");
    if (scriptPath.empty()) return Fail("--script FILE is required");
    int width = 1280, height = 720;
    if (std::string s = option(args, "--size"); !s.empty() && !ParseSize(s, width, height))
        return Fail("--size wants WIDTHxHEIGHT between 320x240 and 8192x8192, got '" + s + "'");
    std::string lang = option(args, "--lang", "en");
    if (lang != "en" && lang != "zh-CN") return Fail("--lang is en or zh-CN, got '" + lang + "'");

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
    {
        GameSession session;
        game::registerMenuComponents(session.assets().components());
        GameSetupOptions options;
        options.contentDir = contentDir(args);
        options.dataDir = option(args, "--data-dir");
        options.scratchDataDir = true;
        Diagnostics diag;
        if (!session.start(options, diag)) {
            for (const auto& d : diag.all()) std::fprintf(stderr, "%s\n", d.toString().c_str());
            window.close();
            return 1;
        }
        World& w = session.world();
        Renderer& renderer = window.renderer();
        renderer.setContentRoot(options.contentDir.empty() ? std::string(HELIOSTAT_SOURCE_DIR "/content") : options.contentDir);
        auto& rs = w.addSystem<RenderSystem>(&renderer);
        rs.setAutoPresent(false);
        rs.setBarColor(Color::fromRgba(0x03050CFF));
        w.system<EventSystem>().setRenderer(&renderer);
        w.system<Localization>().setLanguage(lang);

        // The cover and the transition live for the whole run.
        GameObject* cover = session.assets().templates().instantiate("ui/menus/ScreenCover", w);
        if (cover) {
            w.dontDestroyOnLoad(*cover);
            if (auto* screen = game::ScreenVFXManager::Instance()) screen->fadeVFX = cover->getComponent<game::FadeUI>();
        }
        Runner runner(session, renderer, width, height);
        runner.frame();
        if (cover)
            if (auto* fade = cover->getComponent<game::FadeUI>()) fade->GameStartFadeAnime();
        if (auto* scenes = w.getSystem<SceneManager>()) scenes->loadSceneAsync(game::ConstManager::GameConfig() ? game::ConstManager::GameConfig()->mainMenuSceneIndex : 0);

        for (size_t i = 0; i < script.size(); ++i) {
            const Json& step = script[i];
            std::string where = scriptPath + " step " + std::to_string(i + 1);
            if (!step.is_object() || step.size() != 1) {
                std::fprintf(stderr, "run: %s: a step is an object with one member\n", where.c_str());
                ++failures;
                continue;
            }
            auto& [kind, value] = *step.items().begin();
            if (kind == "wait" && value.is_number()) runner.wait(value.get<double>());
            else if (kind == "tap" && value.is_array() && value.size() == 2)
                runner.tap({value[0].get<float>() * static_cast<float>(width) / 1920.0f, value[1].get<float>() * static_cast<float>(height) / 1080.0f});
            else if (kind == "tapNamed" && value.is_string()) {
                if (!runner.tapNamed(value.get<std::string>())) {
                    std::fprintf(stderr, "run: %s: no shown element named '%s'\n", where.c_str(), value.get<std::string>().c_str());
                    ++failures;
                }
            } else if (kind == "key" && value.is_string()) {
                w.system<Input>().injectKey(value.get<std::string>());
                runner.wait(3 * GameSession::kFrameTime);
            } else if (kind == "screenshot" && value.is_string()) {
                if (runner.screenshot(value.get<std::string>())) std::printf("run: %s\n", value.get<std::string>().c_str());
                else ++failures;
            } else if (kind == "expect" && value.is_object()) failures += runner.expect(value);
            else if (kind == "bot") std::printf("run: %s: no bot is available yet; the step is skipped\n", where.c_str());
            else {
                std::fprintf(stderr, "run: %s: unknown or malformed step '%s'\n", where.c_str(), kind.c_str());
                ++failures;
            }
        }
    }
    window.close();
    std::printf("run: %s (%d failed step%s)\n", failures ? "FAILED" : "ok", failures, failures == 1 ? "" : "s");
    return failures ? 1 : 0;
}

} // namespace hs::tools
