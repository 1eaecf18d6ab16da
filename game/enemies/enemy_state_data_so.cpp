// Checks of the enemy state records beyond their field ranges.
#include "game/enemies/enemy_state_data_so.h"

namespace hs::game {

bool EnemyStateData_SO::validate(Diagnostics& diag, const std::string& file) const {
    // The collector may already hold errors, so only a rise in the count fails this record: 3
    // before and 3 after is a pass.
    int before = diag.errorCount();
    if (enemyStateName.empty()) diag.error(file, "/enemyStateName", "a state needs a name");
    // The field range lets 0 through, but a speed multiplied by 0 cannot be divided back on
    // removal.
    if (speedMulRate <= 0)
        diag.error(file, "/speedMulRate", "must be above 0 (it is divided out when the state ends)");
    if (effectCoolDown < 0 && effectCoolDown != -1)
        diag.error(file, "/effectCoolDown", "must be -1 (never ticks) or at least 0");
    if (effectCoolDown == -1 && healthRecover != 0)
        diag.warning(file, "/healthRecover",
                     "the state never ticks (effectCoolDown -1), so this has no effect");
    // With its own name listed, a held state would make AddState turn away a second one before it
    // could stack or lengthen the first.
    for (size_t i = 0; i < defenseStateTypes.size(); ++i)
        if (defenseStateTypes[i] == enemyStateName)
            diag.error(file, "/defenseStateTypes/" + std::to_string(i),
                       "a state cannot shut out its own name");
    return diag.errorCount() == before;
}

} // namespace hs::game
