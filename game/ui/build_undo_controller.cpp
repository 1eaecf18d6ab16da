// Undo of the last build in a fight.
#include "game/ui/build_undo_controller.h"

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "game/core/cursor_event_hander.h"
#include "game/core/level_event_hander.h"
#include "game/core/level_state_manager.h"
#include "game/level/level_data_manager.h"
#include "game/services/opinion_manager.h"
#include "game/towers/tower.h"
#include "game/towers/tower_data_so.h"
#include "game/towers/tower_shop.h"
#include "game/towers/upgrade_data.h"

namespace hs::game {

// Holds one offer at a time to take back a tower built during a fight. The build event stores the
// tower with a real-time deadline and shows the body, update shrinks the ring towards that
// deadline, and a press of the button runs Undo, which sells the tower and tops the refund up to
// the full cost. Expiry, a lost tower, an undo, a disabled interface and a level unload end in
// Close, which resets the handle, the time and the button together.
void BuildUndoController::reflect(Reflector& r) {
    ReflectRef(r, "body", body);
    ReflectRef(r, "button", button);
    ReflectRef(r, "ring", ring);
    r.field("windowSeconds", windowSeconds, {0.5, 10});
}

void BuildUndoController::awake() {
    CursorEventHander::AddTowerBuildEvent(this, &BuildUndoController::OnTowerBuildEvent);
    LevelEventHander::AddDisableUIEvent(this, &BuildUndoController::OnDisableUIEvent);
    LevelEventHander::AddLevelUnloadEvent(this, &BuildUndoController::OnLevelUnloadEvent);
    if (Button* b = button.get(*this)) b->onClick.add([this] { Undo(); });
    SetActive(body.get(*this), false);
}

void BuildUndoController::onDestroy() {
    CursorEventHander::RemoveTowerBuildEvent(this, &BuildUndoController::OnTowerBuildEvent);
    LevelEventHander::RemoveDisableUIEvent(this, &BuildUndoController::OnDisableUIEvent);
    LevelEventHander::RemoveLevelUnloadEvent(this, &BuildUndoController::OnLevelUnloadEvent);
}

void BuildUndoController::OnTowerBuildEvent(Tower* tower) {
    auto* state = LevelStateManager::Instance();
    // A build that does not qualify also ends the offer before it, so the button never stays bound
    // to an older tower.
    if (!tower || !tower->Data().canSell || !OpinionManager::CurrentUndoBuild() || !state ||
        state->CurrentLevelState() != LevelState::Fight) {
        Close();
        return;
    }
    tower_.Set(tower);
    remaining_ = windowSeconds;
    deadline_ = world().time().realTime() + windowSeconds;
    SetActive(body.get(*this), true);
    if (UiImage* r = ring.get(*this)) r->transform().setLocalScale({1, 1, 1});
}

void BuildUndoController::update() {
    if (remaining_ <= 0) return;
    // Real seconds: the window is the player's, whatever the game's speed or a pause.
    remaining_ = static_cast<float>(deadline_ - world().time().realTime());
    if (remaining_ <= 0 || !tower_) {
        Close();
        return;
    }
    // The ring closes in on the label as the seconds run out.
    float left = remaining_ / windowSeconds;
    // The scale runs from 1 down to 0.3: with 1.5 of 3 seconds left it is 0.3 + 0.7 * 0.5 = 0.65.
    if (UiImage* r = ring.get(*this))
        r->transform().setLocalScale({0.3f + 0.7f * left, 0.3f + 0.7f * left, 1});
}

bool BuildUndoController::Undo() {
    Tower* tower = tower_.Get();
    auto* level = LevelDataManager::Instance();
    // Tests the deadline itself, since remaining_ is only as fresh as the last update. After one
    // undo the cleared handle refuses a second press.
    if (!tower || world().time().realTime() >= deadline_ || !level) {
        Close();
        return false;
    }
    // Everything it cost so far (an upgrade bought in the window too); the sale pays its share.
    int paid = tower->TotalMoneyCost();
    // Read before the sale, so the sums do not depend on what Sell leaves of the tower.
    int sale = TowerShop::SellMoneyRefund(*tower);
    int rock = 0;
    for (const UpgradeData* u : tower->historyUpgradeList)
        if (u) rock += TowerShop::UpgradeRockPrice(*u);
    bool sold = TowerShop::Sell(*tower) == ShopRefusal::None;
    // Adds only the difference: a cost of 100 with a sale share of 70 gains 30 here. A refused
    // sale adds nothing.
    if (sold && paid > sale) level->GainMoney(paid - sale);
    if (sold && rock > 0) level->GainRock(rock);
    Close();
    return sold;
}

void BuildUndoController::Close() {
    tower_.Clear();
    remaining_ = 0;
    SetActive(body.get(*this), false);
}

void BuildUndoController::OnDisableUIEvent(bool) {
    Close();
}

void BuildUndoController::OnLevelUnloadEvent() {
    Close();
}

} // namespace hs::game
