// The greedy bot's crystal network: when the cards hold crystals it carries the attack crystals' light
// along the enemies' routes with refractive crystals, and puts a heal or revive crystal among its towers.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/reflect.h"

namespace hs {
class World;
}
namespace hs::game {
struct TowerData_SO;
}

namespace hs::tools {

// Whether the kind's searched layers hold an enemy layer (the heal and revive crystals look for towers,
// so the bot must not count them as attack towers).
bool AimsAtEnemies(const game::TowerData_SO& data);

class CrystalNetworkBot {
  public:
    // The route cover a cell's centre would add with that range, and marking it covered (the bot's own).
    using Coverage = std::function<float(int row, int column, float range)>;
    using Cover = std::function<void(int row, int column, float range)>;

    // Reads the crystal kinds among the build cards.
    void ReadHand(World& world, const std::vector<TemplateRef>& hand);
    bool Active() const {
        return refractive_.data != nullptr || heal_.data != nullptr || revive_.data != nullptr ||
               temporaryHeal_.data != nullptr;
    }

    // At most one purchase for the network: a refractive crystal that carries an attack crystal's light
    // to route cells the line does not cover yet, else a heal crystal once a line stands, else a revive
    // crystal once it is a long one. False when nothing is worth buying now.
    bool Think(int attackTowers, const Coverage& coverage, const Cover& cover);

  private:
    struct Card {
        TemplateRef ref;
        const game::TowerData_SO* data = nullptr;
    };
    bool BuildLink(const Coverage& coverage, const Cover& cover);
    bool BuildSupport(const Card& card);
    Card refractive_, heal_, revive_, temporaryHeal_;
};

} // namespace hs::tools
