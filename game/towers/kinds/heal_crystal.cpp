// Heal crystal: the search for damaged towers, the heal and the self-regeneration.
#include "game/towers/kinds/heal_crystal.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace hs::game {

namespace {
// Picks the damaged tower with the lowest health share among those the crystal search reaches,
// then heals it in the attack. The locked target links the two steps: the search clears and sets
// it, and the heal checks it again before use. Both steps take the crystal and its search as
// arguments, so they need nothing from the class below. Self-regeneration runs on its own timer in
// the frame update.
float HealthShare(const Tower& t) {
    return t.MaxHealth() > 0 ? static_cast<float>(t.health) / static_cast<float>(t.MaxHealth()) : 1.0f;
}
} // namespace

void HealCrystalSearch(Tower& crystal, CrystalSearch& search) {
    crystal.SetLockTarget(nullptr);
    CrystalSearch::Rules rules;
    rules.accept = [](Collider2D& c) -> GameObject* {
        Tower* t = CrystalSearch::TowerOf(c);
        // A tower whose maximum health is 0 counts as full (share 1), so it is refused here like
        // an undamaged one.
        if (!t || t->IsDeath() || !t->Data().canBeHeal || !(HealthShare(*t) < 1)) return nullptr;
        return &t->gameObject();
    };
    rules.stops = [](GameObject&) { return true; };
    rules.stop = CrystalSearch::Stop::AfterScan;
    search.Run(crystal, rules);

    int pick = -1;
    float best = 0;
    for (int i = 0; i < static_cast<int>(search.dfsTargets.size()); ++i) {
        float share = HealthShare(*search.dfsTargets[static_cast<size_t>(i)]->getComponent<Tower>());
        // The test for a negative pick lets the first candidate in, since no share would be below
        // the starting best of 0. Shares 0.8, 0.4, 0.4 give pick 1.
        if (pick < 0 || share < best) {
            pick = i;
            best = share;
        }
    }
    if (pick < 0) return;
    crystal.SetLockTarget(search.dfsTargets[static_cast<size_t>(pick)]);
    if (!crystal.TargetExsit(crystal.lockTarget)) return;
    if (const TemplateRef* beam = CrystalSearch::BeamTemplate(false)) search.DFSVFX(crystal, pick, *beam);
    crystal.SetTowerActiveState(TowerActiveState::Attack);
}

bool HealLockedTower(Tower& crystal, const CrystalSearch& search) {
    if (!crystal.TargetExsit(crystal.lockTarget)) return false;
    auto* target = crystal.lockTarget->getComponent<Tower>();
    if (!target) return false;
    target->GainHp(static_cast<int>(crystal.GetSpecialElementValue(SpecialElementType::HealPower)),
                   TowerDamageType::Heal, nullptr);
    search.PlayHit(target->transform().position());
    return true;
}

void HealCrystal::reflect(Reflector& r) {
    Tower::reflect(r);
    search.reflect(r);
}

void HealCrystal::update() {
    timeCount -= world().time().deltaTime();
    if (timeCount <= 0) {
        // Adding 1 instead of resetting keeps the overshoot: from -0.02 the next wait is 0.98
        // seconds.
        timeCount += 1;
        int h = static_cast<int>(GetSpecialElementValue(SpecialElementType::HealthRecover));
        // A recovery value between 0 and 1 is cut to 0 and makes no call.
        if (h != 0) GainHp(h, TowerDamageType::SelfDamage, nullptr);
    }
    FrameStep();
}

void HealCrystal::SearchTarget() {
    HealCrystalSearch(*this, search);
}

Routine HealCrystal::Attack() {
    HealLockedTower(*this, search);
    AttackAnime();
    co_await nextFrame();
}

} // namespace hs::game
