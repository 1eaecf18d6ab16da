// The question of the first visit to the world map: which difficulty to play.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"
#include "game/core/game_types.h"

namespace hs::game {

class DifficultyPanelController final : public Component {
public:
    const char* typeName() const override { return "DifficultyPanelController"; }
    void SetDifficulty(Difficulty difficulty);

protected:
    void start() override;
};

} // namespace hs::game
