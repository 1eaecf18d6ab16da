// Upgrade options of a tower kind: each is offered at one level on one branch, costs money and rock, adds
// fixed increments, and describes itself in rich text for the upgrade buttons and the upgrade history.
#pragma once

#include <string>
#include <vector>

#include "engine/core/diagnostics.h"
#include "engine/core/math.h"
#include "engine/core/reflect.h"
#include "game/core/game_types.h"
#include "game/towers/tower_data_so.h"

namespace hs::game {

class Tower;

struct UpgradeData {
    int32_t needTowerLevel = 1;
    TowerRepackType needRepackType = TowerRepackType::None;
    std::string upgradeNameKey;
    std::string upgradeExtraDescribeKey;
    std::string iconImage; // a shape name or an image path
    // Money price as a multiple of the kind's buildCost.
    float upgradeCostRate = 0;
    int32_t upgradeCostRock = 0;
    TowerRepackType repackType = TowerRepackType::None;
    int32_t maxHealthEncrease = 0;
    float attackPowerEncrease = 0;
    float attackTimeDecrease = 0;
    float attackRangeEncrease = 0;
    int32_t comboCountEncrease = 0;
    float comboTimeDecrease = 0;
    int32_t bulletNumberEncrease = 0;
    int32_t bulletIntervalAngleDecrease = 0;
    float bulletSpeedEncrease = 0;
    int32_t penetrationTimesEncrease = 0;
    int32_t bounceTimesEncrease = 0;
    std::vector<TowerSpecialValue> towerSpecialValueEncrease;

    // The localized name.
    std::string CreateNameString() const;
    // The upgrade button's text for this tower, with changes as percentages of the tower's current
    // values where the attribute shows a rate. hotKey is the button's shortcut and not part of the text.
    std::string CreateDescribeString(const Tower& tower, const std::string& hotKey = "") const;
    // The upgrade history's text: the same lines without percentages.
    std::string CreateNoRateDescribeString() const;

    // One line: "<color=#RRGGBBAA>" + name + " " + amount + rate + "</color>\n".
    static std::string CreateNormalElementDescribe(const std::string& ElementName, float value,
                                                   float baseValue, bool displayValue, bool reduceIsGood,
                                                   bool decrease, bool useRate);
    static std::string CreateSpecialElementDescribe(const std::string& ElementNameKey, float value,
                                                    float baseValue, bool displayValue, bool reduceIsGood,
                                                    bool useRate);

    void reflect(Reflector& r);

  private:
    std::string Describe(const Tower* tower) const;
};

struct UpgradeDatas_SO {
    std::vector<UpgradeData> upgradeList;

    void reflect(Reflector& r) { r.field("upgradeList", upgradeList); }
    // Every option is reachable (its level at least 1) and no branch choice goes back to None.
    bool validate(Diagnostics& diag, const std::string& file) const;
};

// "RRGGBBAA" in upper-case hexadecimal, each channel rounded from [0, 1].
std::string ColorToHexRGBA(Color color);
// A real in the shortest decimal form that reads back as the same value (10, 0.5, -2.25).
std::string NumberText(float value);
// The localized text of a term in the current world (the term itself without a localization table).
std::string LocalizedTerm(const std::string& term);

} // namespace hs::game
