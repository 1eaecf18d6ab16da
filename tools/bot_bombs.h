// The greedy bot's bombs and walls: when the cards hold them it drops bombs where enemies crowd close to
// the sun tower, a healing bomb among its hurt towers, and walls on the route cells in front of the sun
// once a line stands.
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

class BombAndWallBot {
  public:
    // The route cover a cell's centre would have with that range (the bot's own weights).
    using Coverage = std::function<float(int row, int column, float range)>;

    // Reads the bomb and wall kinds among the build cards.
    void ReadHand(World& world, const std::vector<TemplateRef>& hand);
    bool Active() const { return !bombs_.empty() || !walls_.empty() || !heals_.empty(); }

    // At most one purchase: a bomb under a crowd near the sun during a fight, else a wall in front of
    // the sun once attackTowers stand. False when nothing is worth buying now.
    bool Think(World& world, int attackTowers, bool preparing, const Coverage& coverage);

  private:
    struct Card {
        TemplateRef ref;
        const game::TowerData_SO* data = nullptr;
        double readyAt = 0; // game time its card is off cooldown
        int built = 0;
    };
    bool DropBomb(World& world);
    bool DropHeal(World& world);
    bool BuildWall(World& world, int attackTowers, const Coverage& coverage);
    std::vector<Card> bombs_, walls_, heals_;
    int wallsBuilt_ = 0;
};

} // namespace hs::tools
