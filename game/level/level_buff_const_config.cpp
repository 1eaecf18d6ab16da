// Lookup of the configured buff objects and the check of the buff configuration.
#include "game/level/level_buff_const_config.h"

#include "game/core/const_manager.h"

namespace hs::game {

namespace {
// Maps each buff kind to its configured object and supplies stand-by objects when there is none.
// Callers go through Current to reach the loaded configuration and then ask GetLevelBuffInfo for
// the object whose virtual methods and flags they use. Both steps return references, so the two
// constants here live at namespace scope and stay valid after the call.
const LevelBuff kPlainBuff;
const LevelBuffConstConfig kEmptyConfig;
} // namespace

// The result refers to a member of this configuration, not to a copy, so it must not be used after
// the configuration is gone. A new kind needs a member, a case here and a field in reflect;
// without the case it falls through to the plain buff and its own settings have no effect.
const LevelBuff& LevelBuffConstConfig::GetLevelBuffInfo(BuffType buffType) const {
    switch (buffType) {
    case BuffType::SunTowerMaxLevel:
        return LevelBuff_MaxSunTowerLevel;
    case BuffType::Eclipse:
        return LevelBuff_Eclipse;
    case BuffType::Cloudy:
        return LevelBuff_Cloudy;
    case BuffType::PolarNight:
        return LevelBuff_PolarNight;
    case BuffType::MoneyCostRate:
        return LevelBuff_MoneyCostRate;
    case BuffType::RockCostRate:
        return LevelBuff_RockCostRate;
    case BuffType::TowerCDRate:
        return LevelBuff_TowerCDRate;
    case BuffType::Snowy:
        return LevelBuff_Snowy;
    case BuffType::GainMoney:
        return LevelBuff_GainMoney;
    case BuffType::GainRock:
        return LevelBuff_GainRock;
    case BuffType::HideTimeScaleButton:
        return LevelBuff_HideScaleButton;
    case BuffType::HideTimePanel:
        return LevelBuff_HideTimePanel;
    case BuffType::Windy:
        return LevelBuff_Windy;
    case BuffType::Storm:
        return LevelBuff_Storm;
    case BuffType::SelectTower:
        return LevelBuff_SelectTower;
    case BuffType::MoveLeftBounder:
        return LevelBuff_MoveLeftBound;
    case BuffType::MoveUpBounder:
        return LevelBuff_MoveUpBound;
    case BuffType::MoveRightBounder:
        return LevelBuff_MoveRightBound;
    case BuffType::MoveDownBounder:
        return LevelBuff_MoveDownBound;
    case BuffType::Heatwave:
        return LevelBuff_Heatwave;
    default:
        return kPlainBuff;
    }
}

// Scans in list order, so the order of the entries decides which of two labels with the same type
// is used. The pointer refers into the vector and is invalid once the vector is changed.
const ExtraLevelBuffConfig* LevelBuffConstConfig::GetExtraLevelBuffByType(ExtraLevelBuffs type) const {
    for (const ExtraLevelBuffConfig& c : extraLevelBuffConfigs)
        if (c.buffType == type) return &c;
    return nullptr;
}

const LevelBuffConstConfig& LevelBuffConstConfig::Current() {
    // Two things can be absent, the manager itself and the configuration it holds, and both cases
    // end at the empty configuration. Callers therefore need no null test.
    if (auto* m = ConstManager::Instance())
        if (m->levelBuffConstConfig) return *m->levelBuffConstConfig;
    return kEmptyConfig;
}

// The field names are the keys of the data, so renaming one means changing the stored
// configuration as well.
void LevelBuffConstConfig::reflect(Reflector& r) {
    r.field("extraLevelBuffConfigs", extraLevelBuffConfigs);
    r.field("LevelBuff_MaxSunTowerLevel", LevelBuff_MaxSunTowerLevel);
    r.field("LevelBuff_Eclipse", LevelBuff_Eclipse);
    r.field("LevelBuff_Cloudy", LevelBuff_Cloudy);
    r.field("LevelBuff_PolarNight", LevelBuff_PolarNight);
    r.field("LevelBuff_MoneyCostRate", LevelBuff_MoneyCostRate);
    r.field("LevelBuff_RockCostRate", LevelBuff_RockCostRate);
    r.field("LevelBuff_TowerCDRate", LevelBuff_TowerCDRate);
    r.field("LevelBuff_GainMoney", LevelBuff_GainMoney);
    r.field("LevelBuff_GainRock", LevelBuff_GainRock);
    r.field("LevelBuff_HideScaleButton", LevelBuff_HideScaleButton);
    r.field("LevelBuff_HideTimePanel", LevelBuff_HideTimePanel);
    r.field("LevelBuff_SelectTower", LevelBuff_SelectTower);
    r.field("LevelBuff_MoveLeftBound", LevelBuff_MoveLeftBound);
    r.field("LevelBuff_MoveUpBound", LevelBuff_MoveUpBound);
    r.field("LevelBuff_MoveRightBound", LevelBuff_MoveRightBound);
    r.field("LevelBuff_MoveDownBound", LevelBuff_MoveDownBound);
    r.field("LevelBuff_Snowy", LevelBuff_Snowy);
    r.field("LevelBuff_Windy", LevelBuff_Windy);
    r.field("LevelBuff_Storm", LevelBuff_Storm);
    r.field("LevelBuff_Heatwave", LevelBuff_Heatwave);
}

// Succeeds when this call added no errors, whatever diag held before. Warnings do not count, so
// duplicate labels alone still pass.
bool LevelBuffConstConfig::validate(Diagnostics& diag, const std::string& file) const {
    int before = diag.errorCount();
    for (size_t i = 0; i < extraLevelBuffConfigs.size(); ++i) {
        ExtraLevelBuffs type = extraLevelBuffConfigs[i].buffType;
        // Compares each entry with all earlier ones and warns once per match. With three entries
        // of one type, the second gets one warning and the third gets two.
        for (size_t j = 0; j < i; ++j)
            if (extraLevelBuffConfigs[j].buffType == type)
                diag.warning(file, "/extraLevelBuffConfigs/" + std::to_string(i) + "/buffType",
                             "a second label of the same rule is never shown (the first one is)");
    }
    // The return values are not needed, since errors written to diag are caught by the count
    // below. The last argument is the prefix that places a message under the right member.
    LevelBuff_Snowy.validate(diag, file, "/LevelBuff_Snowy");
    LevelBuff_Windy.validate(diag, file, "/LevelBuff_Windy");
    LevelBuff_Storm.validate(diag, file, "/LevelBuff_Storm");
    LevelBuff_Heatwave.validate(diag, file, "/LevelBuff_Heatwave");
    return diag.errorCount() == before;
}

} // namespace hs::game
