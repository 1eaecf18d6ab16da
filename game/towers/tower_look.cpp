// Health bar and level pips of a tower.
#include "game/towers/tower_look.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "game/towers/tower.h"
#include "game/towers/tower_const_config.h"

namespace hs::game {

// Draws a tower's health bar and level pips as child sprites, reading the tower each frame instead
// of listening for events. awake finds the Tower on the same object, builds the two bar sprites
// and refreshes once; lateUpdate repeats both refreshes. Each refresh compares the tower with what
// was last shown and returns early when nothing has changed. Without a Tower both do nothing.
void TowerLook::reflect(Reflector& r) {
    r.field("barWidth", barWidth, {.min = 0});
    r.field("barHeight", barHeight, {.min = 0});
    r.field("barOffset", barOffset);
    r.field("pipOffset", pipOffset);
    r.field("pipSize", pipSize, {.min = 0});
    r.field("pipSpacing", pipSpacing, {.min = 0});
    r.field("barBackColor", barBackColor);
    r.field("barHighColor", barHighColor);
    r.field("barMidColor", barMidColor);
    r.field("barLowColor", barLowColor);
    r.field("sortingLayer", sortingLayer);
    r.field("orderInLayer", orderInLayer);
}

SpriteRenderer* TowerLook::MakeSprite(const char* name, int order) {
    GameObject& object = world().createObject(name, &transform());
    auto& sprite = object.addComponent<SpriteRenderer>();
    sprite.setSortingLayer(sortingLayer);
    // The callers pass 0 for the bar's back, 1 for its fill and 2 for pips, which stacks them in
    // that order.
    sprite.setOrderInLayer(orderInLayer + order);
    return &sprite;
}

void TowerLook::awake() {
    tower_ = gameObject().getComponent<Tower>();
    barBack_ = MakeSprite("HealthBarBack", 0);
    barBack_->setShape(ShapeKind::Square);
    // The extra 0.04 leaves a rim of 0.02 on each side of a full fill.
    barBack_->setSize({barWidth + 0.04f, barHeight + 0.04f});
    barBack_->setColor(barBackColor);
    barBack_->transform().setLocalPosition({0, barOffset, 0});
    barFill_ = MakeSprite("HealthBarFill", 1);
    barFill_->setShape(ShapeKind::Square);
    barFill_->setGlow(0.05f, 0.6f);
    RefreshBar();
    RefreshPips();
}

void TowerLook::lateUpdate() {
    RefreshBar();
    RefreshPips();
}

bool TowerLook::BarVisible() const {
    return barBack_ && barBack_->gameObject().activeSelf();
}

void TowerLook::RefreshBar() {
    if (!tower_ || !barFill_) return;
    int max = tower_->MaxHealth();
    // A maximum of 0 gives an empty bar instead of a division by zero.
    float fraction = max > 0 ? clamp01(static_cast<float>(tower_->health) / static_cast<float>(max)) : 0;
    bool dead = tower_->GetTowerActiveState() == TowerActiveState::Death;
    if (fraction == shownFraction_ && dead == shownDead_) return;
    shownFraction_ = fraction;
    shownDead_ = dead;
    // A tower at full health shows no bar, and neither does a dead one.
    bool visible = !dead && fraction < 1;
    barBack_->gameObject().setActive(visible);
    barFill_->gameObject().setActive(visible);
    if (!visible) return;
    // Left-aligned: the fill shrinks towards the bar's left end.
    float width = barWidth * fraction;
    barFill_->setSize({width, barHeight});
    // With a width of 1 and half health, the fill is 0.5 wide and centred at -0.25, so it spans
    // -0.5 to 0.
    barFill_->transform().setLocalPosition({-barWidth * 0.5f + width * 0.5f, barOffset, 0});
    // A limit belongs to the better colour: 0.6 is still high, 0.59 is mid.
    barFill_->setColor(fraction >= 0.6f ? barHighColor : fraction >= 0.3f ? barMidColor : barLowColor);
}

void TowerLook::RefreshPips() {
    if (!tower_) return;
    Color color = tower_->LevelColor();
    bool dead = tower_->GetTowerActiveState() == TowerActiveState::Death;
    if (tower_->level == shownLevel_ && color == shownLevelColor_ && dead == pipsDead_) return;
    shownLevel_ = tower_->level;
    // The colour is stored before its alpha is changed for death. Storing the faded one would make
    // the comparison above fail each frame and redraw the pips every time.
    shownLevelColor_ = color;
    pipsDead_ = dead;
    // A dead tower's pips fade with it.
    if (dead) color.a = TowerConstConfig::Current().deathAlpha;
    int count = shownLevel_ < 0 ? 0 : shownLevel_;
    // Only the difference is destroyed or created: from level 2 to 3 one pip is added, and then
    // the whole row is placed and coloured again.
    while (static_cast<int>(pips_.size()) > count) {
        world().destroy(pips_.back()->gameObject());
        pips_.pop_back();
    }
    while (static_cast<int>(pips_.size()) < count) {
        SpriteRenderer* pip = MakeSprite("LevelPip", 2);
        pip->setShape(ShapeKind::Diamond);
        pip->setSize({pipSize, pipSize});
        pip->setGlow(0.06f, 0.8f);
        pips_.push_back(pip);
    }
    // Centres the row: three pips with a spacing of 0.2 sit at -0.2, 0 and 0.2.
    float start = -pipSpacing * static_cast<float>(count - 1) * 0.5f;
    for (int i = 0; i < count; ++i) {
        pips_[static_cast<size_t>(i)]->transform().setLocalPosition(
            {start + pipSpacing * static_cast<float>(i), pipOffset, 0});
        pips_[static_cast<size_t>(i)]->setColor(color);
    }
}

} // namespace hs::game
