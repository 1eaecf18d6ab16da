// Scene transitions of the menus and the world map.
#include "game/ui/menus/transtion_manager.h"

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/routine/routine_system.h"
#include "game/core/const_manager.h"
#include "game/services/screen_vfx_manager.h"
#include "game/ui/menus/fade_ui.h"
#include "game/ui/menus/menu_util.h"

namespace hs::game {

// Picks the loading caption for the target scene, then runs the change as a routine: fade in,
// load, fade out. The running flag spans the routine and turns further requests away.
std::string TranstionManager::CaptionKey(int to) {
    auto* config = ConstManager::GameConfig();
    if (config && to == config->mainMenuSceneIndex) return "UI_Loading_MainMenu";
    if (config && to == config->mapSceneIndex) return "UI_Loading_WorldMap";
    if (config && to == config->techMapSceneIndex) return "UI_Loading_TechMap";
    return "UI_Loading";
}

void TranstionManager::SetTranstion(int to) {
    // A second tap during a change would load twice.
    if (running) return;
    if (auto* screen = ScreenVFXManager::Instance(); screen && screen->fadeVFX)
        screen->fadeVFX->SetLoadingCaption(menus::Localized(world(), CaptionKey(to)));
    startRoutine(*this, Transtion(to));
}

Routine TranstionManager::Transtion(int to) {
    running = true;
    auto* screen = ScreenVFXManager::Instance();
    if (screen) screen->FadeIn(screen->defaultFadeColor, 0.75f);
    // As long as the fade, so the load starts behind a covered screen.
    co_await waitForSeconds(0.75);
    if (auto* scenes = world().getSystem<SceneManager>()) {
        auto load = scenes->loadSceneAsync(to);
        while (!load->isDone())
            co_await nextFrame();
        if (load->failed()) Log::error("Scene " + std::to_string(to) + " could not be loaded");
    } else {
        // Without a scene manager the old scene's objects are still cleared, with one frame for
        // that to settle.
        world().destroySceneObjects();
        co_await nextFrame();
    }
    // Fetched again, because the pointer from before the load may no longer be valid. A failed
    // load comes here too, so the screen is uncovered either way.
    if ((screen = ScreenVFXManager::Instance())) screen->FadeOut(0.75f);
    running = false;
}

} // namespace hs::game
