// The tower kind behind the hit being applied now.
#include "game/level/damage_source.h"

#include <utility>

#include "game/towers/tower.h"
#include "game/towers/tower_data_so.h"

namespace hs::game {

namespace {
std::string NameOf(const Tower* tower) {
    return tower ? tower->Data().towerName : std::string();
}
} // namespace

DamageSource::Scope::Scope(const Tower* tower) : Scope(NameOf(tower)) {}

DamageSource::Scope::Scope(std::string towerName) : previous_(std::move(current_)) {
    current_ = std::move(towerName);
}

DamageSource::Scope::~Scope() {
    current_ = std::move(previous_);
}

} // namespace hs::game
