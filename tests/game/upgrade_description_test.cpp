// The rich texts of upgrade options: the button text with rates, the history text without, and the
// single lines they are made of.
#include "tests/game/tower_fixture.h"

namespace hs::game::test {
namespace {

// The default interface colours of the constants manager.
const std::string kGreen = "<color=#26B34DFF>";
// Tags are compared letter for letter, including the FF alpha at the end.
const std::string kRed = "<color=#BF2633FF>";
// Yellow is for the extra line, which is neither a gain nor a loss.
const std::string kYellow = "<color=#D9B326FF>";

class UpgradeDescriptionTest : public TowerTest {
  protected:
    // Registers the kind and then builds one from the library, in that order because the template
    // must exist first. The attack power is cut to a whole number. The base money production of 20
    // is what the special rates are counted from.
    Tower& MakeTower(float attackPower, float attackTime) {
        TowerData_SO data = MakeShooterData("Bow");
        data.attackPower = static_cast<int>(attackPower);
        data.attackTime = attackTime;
        data.specialValues = {{SpecialElementType::MoneyProduction, 20}};
        AddKind("Bow", data);
        GameObject* o = library.instantiate("towers/Bow", *world);
        return *o->getComponent<Tower>();
    }
};

TEST_F(UpgradeDescriptionTest, ButtonTextShowsChangesAgainstTheTowersCurrentValues) {
    Tower& tower = MakeTower(20, 1);
    UpgradeData option;
    option.attackPowerEncrease = 5;
    option.attackTimeDecrease = 0.1f;
    // The rates are 5 of 20 and 0.1 of 1. The decrease is stored as a positive number but shown
    // with a minus, and in green since a shorter attack time is a gain. Lines are joined by a line
    // break with none after the last.
    EXPECT_EQ(option.CreateDescribeString(tower, "Q"),
              kGreen + "Power +5 (+25%)</color>\n" + kGreen + "Attack time -0.1 (-10%)</color>");
    EXPECT_EQ(option.CreateNoRateDescribeString(),
              kGreen + "Power +5</color>\n" + kGreen + "Attack time -0.1</color>");

    // Rates are taken before state factors: a doubled attack power still counts from 20.
    tower.attackPowerMulRate = 2;
    // The 15 characters after the tag are exactly "Power +5 (+25%)". Counted from the doubled
    // power of 40, the rate would be 12%.
    EXPECT_EQ(option.CreateDescribeString(tower).substr(0, kGreen.size() + 15), kGreen + "Power +5 (+25%)");
}

TEST_F(UpgradeDescriptionTest, SpecialLinesNeedADisplayConfigAndTheExtraLineComesLast) {
    Tower& tower = MakeTower(20, 1);
    SpecialElementConfig gold;
    gold.specialElementType = SpecialElementType::MoneyProduction;
    gold.nameKey = "Element_MoneyProduction";
    gold.displayRateInUpgradeButton = true;
    // Only money production gets a display configuration, which lets the BurnTime entry below test
    // the case without one.
    constants.specialElementConfigs = {gold};

    UpgradeData option;
    option.maxHealthEncrease = 50;
    option.towerSpecialValueEncrease = {{SpecialElementType::MoneyProduction, 10},
                                        {SpecialElementType::BurnTime, 3}};
    option.upgradeExtraDescribeKey = "Upgrade_Extra";
    // BurnTime has no display configuration and is left out of the text.
    EXPECT_EQ(option.CreateDescribeString(tower), kGreen + "Health +50 (+25%)</color>\n" + kGreen +
                                                      "Gold +10 (+50%)</color>\n" + kYellow +
                                                      "Pierces walls</color>");
    EXPECT_EQ(option.CreateNoRateDescribeString(), kGreen + "Health +50</color>\n" + kGreen +
                                                       "Gold +10</color>\n" + kYellow +
                                                       "Pierces walls</color>");

    // An option that changes nothing must give an empty string, with no stray tag or line break.
    UpgradeData nothing;
    EXPECT_EQ(nothing.CreateDescribeString(tower), "");
    EXPECT_EQ(nothing.CreateNoRateDescribeString(), "");
}

TEST(UpgradeLineTest, ColourAmountAndRateFollowTheDirectionOfTheChange) {
    // The world has to stay alive while the lines are made, so it is declared before the table
    // that calls the builders.
    World world; // no constants manager: the default colours; no localization: the terms themselves
    struct Case {
        const char* what;
        std::string line;
        std::string expected;
    };
    // Without a translation the looked-up term itself is printed: this prefix, the element and
    // "Name".
    const std::string n = "TowerElement_NormalElement_";
    // The two numbers are the change and the base of the rate, so -50 on 200 gives -25%, and 12.9
    // on 100 is cut to 12%. A base of 0 drops the rate. When the first flag is false, "++" or "--"
    // replaces the amount. ComboTime takes its change as a decrease, so 0.2 reads "--" in green,
    // while the special Fuse takes a signed change and -0.5 is green as it stands.
    const Case cases[] = {
        {"less health is red, without a plus",
         UpgradeData::CreateNormalElementDescribe("MaxHealth", -50, 200, true, false, false, true),
         kRed + n + "MaxHealthName -50 (-25%)</color>\n"},
        {"a rate is truncated",
         UpgradeData::CreateNormalElementDescribe("AttackPower", 12.9f, 100, true, false, false, true),
         kGreen + n + "AttackPowerName +12.9 (+12%)</color>\n"},
        {"no rate on a zero base",
         UpgradeData::CreateNormalElementDescribe("AttackPower", 3, 0, true, false, false, true),
         kGreen + n + "AttackPowerName +3</color>\n"},
        {"a shorter combo time is good",
         UpgradeData::CreateNormalElementDescribe("ComboTime", 0.2f, 1, false, true, true, false),
         kGreen + n + "ComboTimeName --</color>\n"},
        {"a longer combo time is bad",
         UpgradeData::CreateNormalElementDescribe("ComboTime", -0.2f, 1, false, true, true, false),
         kRed + n + "ComboTimeName ++</color>\n"},
        {"faster bullets",
         UpgradeData::CreateNormalElementDescribe("BulletSpeed", 2, 1, false, false, false, false),
         kGreen + n + "BulletSpeedName ++</color>\n"},
        {"slower bullets",
         UpgradeData::CreateNormalElementDescribe("BulletSpeed", -2, 1, false, false, false, false),
         kRed + n + "BulletSpeedName --</color>\n"},
        {"special with rate", UpgradeData::CreateSpecialElementDescribe("Gold", 10, 40, true, false, true),
         kGreen + "Gold +10 (+25%)</color>\n"},
        {"special where less is better",
         UpgradeData::CreateSpecialElementDescribe("Fuse", -0.5f, 2, true, true, false),
         kGreen + "Fuse -0.5</color>\n"},
        {"special mark", UpgradeData::CreateSpecialElementDescribe("Gold", -3, 1, false, false, false),
         kRed + "Gold --</color>\n"},
    };
    // Unlike the full texts, each single line is expected to end in its own line break.
    for (const Case& c : cases)
        EXPECT_EQ(c.line, c.expected) << c.what;
}

} // namespace
} // namespace hs::game::test
