// Coin counter.
#include "game/progress/world_map/coin_panel_controller.h"

#include <cmath>

#include "engine/tween/tween.h"
#include "game/core/const_manager.h"
#include "game/core/map_event_hander.h"
#include "game/core/money_text.h"
#include "game/progress/game_data_manager.h"
#include "game/ui/menus/menu_util.h"

namespace hs::game {

// Keeps the coin label in step with the saved coin count. start() shows the count and fills the
// two description labels, while onEnable and onDisable tie the coin event to the enabled state, so
// an event reaches Refresh only in between. Refresh sends its numbers through Show, which formats
// them, stores the text in shown_ and writes the label.
void CoinPanelController::start() {
    Refresh();
    std::string title, text;
    if (auto* config = ConstManager::GameConfig()) {
        title = menus::Localized(world(), config->coinNameKey);
        text = ConstManager::MakeListInfoText(menus::Localized(world(), config->coinDescribeKey));
    }
    menus::SetLabel(*this, describe + "/Title", title);
    menus::SetLabel(*this, describe + "/Text", text);
}

void CoinPanelController::onEnable() {
    MapEventHander::CoinUpdateEvent.Subscribe(this, &CoinPanelController::OnCoinUpdateEvent);
}
void CoinPanelController::onDisable() {
    MapEventHander::CoinUpdateEvent.Unsubscribe(this, &CoinPanelController::OnCoinUpdateEvent);
}

void CoinPanelController::Show(int value) {
    shown_ = MoneyToText(value);
    menus::SetLabel(*this, numberLabel, shown_);
}

void CoinPanelController::Refresh() {
    auto* progress = GameDataManager::Instance();
    int target = progress ? progress->coinCount : 0;
    // A roll still running is stopped first, or two tweens would write the label in turn.
    killTweensOf(this);
    // An unchanged count or a duration of 0 needs no roll: 100 to 150 rolls, 150 to 150 does not.
    if (textRollDuration > 0 && target != currentMoney)
        tweenValue(this, static_cast<float>(currentMoney), static_cast<float>(target), textRollDuration,
                   [this](float v) { Show(static_cast<int>(std::floor(v))); })
            .setEase(textRollEase)
            .setRealtime();
    // The final value at once as well, so a closed map never shows a stale count.
    Show(target);
    // Set without waiting for the roll, so a change in mid-roll starts from the last target: after
    // 0 to 100, a change to 130 rolls from 100.
    currentMoney = target;
}

} // namespace hs::game
