// The data behind tower templates, for code that must know a kind before building it (prices, tile
// kinds, tech levels, card order). Looked up once per template and kept for the world's life.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/core/reflect.h"
#include "engine/core/system.h"

namespace hs {
class World;
}

namespace hs::game {

struct TowerData_SO;
struct UpgradeDatas_SO;

class TowerCatalog final : public System {
  public:
    struct Entry {
        const TowerData_SO* towerData = nullptr;
        const UpgradeDatas_SO* upgrades = nullptr;
    };

    // The kind data of the template's tower, or null when the template is unknown or holds no tower.
    static const TowerData_SO* DataOf(World& world, const TemplateRef& tower);
    static const UpgradeDatas_SO* UpgradesOf(World& world, const TemplateRef& tower);

    const Entry& Find(const TemplateRef& tower);

  private:
    std::unordered_map<std::string, Entry> entries_;
};

} // namespace hs::game
