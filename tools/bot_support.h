// The greedy bot's support towers and gambles: a lightning rod among its line, a sign tower beside it,
// secret towers and bug towers on the routes as bait, and a resource convertor by the sun tower once the
// mines stand.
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

class SupportTowerBot {
  public:
    // The route cover a cell's centre would have with that range (the bot's own weights), and marking it.
    using Coverage = std::function<float(int row, int column, float range)>;
    using Cover = std::function<void(int row, int column, float range)>;

    // Reads the kinds among the build cards it knows how to use.
    void ReadHand(World& world, const std::vector<TemplateRef>& hand);
    bool Active() const { return !cards_.empty(); }

    // At most one purchase once attackTowers stand. False when nothing is worth buying now.
    bool Think(World& world, int attackTowers, const Coverage& coverage, const Cover& cover);

  private:
    enum class Use { Rod, Sign, Bait, Convertor };
    struct Card {
        TemplateRef ref;
        const game::TowerData_SO* data = nullptr;
        Use use = Use::Rod;
        int built = 0;
        double readyAt = 0; // game time its card is off cooldown
    };
    bool BuildAmongTowers(const Card& card, float reach);
    bool BuildBait(const Card& card, const Coverage& coverage, const Cover& cover);
    bool BuildNearSun(const Card& card);
    std::vector<Card> cards_;
};

} // namespace hs::tools
