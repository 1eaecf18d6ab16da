// Title and description lines, popup colours.
#include "game/services/popup_text_manager.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/text_renderer.h"
#include "engine/tween/tween.h"
#include "game/services/opinion_manager.h"
#include "game/services/pool_manager.h"
#include "game/services/production_popup.h"
#include "game/ui/menus/fade_text.h"

namespace hs::game {

namespace {

// A line that was hidden (its panel switched off) comes back to show the text.
void QueueOn(FadeText* line, const FadeTextRequest& r) {
    if (!line) return;
    if (!line->gameObject().activeSelf()) line->gameObject().setActive(true);
    line->AddFade(r.text, r.fadeInTime, r.duration, r.fadeOutTime, r.delay);
}

} // namespace

void PopupTextManager::CreateTitleText(const std::string& text, float fadeInTime, float duration,
                                       float fadeOutTime, float delay) {
    titles_.push_back({text, fadeInTime, duration, fadeOutTime, delay});
    QueueOn(titleFadeText, titles_.back());
}

void PopupTextManager::CreateDescribeText(const std::string& text, float fadeInTime, float duration,
                                          float fadeOutTime, float delay) {
    describes_.push_back({text, fadeInTime, duration, fadeOutTime, delay});
    QueueOn(describeFadeText, describes_.back());
}

namespace {

// A number rises a little and fades quickly, so a crowd of hits stays readable.
constexpr float kNumberStartHeight = 0.35f;
constexpr float kNumberRise = 0.55f;
constexpr float kNumberRiseTime = 0.7f;
constexpr float kNumberFadeDelay = 0.3f;
constexpr float kNumberFadeTime = 0.4f;

// Places a pooled popup with its text, colour (the style's own when null) and motion; it goes back to
// the pool when it has faded. Null when the style, the pool or the style's text is missing.
GameObject* Pop(const TemplateRef& style, Vec3 pos, const std::string& text, const Color* color) {
    auto* pool = PoolManager::Instance();
    if (!pool || style.empty()) return nullptr;
    GameObject* popup = pool->GetObject(style);
    if (!popup) return nullptr;
    auto* label = popup->getComponent<TextRenderer>();
    if (!label) {
        pool->PushObject(popup);
        return nullptr;
    }
    label->setText(text);
    if (color) label->setColor(*color);
    label->setAlpha(1);
    Transform& t = popup->transform();
    killTweensOf(&t);
    killTweensOf(label);
    Vec3 start = pos + Vec3(0, kNumberStartHeight, 0);
    start.z = pos.z;
    t.setPosition(start);
    tweenPosition(t, start + Vec3(0, kNumberRise, 0), kNumberRiseTime).setEase(Ease::OutCubic);
    tweenAlpha(
        label, [label] { return label->alpha(); }, [label](float a) { label->setAlpha(a); }, 0,
        kNumberFadeTime)
        .setDelay(kNumberFadeDelay)
        .onComplete([popup, pool] {
            if (popup->activeSelf()) pool->PushObject(popup);
        });
    return popup;
}

} // namespace

bool PopupTextManager::ShowNumber(const TemplateRef& style, Vec3 pos, int value, const Color* color) {
    if (!OpinionManager::CurrentUseDamageNumber()) return false;
    if (!Pop(style, pos, std::to_string(value), color)) return false;
    ++shownDamageNumbers_;
    return true;
}

// Neon texts have no popup style yet: they show nothing.
void PopupTextManager::CreateNeonNumber(Vec3, Transform*, const std::string&, int) {}
void PopupTextManager::CreateEnemyDamagePopup(Vec3 pos, int damage) {
    Color c = GetColor(enemyDamageColorList, damage);
    ShowNumber(enemyDamagePopup, pos, damage, &c);
}
void PopupTextManager::CreateTowerDamagePopup(Vec3 pos, int damage) {
    ShowNumber(towerDamagePopup, pos, damage, nullptr);
}
void PopupTextManager::CreateTowerHealPopup(Vec3 pos, int damage) {
    ShowNumber(towerHealPopup, pos, damage, nullptr);
}
void PopupTextManager::CreateTowerChargePopup(Vec3 pos, int damage) {
    ShowNumber(towerChargePopup, pos, damage, nullptr);
}
void PopupTextManager::CreateMoneyProducePopup(Vec3 pos, int value) {
    ShowProductionPopup(moneyProducePopup, pos, value);
}
void PopupTextManager::CreateRockProducePopup(Vec3 pos, int value) {
    ShowProductionPopup(rockProducePopup, pos, value);
}

Color PopupTextManager::GetColor(const std::vector<ValueColorList>& valueColorList, int value) {
    if (valueColorList.empty()) return Color::white();
    for (size_t i = valueColorList.size(); i-- > 0;)
        if (valueColorList[i].minValue <= value) return valueColorList[i].valueColor;
    return valueColorList.front().valueColor;
}

int PopupTextManager::NeonColorIndex(int neonLevel) const {
    if (neonColors.empty()) return 0;
    return std::clamp(neonLevel - 1, 0, static_cast<int>(neonColors.size()) - 1);
}

} // namespace hs::game
