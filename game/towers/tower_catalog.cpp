// Template-to-data lookups: the template is built once under an inactive holder (no hook runs), read, and
// thrown away.
#include "game/towers/tower_catalog.h"

#include "engine/core/game_object.h"
#include "engine/core/template_library.h"
#include "engine/core/world.h"
#include "game/core/game_content.h"
#include "game/towers/tower.h"

namespace hs::game {

const TowerData_SO* TowerCatalog::DataOf(World& world, const TemplateRef& tower) {
    return world.system<TowerCatalog>().Find(tower).towerData;
}

const UpgradeDatas_SO* TowerCatalog::UpgradesOf(World& world, const TemplateRef& tower) {
    return world.system<TowerCatalog>().Find(tower).upgrades;
}

const TowerCatalog::Entry& TowerCatalog::Find(const TemplateRef& tower) {
    static const Entry kNone{};
    if (tower.empty()) return kNone;
    if (auto it = entries_.find(tower.name); it != entries_.end()) return it->second;
    Entry entry;
    World& w = world();
    auto* content = w.getSystem<GameContent>();
    const TemplateLibrary* library = content ? content->templates() : nullptr;
    // A name the library does not hold costs one lookup to ask again, and is not remembered: a template
    // added later (a test's) is found then.
    if (!library || !library->has(tower.name)) return kNone;
    {
        GameObject& holder = w.createObject("TowerCatalogProbe");
        holder.setActive(false);
        if (GameObject* probe = library->instantiate(tower.name, w, &holder.transform())) {
            if (auto* t = probe->getComponent<Tower>()) {
                entry.towerData = t->towerData.get();
                entry.upgrades = t->upgradeList_SO.get();
            }
        }
        w.destroy(holder);
    }
    return entries_.emplace(tower.name, entry).first->second;
}

} // namespace hs::game
