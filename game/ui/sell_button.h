// Sells the tower shown in the tower panel: the whole price back during the level's first preparation,
// the constants' share of it afterwards (rounded up to tens), and all the rock. A tower that cost more than
// `holdAbove` sells only on a press held for `holdSeconds` (a ring fills meanwhile), so that a mis-tap does
// not throw it away; a tap on it says so.
#pragma once

#include "engine/core/reflect.h"
#include "game/ui/tower_action_button.h"

namespace hs::game {

class SellButton final : public TowerActionButton, public IPointerDownHandler, public IPointerUpHandler {
  public:
    const char* typeName() const override { return "SellButton"; }
    void reflect(Reflector& r) override;
    int MoneyRefund(const Tower& tower) const override;
    int RockRefund(const Tower& tower) const override;

    // Money the tower cost (its build and upgrades) above which a hold is needed; 0: never.
    int holdAbove = 0;
    float holdSeconds = 0.8f;
    // Filled as the press is held; hidden otherwise.
    UiRef<UiImage> holdRing;

    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    // The share of the hold done, 0 when none runs.
    float HoldProgress() const { return holding_ ? progress_ : 0; }

  protected:
    void awake() override;
    void update() override;
    bool HoldsToAct(const Tower& tower) const override;
    void ShowHoldHint() override;
    bool CanAct(const Tower& tower) const override;
    bool Offered(const Tower& tower) const override;
    std::string RefusalTerm(const Tower& tower) const override;
    void Act(Tower& tower) override;

  private:
    void StopHold();

    bool holding_ = false;
    double holdStart_ = 0; // real time
    float progress_ = 0;
};

} // namespace hs::game
