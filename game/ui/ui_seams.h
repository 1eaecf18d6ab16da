// Joins between the in-level panels and the other parts of the game they read or drive; the panels call
// only these functions.
#pragma once

#include <string>
#include <vector>

namespace hs::game {

// LevelBuffManager.towerCDRate, the factor on every build card's cooldown (1 without a buff manager).
float TowerCDRate();

// The active buffs whose configured object has showIcon, in the order of the active list, each with its
// icon, CreateName(p) and CreateDescribe(p), p being the kind's current parameter.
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
