// The enemy constants: checks, and the record every enemy reads.
#include "game/enemies/enemy_const_config.h"

#include "game/core/const_manager.h"
#include "game/services/opinion_manager.h"

namespace hs::game {

// Supplies the constants that enemies read and checks a record of them. Current picks the
// configured record or built-in defaults, so callers need no null check, and EnemyColor copes with
// the short colour list that validate reports as an error.
const EnemyConstConfig& EnemyConstConfig::Current() {
    // Static, so the returned reference stays valid after the call.
    static const EnemyConstConfig kDefaults;
    auto* constManager = ConstManager::Instance();
    if (constManager && constManager->enemyConstConfig) return *constManager->enemyConstConfig;
    return kDefaults;
}

Color EnemyConstConfig::EnemyColor() const {
    return OpinionManager::SafeColor(enemyLevelColor.size() > 1 ? enemyLevelColor[1] : Color::white());
}

bool EnemyConstConfig::validate(Diagnostics& diag, const std::string& file) const {
    // The diagnostics may already hold errors from elsewhere, so success means that none were
    // added here.
    int before = diag.errorCount();
    if (enemyLevelColor.size() < 2)
        diag.error(file, "/enemyLevelColor", "needs at least two colours (element 1 tints every enemy)");
    for (size_t i = 0; i < enemyTypeDataList.size(); ++i) {
        const std::string p = "/enemyTypeDataList/" + std::to_string(i);
        if (enemyTypeDataList[i].typeName.empty()) diag.error(file, p + "/typeName", "empty kind name");
        // Compares with earlier entries only, so the later one is blamed: A, B, A gives one error,
        // at index 2.
        for (size_t j = 0; j < i; ++j)
            if (enemyTypeDataList[j].typeName == enemyTypeDataList[i].typeName)
                diag.error(file, p + "/typeName", "'" + enemyTypeDataList[i].typeName + "' is listed twice");
    }
    if (scaleDuration < 0) diag.error(file, "/scaleDuration", "must not be negative");
    if (flashDuration < 0) diag.error(file, "/flashDuration", "must not be negative");
    return diag.errorCount() == before;
}

} // namespace hs::game
