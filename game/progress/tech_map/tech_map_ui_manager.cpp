// The tech map.
#include "game/progress/tech_map/tech_map_ui_manager.h"

#include "engine/core/world.h"
#include "game/progress/map_line.h"
#include "game/progress/tech_map/item_select_button.h"
#include "game/ui/menus/menu_util.h"

namespace hs::game {

// Redraws the tech map as a whole: the old lines are destroyed, then each active item button
// refreshes, and an unlocked one calls back into FindPosition and DrawLine for the items it
// requires. All children of LineParent are destroyed each time, so nothing else may be kept there.
void TechMapUIManager::start() {
    RefreshItemButton();
}

Transform* TechMapUIManager::LineParent() const {
    GameObject* go = menus::FindObject(*this, lineParent);
    return go ? &go->transform() : nullptr;
}

void TechMapUIManager::RefreshItemButton() {
    // Without this, each refresh would lay a second copy of every line over the first.
    if (Transform* parent = LineParent())
        for (int i = parent->childCount(); i-- > 0;)
            world().destroy(parent->child(i)->gameObject());
    for (auto* b : world().findObjectsOfType<ItemSelectButton>())
        if (b->gameObject().activeInHierarchy()) b->Refresh();
}

Vec3 TechMapUIManager::FindPosition(Items item) const {
    // A button takes its item in Init, so before that it cannot be found under it.
    for (auto* b : world().findObjectsOfType<ItemSelectButton>())
        if (!b->gameObject().isDestroyed() && b->Items() == item) return b->transform().position();
    return {0, 0, 0};
}

void TechMapUIManager::DrawLine(Vec3 a, Vec3 b, Transform* parent) {
    DrawMapLine(world(), lineTemplate, a, b, parent);
}

} // namespace hs::game
