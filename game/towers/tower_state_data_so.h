// The data asset of a tower state: a lasting change of a tower's attributes, optionally healing or hurting
// it every period, with the states it shuts out and its effects.
#pragma once

#include <string>
#include <vector>

#include "engine/core/diagnostics.h"
#include "engine/core/reflect.h"

namespace hs::game {

struct TowerStateData_SO {
    // Identity: two states are the same state when their names are equal.
    std::string towerStateName;
    bool canMulExsit = false;
    // Period of the health effect in seconds; -1 for none.
    float effectCoolDown = 0;
    int32_t healthRecover = 0;
    int32_t maxHealthEncrease = 0;
    float attackPowerEncrease = 0;
    float attackTimeDecrease = 0;
    float attackRangeEncrease = 0;
    int32_t comboCountEncrease = 0;
    float comboTimeDecrease = 0;
    float attackPowerMulRate = 1;
    float attackTimeMulRate = 1;
    int32_t bulletNumberEncrease = 0;
    int32_t bulletIntervalAngleDecrease = 0;
    float bulletSpeedEncrease = 0;
    int32_t penetrationTimesEncrease = 0;
    int32_t bounceTimesEncrease = 0;
    // Names of the states this one protects against.
    std::vector<std::string> defenseStateTypes;
    // Played once where the tower stands when the state is added.
    TemplateRef enterVFX;
    // Shown while the state lasts (taken from the pool, returned on removal).
    TemplateRef onStateVFX;

    void reflect(Reflector& r) {
        r.field("towerStateName", towerStateName, {.required = true});
        r.field("canMulExsit", canMulExsit);
        r.field("effectCoolDown", effectCoolDown, {.min = -1});
        r.field("healthRecover", healthRecover);
        r.field("maxHealthEncrease", maxHealthEncrease);
        r.field("attackPowerEncrease", attackPowerEncrease);
        r.field("attackTimeDecrease", attackTimeDecrease);
        r.field("attackRangeEncrease", attackRangeEncrease);
        r.field("comboCountEncrease", comboCountEncrease);
        r.field("comboTimeDecrease", comboTimeDecrease);
        r.field("attackPowerMulRate", attackPowerMulRate);
        r.field("attackTimeMulRate", attackTimeMulRate);
        r.field("bulletNumberEncrease", bulletNumberEncrease);
        r.field("bulletIntervalAngleDecrease", bulletIntervalAngleDecrease);
        r.field("bulletSpeedEncrease", bulletSpeedEncrease);
        r.field("penetrationTimesEncrease", penetrationTimesEncrease);
        r.field("bounceTimesEncrease", bounceTimesEncrease);
        r.field("defenseStateTypes", defenseStateTypes);
        r.field("enterVFX", enterVFX);
        r.field("onStateVFX", onStateVFX);
    }

    // A name; rates that keep attributes finite (a zero rate could never be removed again); a period that
    // is -1 or above 0 when the state heals or hurts.
    bool validate(Diagnostics& diag, const std::string& file) const {
        int before = diag.errorCount();
        if (towerStateName.empty()) diag.error(file, "/towerStateName", "a state needs a name");
        if (attackPowerMulRate == 0)
            diag.error(file, "/attackPowerMulRate", "must not be 0: removing the state divides by it");
        if (attackTimeMulRate == 0)
            diag.error(file, "/attackTimeMulRate", "must not be 0: removing the state divides by it");
        if (healthRecover != 0 && effectCoolDown == 0)
            diag.error(file, "/effectCoolDown",
                       "a state that heals or hurts needs a period above 0 (or -1 for none)");
        if (effectCoolDown > -1 && effectCoolDown < 0)
            diag.error(file, "/effectCoolDown", "must be -1 (none) or at least 0");
        for (size_t i = 0; i < defenseStateTypes.size(); ++i)
            if (defenseStateTypes[i] == towerStateName)
                diag.error(file, "/defenseStateTypes/" + std::to_string(i), "a state cannot shut itself out");
        return diag.errorCount() == before;
    }
};

} // namespace hs::game
