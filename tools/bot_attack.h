// What the greedy bot should know of the attack tower kinds beyond their damage and reach: towers that wear
// themselves out are worth less than their damage says, so the bot does not fill its defence with them.
#pragma once

namespace hs::game {
struct TowerData_SO;
}

namespace hs::tools {

// The factor by which the bot weighs a kind's damage per second (1 for a tower that lasts).
float AttackWorth(const game::TowerData_SO& data);
// Whether the bot should build the kind now, with that many attack towers built so far: a tower removed at
// death only opens a defence (the first two towers), it never fills one.
bool WorthBuilding(const game::TowerData_SO& data, int attackTowersBuilt);

} // namespace hs::tools
