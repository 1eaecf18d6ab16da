// The buff configuration: the labels of the levels' extra rules and one configured object per buff kind
// (its icon, terms, flags and, for the weathers, their states per level).
#pragma once

#include <string>
#include <vector>

#include "engine/core/diagnostics.h"
#include "engine/core/reflect.h"
#include "game/core/game_types.h"
#include "game/level/buffs/extra_level_buff_config.h"
#include "game/level/buffs/level_buff.h"
#include "game/level/buffs/level_buff_cloudy.h"
#include "game/level/buffs/level_buff_eclipse.h"
#include "game/level/buffs/level_buff_gain_money.h"
#include "game/level/buffs/level_buff_gain_rock.h"
#include "game/level/buffs/level_buff_heatwave.h"
#include "game/level/buffs/level_buff_hide_scale_button.h"
#include "game/level/buffs/level_buff_hide_time_panel.h"
#include "game/level/buffs/level_buff_max_sun_tower_level.h"
#include "game/level/buffs/level_buff_money_cost_rate.h"
#include "game/level/buffs/level_buff_move_down_bound.h"
#include "game/level/buffs/level_buff_move_left_bound.h"
#include "game/level/buffs/level_buff_move_right_bound.h"
#include "game/level/buffs/level_buff_move_up_bound.h"
#include "game/level/buffs/level_buff_polar_night.h"
#include "game/level/buffs/level_buff_rock_cost_rate.h"
#include "game/level/buffs/level_buff_select_tower.h"
#include "game/level/buffs/level_buff_snowy.h"
#include "game/level/buffs/level_buff_storm.h"
#include "game/level/buffs/level_buff_tower_cd_rate.h"
#include "game/level/buffs/level_buff_windy.h"

namespace hs::game {

inline constexpr const char* kLevelBuffConstConfigPath = "config/level_buff_const_config.json";

struct LevelBuffConstConfig {
    std::vector<ExtraLevelBuffConfig> extraLevelBuffConfigs;
    // Each member is named after its class, as the asset names it.
    ::hs::game::LevelBuff_MaxSunTowerLevel LevelBuff_MaxSunTowerLevel;
    ::hs::game::LevelBuff_Eclipse LevelBuff_Eclipse;
    ::hs::game::LevelBuff_Cloudy LevelBuff_Cloudy;
    ::hs::game::LevelBuff_PolarNight LevelBuff_PolarNight;
    ::hs::game::LevelBuff_MoneyCostRate LevelBuff_MoneyCostRate;
    ::hs::game::LevelBuff_RockCostRate LevelBuff_RockCostRate;
    ::hs::game::LevelBuff_TowerCDRate LevelBuff_TowerCDRate;
    ::hs::game::LevelBuff_GainMoney LevelBuff_GainMoney;
    ::hs::game::LevelBuff_GainRock LevelBuff_GainRock;
    ::hs::game::LevelBuff_HideScaleButton LevelBuff_HideScaleButton;
    ::hs::game::LevelBuff_HideTimePanel LevelBuff_HideTimePanel;
    ::hs::game::LevelBuff_SelectTower LevelBuff_SelectTower;
    ::hs::game::LevelBuff_MoveLeftBound LevelBuff_MoveLeftBound;
    ::hs::game::LevelBuff_MoveUpBound LevelBuff_MoveUpBound;
    ::hs::game::LevelBuff_MoveRightBound LevelBuff_MoveRightBound;
    ::hs::game::LevelBuff_MoveDownBound LevelBuff_MoveDownBound;
    ::hs::game::LevelBuff_Snowy LevelBuff_Snowy;
    ::hs::game::LevelBuff_Windy LevelBuff_Windy;
    ::hs::game::LevelBuff_Storm LevelBuff_Storm;
    ::hs::game::LevelBuff_Heatwave LevelBuff_Heatwave;

    // The configured object of a kind; for None, 5 or a value that names no kind, a plain buff with the
    // default flags and no terms.
    const LevelBuff& GetLevelBuffInfo(BuffType buffType) const;
    // The first label of that type, or null.
    const ExtraLevelBuffConfig* GetExtraLevelBuffByType(ExtraLevelBuffs type) const;

    // The asset of the running game, or a built-in one with no terms when none is loaded.
    static const LevelBuffConstConfig& Current();

    void reflect(Reflector& r);
    bool validate(Diagnostics& diag, const std::string& file) const;
};

} // namespace hs::game
