// Title and description lines, popup colours.
#include "game/services/popup_text_manager.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "game/services/opinion_manager.h"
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

// The popup styles are drawn by the renderer's popup widgets; until they are in, these show nothing.
// The player's damage-number setting is asked first, so that a popup drawn here later obeys it.
void PopupTextManager::CreateNeonNumber(Vec3, Transform*, const std::string&, int) {}
void PopupTextManager::CreateEnemyDamagePopup(Vec3, int) {
    if (!OpinionManager::CurrentUseDamageNumber()) return;
}
void PopupTextManager::CreateTowerDamagePopup(Vec3, int) {
    if (!OpinionManager::CurrentUseDamageNumber()) return;
}
void PopupTextManager::CreateTowerHealPopup(Vec3, int) {
    if (!OpinionManager::CurrentUseDamageNumber()) return;
}
void PopupTextManager::CreateTowerChargePopup(Vec3, int) {
    if (!OpinionManager::CurrentUseDamageNumber()) return;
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
