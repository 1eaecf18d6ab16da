// The game-wide tower constants: sell refund rate, level and tech colours, the tween constants of tower
// animations and how every tower attribute ("element") is shown.
#pragma once

#include <string>
#include <vector>

#include "engine/core/diagnostics.h"
#include "engine/core/math.h"
#include "engine/core/reflect.h"
#include "engine/tween/ease.h"
#include "game/core/game_types.h"

namespace hs::game {

// Display of a common attribute in the tower panel and in upgrade texts.
struct NormalElementConfig {
    bool visual = true;
    NormalElementType normalElementType = NormalElementType::MaxHealth;
    std::string nameKey;
    std::string describeKey;
    std::string icon; // a shape name or an image path
    Color spriteColor = Color::white();
    // While the tower's value equals this, the attribute is not listed.
    float defaultValue = 0;
    // A lower value is an improvement (attack time, spread angle).
    bool reduceIsGood = false;

    void reflect(Reflector& r);
};

struct SpecialElementConfig {
    bool visual = true;
    SpecialElementType specialElementType = SpecialElementType::HealthRecover;
    std::string nameKey;
    std::string describeKey;
    std::string icon;
    Color spriteColor = Color::white();
    float defaultValue = 0;
    bool reduceIsGood = false;
    // Upgrade descriptions show this attribute's numbers (else only a direction mark) ...
    bool displayValueInUpgradeButton = true;
    // ... and the change as a percentage of the tower's current value.
    bool displayRateInUpgradeButton = false;

    void reflect(Reflector& r);
};

struct TowerConstConfig {
    float sellFundsRate = 0;
    // Indexed by the tower's level itself (level 1 uses element 1).
    std::vector<Color> TowerLevelColor;
    std::vector<Color> TowerTechLevelColor;
    std::vector<Color> TowerTechLevelColor2;
    std::vector<Color> SunTowerUpgradeFlashColor;
    std::vector<NormalElementConfig> normalElementConfigs;
    std::vector<SpecialElementConfig> specialElementConfigs;
    Vec3 scaleDelta{-0.075f, -0.075f, 0};
    float scaleDuration = 0.1f;
    Ease scaleEase = Ease::Linear;
    float flashDuration = 0.075f;
    float brightnessOffset = 0.4f;
    Ease flashEase = Ease::OutCubic;
    float fadeDuration = 0.2f;
    float deathAlpha = 0.25f;

    // The first configuration of that type, or null.
    const NormalElementConfig* GetNormalElementConfig(NormalElementType type) const;
    const SpecialElementConfig* GetSpecialElementConfig(SpecialElementType type) const;
    // TowerLevelColor[level], or white for a level the list does not reach.
    Color LevelColor(int level) const;

    // The registered ConstManager's constants, or the defaults of a new asset when none is loaded (tests,
    // tools that run without content).
    static const TowerConstConfig& Current();

    void reflect(Reflector& r);
    // A refund rate in [0, 1]; colour lists long enough for the levels; each attribute listed once.
    bool validate(Diagnostics& diag, const std::string& file) const;
};

// Binds an ease by its name ("OutCubic") or by its integer value.
void reflectEase(Reflector& r, const char* name, Ease& ease);

} // namespace hs::game
