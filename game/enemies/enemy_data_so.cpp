// Checks of the enemy kind records beyond their field ranges.
#include "game/enemies/enemy_data_so.h"

#include <cstdio>

namespace hs::game {

bool EnemyData_SO::validate(Diagnostics& diag, const std::string& file) const {
    int before = diag.errorCount();
    if (enemyType.empty()) diag.error(file, "/enemyType", "an enemy kind needs a name");
    // A kind that costs (next to) nothing fills a wave with thousands of enemies, and the wave never ends.
    if (!(enemyStrength >= kMinEnemyStrength)) {
        char text[96];
        std::snprintf(text, sizeof text,
                      "value %g is below %g: an enemy kind must cost something of a wave's strength",
                      static_cast<double>(enemyStrength), static_cast<double>(kMinEnemyStrength));
        diag.error(file, "/enemyStrength", text);
    }
    if (minInitSpeed > maxInitSpeed) diag.error(file, "/minInitSpeed", "is above maxInitSpeed");
    if (attackPower > 0 && attackTime <= 0)
        diag.error(file, "/attackTime", "a kind that hits towers needs a time between hits above 0");
    for (size_t i = 0; i < startStates.size(); ++i)
        if (startStates[i].empty())
            diag.error(file, "/startStates/" + std::to_string(i), "empty state reference");
    return diag.errorCount() == before;
}

} // namespace hs::game
