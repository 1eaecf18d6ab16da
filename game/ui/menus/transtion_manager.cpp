// Scene transitions of the menus and the world map.
#include "game/ui/menus/transtion_manager.h"

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/routine/routine_system.h"
#include "game/services/screen_vfx_manager.h"

namespace hs::game {

void TranstionManager::SetTranstion(int to) {
    // A second tap during a change would load twice.
    if (running) return;
    startRoutine(*this, Transtion(to));
}

Routine TranstionManager::Transtion(int to) {
    running = true;
    auto* screen = ScreenVFXManager::Instance();
    if (screen) screen->FadeIn(screen->defaultFadeColor, 0.75f);
    co_await waitForSeconds(0.75);
    if (auto* scenes = world().getSystem<SceneManager>()) {
        auto load = scenes->loadSceneAsync(to);
        while (!load->isDone()) co_await nextFrame();
        if (load->failed()) Log::error("Scene " + std::to_string(to) + " could not be loaded");
    } else {
        world().destroySceneObjects();
        co_await nextFrame();
    }
    if ((screen = ScreenVFXManager::Instance())) screen->FadeOut(0.75f);
    running = false;
}

} // namespace hs::game
