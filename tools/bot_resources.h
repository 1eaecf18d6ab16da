// The greedy bot's pulse, random and short-lived towers: when the cards hold them it sets pulse towers
// (and generators) among its towers where they reach the most, puts random attack towers on the routes,
// random mines beside the sun tower before the first wave, random guards and apple towers on the routes as
// blockers, and a thermometer when money is spare late in the day (it pays double in the Evening).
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

class ResourceTowerBot {
  public:
    // The route cover a cell's centre would have with that range (the bot's own weights), and marking it.
    using Coverage = std::function<float(int row, int column, float range)>;
    using Cover = std::function<void(int row, int column, float range)>;

    // Reads the kinds among the build cards it knows how to use.
    void ReadHand(World& world, const std::vector<TemplateRef>& hand);
    bool Active() const {
        return !pulses_.empty() || !randomAttack_.empty() || !randomMines_.empty() || !sensors_.empty() ||
               !apples_.empty() || !guards_.empty();
    }

    enum class Plan { Nothing, Bought, Saving };
    // At most one purchase. beforeFirstWave: the preparation and the first Morning. Saving: a pulse tower
    // is due and the money is kept for it (nothing else should be bought now).
    Plan Think(World& world, int attackTowers, bool beforeFirstWave, const Coverage& coverage,
               const Cover& cover);

    int Built() const { return built_; }

  private:
    struct Card {
        TemplateRef ref;
        const game::TowerData_SO* data = nullptr;
    };
    bool BuildPulse(World& world, const Card& card);
    bool BuildOnRoute(const Card& card, const Coverage& coverage, const Cover& cover);
    bool BuildNearSun(const Card& card);
    std::vector<Card> pulses_, randomAttack_, randomMines_, sensors_, apples_, guards_;
    int pulsesBuilt_ = 0, randomMinesBuilt_ = 0, randomAttackBuilt_ = 0, applesBuilt_ = 0, guardsBuilt_ = 0;
    int built_ = 0;
};

} // namespace hs::tools
