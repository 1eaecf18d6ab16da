// Floating texts: the two screen lines for titles and descriptions, neon texts and popup numbers.
// Texts go straight to the two fading lines; the manager also keeps what it was asked to show, in order.
// Damage, heal and charge numbers are small pooled popups that rise and fade, shown only while the
// player's damage-number setting is on.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "game/core/singleton.h"

namespace hs {
class Transform;
}

namespace hs::game {

class FadeText;

struct ValueColorList {
    int minValue = 0;
    Color valueColor;

    void reflect(Reflector& r) {
        r.field("minValue", minValue);
        r.field("valueColor", valueColor);
    }
};

// One text queued on a screen line, with its timings in seconds.
struct FadeTextRequest {
    std::string text;
    float fadeInTime = 0, duration = 0, fadeOutTime = 0, delay = 0;
};

class PopupTextManager final : public Singleton<PopupTextManager> {
  public:
    const char* typeName() const override { return "PopupTextManager"; }

    FadeText* titleFadeText = nullptr;
    FadeText* describeFadeText = nullptr;
    std::vector<Color> neonColors{
        {0.3f, 0.9f, 1, 1}, {0.4f, 1, 0.5f, 1}, {1, 0.9f, 0.3f, 1}, {1, 0.5f, 0.2f, 1}, {1, 0.3f, 0.8f, 1}};
    std::vector<ValueColorList> enemyDamageColorList{
        {0, {1, 1, 1, 1}}, {100, {1, 0.85f, 0.3f, 1}}, {1000, {1, 0.35f, 0.3f, 1}}};
    // Popup styles (templates with a TextRenderer): damage, heal and charge numbers, produced money and
    // rock.
    TemplateRef enemyDamagePopup;
    TemplateRef towerDamagePopup;
    TemplateRef towerHealPopup;
    TemplateRef towerChargePopup;
    TemplateRef moneyProducePopup;
    TemplateRef rockProducePopup;

    void CreateTitleText(const std::string& text, float fadeInTime, float duration, float fadeOutTime,
                         float delay);
    void CreateDescribeText(const std::string& text, float fadeInTime, float duration, float fadeOutTime,
                            float delay);
    void CreateNeonNumber(Vec3 pos, Transform* parent, const std::string& neonText, int neonLevel);
    void CreateEnemyDamagePopup(Vec3 pos, int damage);
    void CreateTowerDamagePopup(Vec3 pos, int damage);
    void CreateTowerHealPopup(Vec3 pos, int damage);
    void CreateTowerChargePopup(Vec3 pos, int damage);
    void CreateMoneyProducePopup(Vec3 pos, int value);
    void CreateRockProducePopup(Vec3 pos, int value);

    // From the last entry backwards, the colour of the first entry whose minValue <= value; the first
    // entry's colour when none qualifies (white for an empty list).
    static Color GetColor(const std::vector<ValueColorList>& valueColorList, int value);
    // Index into neonColors for a neon level: level - 1 clamped to the list.
    int NeonColorIndex(int neonLevel) const;

    const std::vector<FadeTextRequest>& TitleTexts() const { return titles_; }
    const std::vector<FadeTextRequest>& DescribeTexts() const { return describes_; }
    // Damage, heal and charge numbers put on screen since the manager was made.
    int ShownDamageNumbers() const { return shownDamageNumbers_; }

    void reflect(Reflector& r) override {
        r.field("neonColors", neonColors);
        r.field("enemyDamagePopup", enemyDamagePopup);
        r.field("enemyDamageColorList", enemyDamageColorList);
        r.field("towerDamagePopup", towerDamagePopup);
        r.field("towerHealPopup", towerHealPopup);
        r.field("towerChargePopup", towerChargePopup);
        r.field("moneyProducePopup", moneyProducePopup);
        r.field("rockProducePopup", rockProducePopup);
    }

  private:
    // A number popup of a style; false when none could be shown.
    bool ShowNumber(const TemplateRef& style, Vec3 pos, int value, const Color* color);

    std::vector<FadeTextRequest> titles_;
    int shownDamageNumbers_ = 0;
    std::vector<FadeTextRequest> describes_;
};

} // namespace hs::game
