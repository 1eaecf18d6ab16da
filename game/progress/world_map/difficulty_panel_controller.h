// The question of the first visit to the world map: which difficulty to play. Each choice says, from its
// difficulty configuration, what it changes.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"
#include "game/core/game_types.h"

namespace hs::game {

struct DifficultyConfig;

class DifficultyPanelController final : public Component {
  public:
    const char* typeName() const override { return "DifficultyPanelController"; }

    // The label under each difficulty button that tells what it changes ("Normal/Detail", ...).
    std::string detailLabel = "Detail";

    void SetDifficulty(Difficulty difficulty);

    // What a difficulty changes, on one line from its numbers: enemy health, the sun tower's blast and the
    // coins of a victory ("UI_Difficulty_Changes" with {hp}, {strike} and {coin}).
    static std::string ChangeText(World& world, const DifficultyConfig& config);
    // A multiplier as the player reads it: 1.5 is "1.5", 2 is "2", 1.25 is "1.25".
    static std::string RateText(float rate);

    void reflect(Reflector& r) override { r.field("detailLabel", detailLabel); }

  protected:
    void start() override;
};

} // namespace hs::game
