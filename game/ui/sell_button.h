// Sells the tower shown in the tower panel: the whole price back during the level's first preparation,
// the constants' share of it afterwards (rounded up to tens), and all the rock.
#pragma once

#include "game/ui/tower_action_button.h"

namespace hs::game {

class SellButton final : public TowerActionButton {
  public:
    const char* typeName() const override { return "SellButton"; }
    int MoneyRefund(const Tower& tower) const override;
    int RockRefund(const Tower& tower) const override;

  protected:
    bool CanAct(const Tower& tower) const override;
    bool Offered(const Tower& tower) const override;
    std::string RefusalTerm(const Tower& tower) const override;
    void Act(Tower& tower) override;
};

} // namespace hs::game
