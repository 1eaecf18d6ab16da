// What the producing, pulsing and short-lived tower kinds share: paying out with a popup, the towers or
// enemies within a radius, the once-a-second decay, the death burst, a random base tower to turn into,
// and the weather they read. Each kind stays a small class; the common steps live here once.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/reflect.h"
#include "game/core/game_types.h"
#include "game/services/vfx_config.h"

namespace hs::game {

class Enemy;
class Tower;
struct AudioConfig;
struct TowerData_SO;
struct TowerStateData_SO;

namespace kind_helpers {

// Truncated amount of the tower's special value; pops up the production number at the tower and adds it
// to the level (an amount of 0 still pops up). Returns the amount.
int ProduceMoney(Tower& tower, float value);
int ProduceRock(Tower& tower, float value);

// The towers (or enemies) with a collider within radius of the tower on its data's attackLayer, each
// once, in the order found. The pulsing tower itself is among them when its own layer is searched.
std::vector<Tower*> TowersInRange(Tower& tower, float radius);
std::vector<Enemy*> EnemiesInRange(Tower& tower, float radius);

// The once-a-second wear of a short-lived tower: timer -= frame time; when it drops below 0 the tower
// takes `amount` as SelfDamage and timer += 1.
void Decay(Tower& tower, float& timer, int amount);

// The look and sound of a death burst: the effect sized to radius, a screen shake of 1 s at 0.05, the
// light flash fading over 0.06 s and the clip on the sound-effect channel.
void Burst(Tower& tower, TemplateRef VFXConfig::*effect, float radius, std::string AudioConfig::*clip);

// A template of the game's base towers (in list order) whose data passes the test, picked uniformly with
// the game's random source; empty when none passes.
TemplateRef PickBaseTower(Tower& tower, const std::function<bool(const TowerData_SO&)>& test);
// Builds the template free of charge on the tower's cell (nothing for an empty template, or while the
// cell still holds a tower: a dead tower that stays on its cell is never built over).
void BuildInPlace(Tower& tower, const TemplateRef& towerTemplate);
// After a death: a base tower passing the test, picked at random, built in place.
void TurnInto(Tower& tower, const std::function<bool(const TowerData_SO&)>& test);

// Weather in force (the level's buff list) and the current parameter of a kind (the top of its
// parameter stack; 0 when it has none).
bool WeatherActive(BuffType type);
float WeatherParam(BuffType type);

// A list of states by tower level (index level - 1), authored on a template.
using StateList = std::vector<AssetRef<TowerStateData_SO>>;
// The entry at index, or null past either end.
const TowerStateData_SO* StateAt(const StateList& list, int index);
// The pulse effect (thermalTowerExplose) at the tower, sized to its attack range.
void PulseEffect(Tower& tower);
// Reports a list that has fewer than `levels` entries (one per level the tower can reach).
void CheckPerLevel(Reflector& r, const char* name, size_t size, size_t levels = 4);

// True while a level is being played (preparation or fight), not while it is being torn down.
bool LevelRunning();

} // namespace kind_helpers
} // namespace hs::game
