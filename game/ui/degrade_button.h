// Takes the last upgrade off the tower shown in the tower panel and pays back its share of that upgrade's
// price: the sell rate of its money price (rounded up to tens) and its rock price.
#pragma once

#include "game/ui/tower_action_button.h"

namespace hs::game {

class DegradeButton final : public TowerActionButton {
  public:
    const char* typeName() const override { return "DegradeButton"; }
    int MoneyRefund(const Tower& tower) const override;
    int RockRefund(const Tower& tower) const override;

  protected:
    bool CanAct(const Tower& tower) const override;
    bool Offered(const Tower& tower) const override;
    std::string RefusalTerm(const Tower& tower) const override;
    void Act(Tower& tower) override;
};

} // namespace hs::game
