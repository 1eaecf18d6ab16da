// Assembly of the whole game, shared by the window game and the scripted run.
#include "tools/game_app.h"

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/i18n/localization.h"
#include "engine/input/input.h"
#include "engine/render/render_assets.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/ui/event_system.h"
#include "game/core/const_manager.h"
#include "game/core/game_const_config.h"
#include "game/progress/game_data_manager.h"
#include "game/services/opinion_manager.h"

namespace hs::tools {

bool GameApp::start(Renderer& renderer, const GameAppOptions& options, Diagnostics& diag) {
    renderer_ = &renderer;
    GameSetupOptions setup;
    setup.contentDir = options.contentDir;
    setup.dataDir = options.dataDir;
    setup.scratchDataDir = options.scratchDataDir;
    setup.seed = options.seed;
    setup.headlessAudio = !options.realAudio;
    setup.sceneObjects = true;
    // The cover is made before the first frame so that the game manager finds it and plays the splash.
    setup.startupTemplates = {"ui/menus/ScreenCover"};
    if (!session_.start(setup, diag)) return false;

    World& w = session_.world();
    const std::string content = options.contentDir.empty() ? defaultContentDir() : options.contentDir;
    renderer.setContentRoot(content);
    auto& rs = w.addSystem<RenderSystem>(&renderer);
    rs.setAutoPresent(options.presentFrames);
    rs.setBarColor(Color::fromRgba(0x03050CFF));
    if (auto* layers = session_.assets().find<SortingLayerList>("render/sorting_layers.json"))
        rs.setSortingLayers(layers->layers);
    w.system<EventSystem>().setRenderer(&renderer);
    w.system<Input>();

    auto& loc = w.system<Localization>();
    if (options.language.empty()) {
        if (!loc.useSystemLanguage()) loc.setLanguage("en");
    } else if (!loc.setLanguage(options.language)) {
        Log::warning("Language '" + options.language + "' is not in the localization table; using English");
        loc.setLanguage("en");
    }
    // A language the player chose (kept in the settings file) wins over the system's and the option's.
    if (auto* settings = game::OpinionManager::Instance(); settings && settings->LanguageName())
        settings->SetLanguage(settings->LanguageName());

    const auto* config = game::ConstManager::GameConfig();
    if (auto* scenes = w.getSystem<SceneManager>())
        scenes->loadSceneAsync(config ? config->mainMenuSceneIndex : 0);
    return true;
}

void GameApp::frame(float dt, int screenWidth, int screenHeight) {
    World& w = session_.world();
    w.system<Input>().setScreenSize(screenWidth, screenHeight);
    w.frame(dt);
}

void GameApp::setDrawing(bool on) {
    if (auto* rs = session_.world().getSystem<RenderSystem>()) rs->setRenderer(on ? renderer_ : nullptr);
}

int GameApp::activeScene() {
    auto* scenes = session_.world().getSystem<SceneManager>();
    return scenes ? scenes->activeScene() : -1;
}

void GameApp::saveProgress() {
    if (auto* progress = game::GameDataManager::Instance()) progress->Save();
    // A quit keeps the settings as well, whatever the panel last wrote.
    if (auto* settings = game::OpinionManager::Instance()) settings->SaveSettings();
}

} // namespace hs::tools
