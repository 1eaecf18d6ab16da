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

// The in-level menu (its OpenPanel), for a menu button of the speed bar. The menu brings its own button,
// so the speed bar's template leaves its own out.
void OpenLevelMenu();

// Hands the panels to the parts that left seams for them: the level events' messages go to the
// information panel; the level menu pauses through the speed buttons and asks through the confirmation
// dialog. Safe to call again (the interface root does at every level load, when all parts exist).
void JoinOtherParts();

} // namespace hs::game
