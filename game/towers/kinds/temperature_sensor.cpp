// Temperature sensor: decay, then the payout by time of day.
#include "game/towers/kinds/temperature_sensor.h"

#include "engine/core/transform.h"
#include "game/level/level_data_manager.h"
#include "game/level/level_time_manager.h"
#include "game/services/popup_text_manager.h"
#include "game/towers/kinds/kind_helpers.h"

namespace hs::game {

// Decay wears the tower down before each frame step, driven by timer and autoHealthDecrease, which
// are both reflected. At death OnEnterDeath reads the level clock once, works out money and rock,
// shows the popups, credits the level and only then runs the base death.
void TemperatureSensor::reflect(Reflector& r) {
    Tower::reflect(r);
    r.field("autoHealthDecrease", autoHealthDecrease, {.min = 0});
    r.field("timer", timer, {.min = 0});
}

void TemperatureSensor::update() {
    kind_helpers::Decay(*this, timer, autoHealthDecrease);
    FrameStep();
}

void TemperatureSensor::OnEnterDeath() {
    auto* clock = LevelTimeManager::Instance();
    TimeState now = clock ? clock->GetTimeState() : TimeState::None;
    int money = static_cast<int>(GetSpecialElementValue(SpecialElementType::MoneyProduction));
    int rock = static_cast<int>(GetSpecialElementValue(SpecialElementType::RockProduction));
    // With base values of 50 money and 20 rock, an Evening death pays 100 and 20, a Morning death
    // 50 and 40; at other times, or without a clock, it pays 50 and 20.
    if (now == TimeState::Evening) money *= 2;
    if (now == TimeState::Morning) rock *= 2;
    if (auto* popups = PopupTextManager::Instance()) {
        if (money != 0) popups->CreateMoneyProducePopup(transform().position(), money);
        if (rock != 0) popups->CreateRockProducePopup(transform().position(), rock);
    }
    if (auto* level = LevelDataManager::Instance()) {
        level->GainMoney(money);
        level->GainRock(rock);
    }
    Tower::OnEnterDeath();
}

} // namespace hs::game
