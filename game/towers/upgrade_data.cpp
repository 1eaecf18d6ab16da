// Upgrade option texts and load checks.
#include "game/towers/upgrade_data.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/core/world.h"
#include "engine/i18n/localization.h"
#include "game/core/const_manager.h"
#include "game/towers/tower.h"
#include "game/towers/tower_const_config.h"

namespace hs::game {

namespace {

// Turns an upgrade option into coloured rich text, and reflects and checks the option data.
// Describe goes through the attribute changes, the special values and the extra note in that
// order. Each non-zero change passes through a function that works out its direction and whether
// it is good or bad, and Line then formats it. Given a tower, some lines add a percentage of its
// current value; without one the text has amounts or marks only. Validation looks at each option
// by itself and then at the list as a whole path.
struct TextColors {
    Color red, green, yellow;
};

// Asked for again on each use rather than cached, so text follows the manager's current colours.
TextColors Colors() {
    if (auto* m = ConstManager::Instance()) return {m->UIDarkRed, m->UIDarkGreen, m->UIDarkYellow};
    // The defaults of a new ConstManager.
    return {{0.75f, 0.15f, 0.2f, 1}, {0.15f, 0.7f, 0.3f, 1}, {0.85f, 0.7f, 0.15f, 1}};
}

// Only opens the tag; the caller has to append the closing one.
std::string ColorTag(Color c) {
    return "<color=#" + ColorToHexRGBA(c) + ">";
}

// Amount and optional rate of one line, shared by both kinds of line.
std::string Line(const std::string& name, float c, float baseValue, bool displayValue, bool bad,
                 const std::string& mark, bool useRate) {
    // Here c is the signed change of the attribute itself, bad picks red over green, and mark
    // stands in for the amount when the number is not to be shown.
    TextColors colors = Colors();
    std::string out = ColorTag(bad ? colors.red : colors.green) + name + " ";
    out += displayValue ? NumberText(c) : mark;
    // A base of 0 has no meaningful percentage and would divide by zero, so the rate is left out.
    if (useRate && baseValue != 0) {
        // The size comes from the absolute value and the sign is added separately: c = -0.5 on a
        // base of 2 gives (-25%). Fractions are cut off, so 1 on a base of 3 shows 33.
        auto percent = static_cast<long long>(std::trunc(std::fabs(c) / baseValue * 100.0f));
        out += std::string(" (") + (c > 0 ? "+" : "-") + std::to_string(percent) + "%)";
    }
    return out + "</color>\n";
}

} // namespace

std::string ColorToHexRGBA(Color color) {
    // Clamping keeps each channel within two hex digits, so eight digits and the terminator fill
    // the nine-byte buffer exactly. For example 0.75 x 255 = 191.25 becomes BF.
    auto byte = [](float v) { return static_cast<unsigned>(std::lround(clamp01(v) * 255.0f)); };
    char buf[9];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", byte(color.r), byte(color.g), byte(color.b),
                  byte(color.a));
    return buf;
}

std::string NumberText(float value) {
    char buf[32];
    // Writes the shortest text that reads back as the same float, so 0.1f gives 0.1 whatever the
    // locale. It adds no terminator, which is why the string is built from the end pointer.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    std::string s = ec == std::errc() ? std::string(buf, end) : std::to_string(value);
    // Negative numbers bring their own sign and zero gets none: +5, -0.5, 0.
    return value > 0 ? "+" + s : s;
}

std::string LocalizedTerm(const std::string& term) {
    World* w = World::current();
    auto* loc = w ? w->getSystem<Localization>() : nullptr;
    // Without a world or a localization system the key itself is shown.
    return loc ? loc->text(term) : term;
}

std::string UpgradeData::CreateNameString() const {
    return LocalizedTerm(upgradeNameKey);
}

std::string UpgradeData::CreateNormalElementDescribe(const std::string& ElementName, float value,
                                                     float baseValue, bool displayValue, bool reduceIsGood,
                                                     bool decrease, bool useRate) {
    // Decrease fields store how much is taken away, so the sign is turned: an attack time decrease
    // of 0.2 becomes c = -0.2. With reduceIsGood set that is good, so the line is green and its
    // mark is "--". A stored -0.2 lengthens the time and gives red and "++".
    float c = decrease ? -value : value;
    bool bad = reduceIsGood ? c > 0 : c <= 0;
    bool good = (reduceIsGood ? -c : c) > 0;
    // A decrease field names the change of the attribute the other way round.
    const char* mark = decrease ? (good ? "--" : "++") : (good ? "++" : "--");
    return Line(LocalizedTerm("TowerElement_NormalElement_" + ElementName + "Name"), c, baseValue,
                displayValue, bad, mark, useRate);
}

std::string UpgradeData::CreateSpecialElementDescribe(const std::string& ElementNameKey, float value,
                                                      float baseValue, bool displayValue, bool reduceIsGood,
                                                      bool useRate) {
    float c = value;
    // Colour and mark are independent here: a value of 3 with reduceIsGood set is red, yet still
    // marked "++" because the mark follows the sign alone.
    bool bad = reduceIsGood ? c > 0 : c <= 0;
    return Line(LocalizedTerm(ElementNameKey), c, baseValue, displayValue, bad, c > 0 ? "++" : "--", useRate);
}

std::string UpgradeData::CreateDescribeString(const Tower& tower, const std::string& /*hotKey*/) const {
    return Describe(&tower);
}

std::string UpgradeData::CreateNoRateDescribeString() const {
    return Describe(nullptr);
}

std::string UpgradeData::Describe(const Tower* tower) const {
    // Without a tower this switches off percentages on all lines, whatever each line asks for.
    const bool rate = tower != nullptr;
    // Base value of a rate line: the tower's current value, or 1 for the history text.
    auto base = [&](float v) { return tower ? v : 1.0f; };
    std::string out;
    auto normal = [&](float value, const char* name, bool displayValue, bool reduceIsGood, bool decrease,
                      float baseValue, bool useRate) {
        // An attribute the option leaves alone gets no line.
        if (value == 0) return;
        out += CreateNormalElementDescribe(name, value, base(baseValue), displayValue, reduceIsGood, decrease,
                                           useRate && rate);
    };
    normal(static_cast<float>(maxHealthEncrease), "MaxHealth", true, false, false,
           tower ? static_cast<float>(tower->MaxHealth()) : 1, true);
    // Dividing by the multiplier gives the value before it, which is what the option's flat amount
    // is measured against: power 30 at rate 1.5 has a base of 20, so an increase of 5 shows 25%.
    // Attack time below works the same way.
    normal(attackPowerEncrease, "AttackPower", true, false, false,
           tower ? tower->AttackPower() / tower->AttackPowerMulRate() : 1, true);
    normal(attackTimeDecrease, "AttackTime", true, true, true,
           tower ? tower->AttackTime() / tower->AttackTimeMulRate() : 1, true);
    // From here down the attribute lines pass useRate as false, so their base values do not affect
    // the text.
    normal(attackRangeEncrease, "AttackRange", true, false, false, tower ? tower->AttackRange() : 1, false);
    normal(static_cast<float>(comboCountEncrease), "ComboCount", true, false, false,
           tower ? static_cast<float>(tower->ComboCount()) : 1, false);
    normal(comboTimeDecrease, "ComboTime", false, true, true, tower ? tower->ComboTime() : 1, false);
    normal(static_cast<float>(bulletNumberEncrease), "BulletNumber", true, false, false,
           tower ? static_cast<float>(tower->BulletNumber()) : 1, false);
    normal(static_cast<float>(bulletIntervalAngleDecrease), "BulletIntervalAngle", false, true, true,
           tower ? static_cast<float>(tower->BulletIntervalAngle()) : 1, false);
    normal(bulletSpeedEncrease, "BulletSpeed", false, false, false, tower ? tower->BulletSpeed() : 1, false);
    normal(static_cast<float>(penetrationTimesEncrease), "PenetrationTimes", true, false, false,
           tower ? static_cast<float>(tower->PenetrationTimes()) : 1, false);
    normal(static_cast<float>(bounceTimesEncrease), "BounceTimes", true, false, false,
           tower ? static_cast<float>(tower->BounceTimes()) : 1, false);

    const TowerConstConfig& constants = TowerConstConfig::Current();
    for (const TowerSpecialValue& v : towerSpecialValueEncrease) {
        if (v.value == 0) continue;
        const SpecialElementConfig* config = constants.GetSpecialElementConfig(v.type);
        // Without a config there is no name key or display rule, so the value is left out of the
        // text.
        if (!config) continue;
        // The base matters only when the config asks for a rate and there is a tower.
        float baseValue = tower ? tower->GetSpecialElementValue(v.type) : 1.0f;
        out += CreateSpecialElementDescribe(config->nameKey, v.value, baseValue,
                                            config->displayValueInUpgradeButton, config->reduceIsGood,
                                            rate && config->displayRateInUpgradeButton);
    }

    if (!upgradeExtraDescribeKey.empty())
        out += ColorTag(Colors().yellow) + LocalizedTerm(upgradeExtraDescribeKey) + "</color>";

    // Line ends each entry with a newline, so text without an extra note would end in an empty
    // row. The empty test comes first because an option without changes or note leaves nothing for
    // back() to read.
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
        out.pop_back();
    return out;
}

void UpgradeData::reflect(Reflector& r) {
    // The validation messages below spell out these same key names in their paths, so a renamed
    // key has to change in both places.
    r.field("needTowerLevel", needTowerLevel, {.min = 0});
    r.field("needRepackType", needRepackType, {.min = 0, .max = 3});
    r.field("upgradeNameKey", upgradeNameKey);
    r.field("upgradeExtraDescribeKey", upgradeExtraDescribeKey);
    r.field("iconImage", iconImage);
    r.field("upgradeCostRate", upgradeCostRate, {.min = 0});
    r.field("upgradeCostRock", upgradeCostRock, {.min = 0});
    r.field("repackType", repackType, {.min = 0, .max = 3});
    r.field("maxHealthEncrease", maxHealthEncrease);
    r.field("attackPowerEncrease", attackPowerEncrease);
    r.field("attackTimeDecrease", attackTimeDecrease);
    r.field("attackRangeEncrease", attackRangeEncrease);
    r.field("comboCountEncrease", comboCountEncrease);
    r.field("comboTimeDecrease", comboTimeDecrease);
    r.field("bulletNumberEncrease", bulletNumberEncrease);
    r.field("bulletIntervalAngleDecrease", bulletIntervalAngleDecrease);
    r.field("bulletSpeedEncrease", bulletSpeedEncrease);
    r.field("penetrationTimesEncrease", penetrationTimesEncrease);
    r.field("bounceTimesEncrease", bounceTimesEncrease);
    r.field("towerSpecialValueEncrease", towerSpecialValueEncrease);
}

bool UpgradeDatas_SO::validate(Diagnostics& diag, const std::string& file) const {
    // The collector may already hold errors from elsewhere; comparing with the count on entry
    // makes the result depend on this list alone. Warnings do not fail it.
    int before = diag.errorCount();
    for (size_t i = 0; i < upgradeList.size(); ++i) {
        const UpgradeData& u = upgradeList[i];
        std::string at = "/upgradeList/" + std::to_string(i);
        if (u.needTowerLevel < 1)
            diag.error(file, at + "/needTowerLevel", "towers start at level 1; this option is never offered");
        // Degrading the option that left level 3 is what clears a branch; a branch cannot be left by
        // upgrading.
        if (u.needRepackType != TowerRepackType::None && u.repackType != u.needRepackType)
            diag.error(file, at + "/repackType", "an option on a branch must keep the tower on that branch");
        // Only a warning: the option still works without a title.
        if (u.upgradeNameKey.empty())
            diag.warning(file, at + "/upgradeNameKey", "an option without a name shows an empty title");
    }
    // A list with options is a whole path: levels 1 and 2 before any branch, then both branches at level 3.
    // A missing step leaves every tower of the kind stuck below it.
    if (!upgradeList.empty()) {
        // Looks for at least one option that an unbranched tower of this level could take and that
        // leads to the given branch. Several such options are fine.
        auto offers = [&](int level, TowerRepackType leadsTo) {
            for (const UpgradeData& u : upgradeList)
                if (u.needTowerLevel == level && u.needRepackType == TowerRepackType::None &&
                    u.repackType == leadsTo)
                    return true;
            return false;
        };
        // These options must keep the tower unbranched, since both branches start from level 3. An
        // empty list skips the whole path check, so a kind without upgrades is valid.
        for (int level : {1, 2})
            if (!offers(level, TowerRepackType::None))
                diag.error(file, "/upgradeList",
                           "no option at level " + std::to_string(level) +
                               " before a branch (needTowerLevel " + std::to_string(level) +
                               ", needRepackType 0, repackType 0): the kind can never pass level " +
                               std::to_string(level));
        // Each branch is tested separately: a list whose level 3 options all lead to Repack1 gets
        // one error, naming the second branch.
        for (auto [branch, name] :
             {std::pair{TowerRepackType::Repack1, "first"}, std::pair{TowerRepackType::Repack2, "second"}})
            if (!offers(3, branch))
                diag.error(file, "/upgradeList",
                           std::string("no option at level 3 that takes the ") + name +
                               " branch (needTowerLevel 3, needRepackType 0, repackType " +
                               std::to_string(static_cast<int>(branch)) + ")");
    }
    return diag.errorCount() == before;
}

} // namespace hs::game
