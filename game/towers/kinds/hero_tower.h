// The hero: locks the healthiest enemy it can see and strikes it with combos that grow while it keeps the
// same target (up to 10 hits). Its level-4 branches make the combo grow twice as fast, or add the combo
// length to every hit.
#pragma once

#include "game/towers/tower.h"

namespace hs::game {

class HeroTower final : public Tower {
  public:
    const char* typeName() const override { return "HeroTower"; }

    // Extra hits earned by attacking the same target again.
    int32_t comboBounsCount = 0;
    // The first branch's level-4 upgrade: the combo grows by 2 per attack instead of 1.
    bool doubleEncrease = false;
    // The second branch's level-4 upgrade: each hit adds the combo length to its power.
    bool atkEncrease = false;

    // Never shorter than the running combo.
    float AttackTime() const override;
    // The healthiest visible enemy in range (ties go to the earlier one); the combo starts again.
    void SearchTarget() override;
    // ComboCount + comboBounsCount hits on the locked target, ComboTime apart.
    Routine Attack() override;
    void OnUpgrade(int newLevel, TowerRepackType repack) override;
    void OnDegrade(int oldLevel, TowerRepackType repack) override;

    // The most hits one attack may hold.
    static constexpr int kMostHits = 10;

  protected:
    void update() override;

  private:
    LayerMask mask_;
    bool maskResolved_ = false;
};

} // namespace hs::game
