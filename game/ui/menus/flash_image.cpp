// Flash overlays.
#include "game/ui/menus/flash_image.h"

#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "game/ui/menus/menu_util.h"

namespace hs::game {

// Shows the overlay at full alpha and fades it to zero in real time, then switches the object off.
// Killing the group's running tween first lets a repeated flash restart cleanly from 1.
void FlashImage::Flash() {
    GameObject* mask = menus::FindObject(*this, flashMask);
    if (!mask) return;
    auto* g = mask->getComponent<CanvasGroup>();
    if (!g) g = &mask->addComponent<CanvasGroup>();
    mask->setActive(true);
    g->alpha = 1;
    g->blocksRaycasts = false;
    killTweensOf(g);
    World* w = &world();
    uint64_t id = mask->id();
    tweenFloat(
        g, [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, 0.0f, flashDuration)
        .setEase(flashEase)
        .setRealtime()
        .onComplete([w, id] {
            // Looked up by id, since the overlay may be destroyed before the fade ends.
            if (GameObject* m = w->findById(id)) m->setActive(false);
        });
}

} // namespace hs::game
