// Tower constants: binding, lookups and load checks.
#include "game/towers/tower_const_config.h"

#include <set>

#include "game/core/const_manager.h"

namespace hs::game {

namespace {
// What a tower uses while no constants are loaded: the values of a new asset.
const TowerConstConfig kDefaultConstants{};
} // namespace

// Stores an easing as its name. The string starts as the current name, so the same call can write
// it out, and on reading a missing field leaves the ease unchanged.
void reflectEase(Reflector& r, const char* name, Ease& ease) {
    std::string s(easeName(ease));
    r.field(name, s);
    if (!r.reading() || !r.has(name)) return;
    if (auto e = easeFromName(s)) {
        ease = *e;
        return;
    }
    // An unknown name is reported at the field's own path, and the previous ease stays in force.
    r.error(r.pointer() + "/" + name,
            "unknown ease \"" + s + "\" (expected a name such as Linear, OutCubic, InOutBack)");
}

void NormalElementConfig::reflect(Reflector& r) {
    r.field("visual", visual);
    // The limits span the eleven types that Tower::GetNormalElementValue handles, so a new type
    // numbered past 10 needs a larger maximum. The field is required because an entry without it
    // would pass for the default type.
    r.field("normalElementType", normalElementType, {.min = 0, .max = 10, .required = true});
    r.field("nameKey", nameKey);
    r.field("describeKey", describeKey);
    r.picture("icon", icon);
    r.field("spriteColor", spriteColor);
    r.field("defaultValue", defaultValue);
    r.field("reduceIsGood", reduceIsGood);
}

void SpecialElementConfig::reflect(Reflector& r) {
    r.field("visual", visual);
    r.field("specialElementType", specialElementType, {.min = 0, .max = 9, .required = true});
    r.field("nameKey", nameKey);
    r.field("describeKey", describeKey);
    r.picture("icon", icon);
    r.field("spriteColor", spriteColor);
    r.field("defaultValue", defaultValue);
    r.field("reduceIsGood", reduceIsGood);
    r.field("displayValueInUpgradeButton", displayValueInUpgradeButton);
    r.field("displayRateInUpgradeButton", displayRateInUpgradeButton);
}

// Returns the first match, or null when the type has no entry, so callers must check. The pointer
// refers into the vector and ends with any change to it.
const NormalElementConfig* TowerConstConfig::GetNormalElementConfig(NormalElementType type) const {
    for (const NormalElementConfig& c : normalElementConfigs)
        if (c.normalElementType == type) return &c;
    return nullptr;
}

const SpecialElementConfig* TowerConstConfig::GetSpecialElementConfig(SpecialElementType type) const {
    for (const SpecialElementConfig& c : specialElementConfigs)
        if (c.specialElementType == type) return &c;
    return nullptr;
}

// The level is used directly as the index. With six colours, levels 0 to 5 have their own, and
// level 6 or a negative one gets white instead of reading outside the list.
Color TowerConstConfig::LevelColor(int level) const {
    if (level < 0 || level >= static_cast<int>(TowerLevelColor.size())) return Color::white();
    return TowerLevelColor[static_cast<size_t>(level)];
}

// Falls back to the defaults when there is no manager or it has no constants set, so callers get a
// usable reference in either case.
const TowerConstConfig& TowerConstConfig::Current() {
    if (auto* m = ConstManager::Instance())
        if (m->towerConstConfig) return *m->towerConstConfig;
    return kDefaultConstants;
}

void TowerConstConfig::reflect(Reflector& r) {
    r.field("sellFundsRate", sellFundsRate, {.min = 0, .max = 1});
    r.field("TowerLevelColor", TowerLevelColor);
    r.field("TowerTechLevelColor", TowerTechLevelColor);
    r.field("TowerTechLevelColor2", TowerTechLevelColor2);
    r.field("SunTowerUpgradeFlashColor", SunTowerUpgradeFlashColor);
    r.field("normalElementConfigs", normalElementConfigs);
    r.field("specialElementConfigs", specialElementConfigs);
    r.field("scaleDelta", scaleDelta);
    r.field("scaleDuration", scaleDuration, {.min = 0});
    reflectEase(r, "scaleEase", scaleEase);
    r.field("flashDuration", flashDuration, {.min = 0});
    r.field("brightnessOffset", brightnessOffset);
    reflectEase(r, "flashEase", flashEase);
    r.field("fadeDuration", fadeDuration, {.min = 0});
    r.field("deathAlpha", deathAlpha, {.min = 0, .max = 1});
}

bool TowerConstConfig::validate(Diagnostics& diag, const std::string& file) const {
    // Diagnostics may already hold errors from elsewhere, so only the growth of the count decides:
    // 3 before and 3 after passes. Warnings do not fail the check.
    int before = diag.errorCount();
    // Element 0 is never shown (levels start at 1); upgrades take a tower to level 5 at most in practice.
    if (TowerLevelColor.size() < 2)
        diag.error(file, "/TowerLevelColor", "needs a colour for every tower level (element 1 is level 1)");
    // insert reports false in second for a value already present, which marks the duplicate. The
    // lookups above stop at the first match, so later entries have no effect.
    std::set<int> seen;
    for (size_t i = 0; i < normalElementConfigs.size(); ++i)
        if (!seen.insert(static_cast<int>(normalElementConfigs[i].normalElementType)).second)
            diag.warning(file, "/normalElementConfigs/" + std::to_string(i) + "/normalElementType",
                         "attribute listed twice; only the first entry is used");
    // Both enumerations are stored as plain integers, so without clearing, a special type would
    // clash with the normal type of the same number.
    seen.clear();
    for (size_t i = 0; i < specialElementConfigs.size(); ++i)
        if (!seen.insert(static_cast<int>(specialElementConfigs[i].specialElementType)).second)
            diag.warning(file, "/specialElementConfigs/" + std::to_string(i) + "/specialElementType",
                         "attribute listed twice; only the first entry is used");
    return diag.errorCount() == before;
}

} // namespace hs::game
