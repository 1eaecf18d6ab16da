// Temporary joins between the in-level panels and parts of the game that are not written yet. Each is
// marked with the part that will take it over; the panels call only these functions, so taking one over
// changes its body in ui_seams.cpp and nothing in the panels.
#pragma once

#include <string>
#include <vector>

namespace hs::game {

// SEAM(level buffs): LevelBuffManager.towerCDRate, the factor on every build card's cooldown (1 for now).
float TowerCDRate();

// SEAM(level buffs): the active buffs whose configured object has showIcon, in the order of the active
// list, each with its icon, CreateName(p) and CreateDescribe(p). Until the buff objects exist this reads
// LevelBuffEventManager.currentBuffs and names each kind by the terms "Buff_<Kind>_Name" and
// "Buff_<Kind>_Describe".
struct WeatherEntry {
    std::string icon; // a shape name or a picture path
    std::string title;
    std::string describe;
};
std::vector<WeatherEntry> ActiveWeatherEntries();

// SEAM(level menu): the menu button of the speed bar opens LevelMenuController (OpenPanel).
void OpenLevelMenu();

} // namespace hs::game
