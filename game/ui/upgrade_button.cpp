// Upgrade buttons.
#include "game/ui/upgrade_button.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/core/const_manager.h"
#include "game/core/cursor_event_hander.h"
#include "game/core/money_text.h"
#include "game/level/level_data_manager.h"
#include "game/towers/sun_tower.h"
#include "game/towers/tower.h"
#include "game/towers/tower_shop.h"
#include "game/towers/upgrade_data.h"
#include "game/ui/menus/flash_image.h"
#include "game/ui/menus/move_panel.h"
#include "game/ui/ui_util.h"

namespace hs::game {

void UpgradeButton::reflect(Reflector& r) {
    ReflectRef(r, "iconImage", iconImage);
    ReflectRef(r, "costText", costText);
    ReflectRef(r, "nameText", nameText);
    ReflectRef(r, "describeLabel", describeLabel);
    ReflectRef(r, "shortCutText", shortCutText);
    ReflectRef(r, "describePanel", describePanel);
    ReflectRef(r, "selectLineImage", selectLineImage);
    r.field("selectLine1", selectLine1);
    r.field("selectLine2", selectLine2);
    r.field("rockTextSize", rockTextSize, {.min = 1, .max = 200});
    ReflectRef(r, "movePanel", movePanel);
}

void UpgradeButton::awake() {
    button = gameObject().getComponent<Button>();
    if (button) button->onClick.add([this] { OnButtonClicked(); });
}

void UpgradeButton::onEnable() {
    HideFoldOut();
}
void UpgradeButton::onDisable() {
    HideFoldOut();
}

void UpgradeButton::HideFoldOut() {
    if (Transform* fold = describePanel.get(*this)) fold->gameObject().setActive(false);
}

std::string UpgradeButton::PriceText(int money, int rock, int size) {
    return MoneyToText(money) + "<size=" + std::to_string(size) + ">+" + std::to_string(rock) + "C</size>";
}

int UpgradeButton::MoneyPrice() const {
    Tower* t = tower.Get();
    return t && upgradeData ? TowerShop::UpgradeMoneyPrice(*t, *upgradeData) : 0;
}

int UpgradeButton::RockPrice() const {
    return upgradeData ? TowerShop::UpgradeRockPrice(*upgradeData) : 0;
}

void UpgradeButton::Init(const UpgradeData& data, Tower* target, const std::string& shortcut, bool flash) {
    upgradeData = &data;
    tower.Set(target);
    if (!button) button = gameObject().getComponent<Button>();
    SetIcon(iconImage.get(*this), data.iconImage);
    if (Text* cost = costText.get(*this)) cost->setText(PriceText(MoneyPrice(), RockPrice(), rockTextSize));
    if (Text* name = nameText.get(*this)) name->setText(data.CreateNameString());
    if (Text* describe = describeLabel.get(*this); describe && target)
        describe->setText(data.CreateDescribeString(*target, shortcut));
    if (Text* label = shortCutText.get(*this)) {
        label->setText(shortcut);
        label->gameObject().setActive(false);
    }
    shortcutKey = shortcut;
    if (UiImage* frame = selectLineImage.get(*this)) frame->gameObject().setActive(false);
    auto* level = LevelDataManager::Instance();
    CheckConditions(level ? level->Money() : 0, level ? level->Rock() : 0, level ? level->TechLevel() : 1,
                    flash);
}

void UpgradeButton::CheckConditions(int money, int rock, int, bool flash) {
    Tower* t = tower.Get();
    auto* level = LevelDataManager::Instance();
    // The sun tower's level is the tech level; every other tower waits for it (the level's value counts).
    int techLevel = level ? level->TechLevel() : 1;
    bool available = t && upgradeData && money >= MoneyPrice() && rock >= RockPrice() &&
                     (t->gameObject().getComponent<SunTower>() || t->level < techLevel);
    bool was = button && button->interactable();
    if (available && !was && flash)
        if (auto* f = gameObject().getComponent<FlashImage>()) f->Flash();
    if (button) button->setInteractable(available);
    ConstManager defaults;
    auto* c = ConstManager::Instance();
    if (Text* cost = costText.get(*this))
        cost->setColor(available ? (c ? c->UIGreen : defaults.UIGreen) : (c ? c->UIRed : defaults.UIRed));
}

bool UpgradeButton::Available() const {
    return button && button->interactable() && tower;
}

void UpgradeButton::OnButtonClicked() {
    Tower* t = tower.Get();
    if (!t || !upgradeData) return;
    if (UiImage* frame = selectLineImage.get(*this)) {
        frame->gameObject().setActive(true);
        frame->outlineColor = selectLine2;
    }
    int money = MoneyPrice();
    int rock = RockPrice();
    const UpgradeData& data = *upgradeData;
    if (auto* level = LevelDataManager::Instance()) {
        level->GainMoney(-money);
        level->GainRock(-rock);
    }
    t->TowerUpgrade(data, true);
    CursorEventHander::CallClickUpgradeButtonEvent();
}

void UpgradeButton::OnKeyPressedEvent(const std::string& name) {
    if (!shortcutKey.empty() && name == shortcutKey && Available()) OnButtonClicked();
}

void UpgradeButton::onPointerEnter(const PointerEvent&) {
    if (UiImage* frame = selectLineImage.get(*this)) {
        frame->gameObject().setActive(true);
        frame->outlineColor = selectLine1;
    }
    if (Transform* fold = describePanel.get(*this)) fold->gameObject().setActive(true);
    if (MovePanel* mover = movePanel.get(*this)) mover->MoveIn(-1, -1);
}

void UpgradeButton::onPointerExit(const PointerEvent&) {
    if (UiImage* frame = selectLineImage.get(*this)) frame->gameObject().setActive(false);
    MovePanel* mover = movePanel.get(*this);
    if (mover && mover->gameObject().activeInHierarchy()) mover->MoveOut(-1, -1);
}

} // namespace hs::game
