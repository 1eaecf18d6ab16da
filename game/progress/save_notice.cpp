// The save notice: made from its template under the menu canvas, faded in and out by tweens.
#include "game/progress/save_notice.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "game/services/screen_vfx_manager.h"
#include "game/ui/menus/fade_ui.h"
#include "game/ui/ui_util.h"

namespace hs::game {

Transform* SaveNotice::MenuCanvas(World& world) {
    // Under the start-up splash or a scene change's cover it would fade unseen; it waits for them.
    if (auto* screen = ScreenVFXManager::Instance()) {
        if (screen->CoverAlpha() > 0.01f) return nullptr;
        if (FadeUI* cover = screen->fadeVFX) {
            // The splash's emblem is put away before its fade quite ends, so only a shown one counts.
            Transform* fairy = cover->transform().find(cover->fairyUI);
            bool splash = fairy && fairy->gameObject().activeInHierarchy() && cover->FairyAlpha() > 0.01f;
            if (splash || cover->FadeAlpha() > 0.01f || cover->LoadingShown()) return nullptr;
        }
    }
    for (const char* name : {"MainMenu", "WorldMap"})
        if (GameObject* menu = world.find(name); menu && menu->getComponent<Canvas>())
            return &menu->transform();
    return nullptr;
}

GameObject* SaveNotice::Show(World& world, Transform& canvas, const std::string& term) {
    GameObject* line = InstantiateUi(world, TemplateRef{kTemplate}, &canvas);
    if (!line) {
        Log::warning(std::string("no ") + kTemplate + " to tell the player: " + term);
        return nullptr;
    }
    if (Transform* label = line->transform().find("Label"))
        if (auto* text = label->gameObject().getComponent<Text>()) text->setTerm(term);
    auto* group = line->getComponent<CanvasGroup>();
    if (!group) group = &line->addComponent<CanvasGroup>();
    group->alpha = 0;
    group->blocksRaycasts = false;
    group->interactable = false;
    Log::info("Told the player: " + term);
    uint64_t id = line->id();
    World* w = &world;
    auto get = [group] { return group->alpha; };
    auto set = [group](float a) { group->alpha = a; };
    tweenAlpha(group, get, set, 1.0f, kFadeIn).setRealtime().onComplete([=] {
        if (!w->findById(id)) return;
        tweenAlpha(group, get, set, 0.0f, kFadeOut)
            .setDelay(kHold)
            .setEase(Ease::InQuad)
            .setRealtime()
            .onComplete([=] {
                if (GameObject* still = w->findById(id)) w->destroy(*still);
            });
    });
    return line;
}

} // namespace hs::game
