// Language matching, the fallback chain, change notification and "{x}" replacement.
#include "engine/i18n/localization.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace hs {
namespace {

// Columns chosen so that every step of the fallback chain is needed by some term.
const char* kTable = "term,en,zh,zh-CN,zh-TW,fr-CA\n"
                     "T_All,Hello,zh:你好,CN:你好,TW:你好,Bonjour\n"
                     "T_NoCN,Left,zh:左,,TW:左,Gauche\n"
                     "T_OnlyTW,Tea,,,TW:茶,\n"
                     "T_OnlyEn,Only,,,,\n";

// Each case sets a language and looks up one term, and an empty cell is what sends the lookup on.
// T_NoCN under zh-CN has both zh:左 and TW:左 filled, so its result pins the order of the two steps
// as well as their existence.
TEST(Localization, FallsBackThroughBaseLanguageOtherRegionsEnglishAndTheTerm) {
    struct Case {
        const char* language;
        const char* term;
        const char* expected;
    };
    const Case cases[] = {
        {"zh-CN", "T_All", "CN:你好"},       // exact
        {"zh-CN", "T_NoCN", "zh:左"},        // base language before other regions
        {"zh-CN", "T_OnlyTW", "TW:茶"},      // another region of the same language
        {"zh-CN", "T_OnlyEn", "Only"},       // English
        {"zh-CN", "T_Missing", "T_Missing"}, // the term itself
        {"zh", "T_OnlyTW", "TW:茶"},
        {"fr-CA", "T_NoCN", "Gauche"},
        {"fr-CA", "T_OnlyTW", "Tea"}, // no French sibling: English, not Chinese
        {"en", "T_All", "Hello"},
    };
    Localization loc;
    LogCapture log;
    // The capture is already listening when the table loads, so a parse error is counted here and
    // stops the test before it turns up as wrong texts below.
    loc.loadText(kTable, "t.csv");
    ASSERT_EQ(log.count(LogLevel::Error), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.term);
        // Five cases in a row ask for zh-CN, so this must return true for a language that is
        // already current too.
        ASSERT_TRUE(loc.setLanguage(c.language));
        EXPECT_EQ(loc.text(c.term), c.expected);
    }
}

// A name is cut into language and region before it is compared, so "z" finds nothing although
// "zh-CN" begins with it. A region the table lacks still matches through its language: zh-TW gives
// zh-CN and en-GB gives en.
TEST(Localization, MatchesLanguageNamesAcrossRegionsCaseAndSeparators) {
    const std::pair<const char*, const char*> cases[] = {
        {"zh-CN", "zh-CN"},       {"zh-TW", "zh-CN"}, {"zh", "zh-CN"}, {"ZH_cn", "zh-CN"},
        {"zh_CN.UTF-8", "zh-CN"}, {"en-GB", "en"},    {"EN", "en"},    {"en_US", "en"},
        {"fr", nullptr},          {"", nullptr},      {"z", nullptr},
    };
    Localization loc;
    loc.loadText("term,en,zh-CN\nA,a,甲\n", "t.csv");
    for (auto& [name, expected] : cases) {
        SCOPED_TRACE(name);
        auto match = loc.matchLanguage(name);
        if (!expected) {
            EXPECT_FALSE(match);
            continue;
        }
        ASSERT_TRUE(match);
        EXPECT_EQ(*match, expected);
    }
    // A name the table lacks changes nothing.
    ASSERT_TRUE(loc.setLanguage("zh-CN"));
    EXPECT_FALSE(loc.setLanguage("de-DE"));
    EXPECT_EQ(loc.language(), "zh-CN");
    // With a plain base column present, another region prefers it.
    loc.loadText("term,en,zh-CN,zh\nA,a,甲,乙\n", "t.csv");
    // The header lists zh-CN before zh, yet zh-HK gets zh, so the column order does not decide.
    EXPECT_EQ(loc.matchLanguage("zh-HK"), "zh");
    EXPECT_EQ(loc.language(), "zh-CN"); // kept across a reload that still has it
}

TEST(Localization, WarnsOncePerMissingTerm) {
    Localization loc;
    loc.loadText("term,en\nA,a\n", "t.csv");
    // Capturing starts after the load, so the count below comes from the lookups alone.
    LogCapture log;
    EXPECT_EQ(loc.text("UI_Missing"), "UI_Missing");
    EXPECT_EQ(loc.text("UI_Missing"), "UI_Missing");
    EXPECT_EQ(loc.text("UI_Other"), "UI_Other");
    // Three lookups name two missing terms. UI_Missing is asked for twice but warned about once,
    // so the count follows distinct terms and not calls.
    EXPECT_EQ(log.count(LogLevel::Warning), 2);
    EXPECT_TRUE(log.contains("UI_Missing"));
}

TEST(Localization, ListenersHearRealSwitchesAndReloadsAndMayUnsubscribeWhileCalled) {
    World world;
    auto& loc = world.system<Localization>();
    loc.loadText("term,en,zh-CN\nA,a,甲\n", "t.csv");
    std::vector<std::string> heard;
    int self = 0;
    // The listener needs its own id, which exists only once onLanguageChanged has returned.
    // Capturing self by reference lets the callback read the value assigned later; a capture by
    // value would keep 0.
    self = loc.onLanguageChanged([&] {
        // Recording the text, not just the call, shows that the new language is already in force
        // when listeners run.
        heard.push_back("once:" + loc.text("A"));
        loc.unsubscribe(self);
    });
    int steady = loc.onLanguageChanged([&] { heard.push_back("steady:" + loc.text("A")); });

    loc.setLanguage("zh-CN");
    loc.setLanguage("zh-TW"); // the same column: no change
    loc.setLanguage("xx");    // unknown: no change
    loc.setLanguage("en");
    // The language stays en, but the text of A goes from "a" to "b". A reload therefore notifies
    // as well, which is where "steady:b" comes from.
    loc.loadText("term,en,zh-CN\nA,b,乙\n", "t.csv");
    loc.unsubscribe(steady);
    loc.setLanguage("zh-CN");
    // The first switch reaches both listeners, even though the first removes itself during that
    // round. "steady:a" is the switch back to en, and the final switch to zh-CN adds nothing
    // because steady has left by then.
    EXPECT_EQ(heard, (std::vector<std::string>{"once:甲", "steady:甲", "steady:a", "steady:b"}));
}

TEST(Localization, PicksTheFirstPreferredLanguageTheTableHas) {
    Localization loc;
    loc.loadText("term,en,zh-CN\nA,a,甲\n", "t.csv");
    // No match returns false and leaves the current language alone.
    EXPECT_FALSE(loc.useFirstMatch({"de-DE", "ja"}));
    EXPECT_EQ(loc.language(), "en");
    // The order of the list outranks exactness: zh-TW matches zh-CN by language only, yet it wins
    // over the exact "en" behind it.
    EXPECT_TRUE(loc.useFirstMatch({"de-DE", "zh-TW", "en"}));
    EXPECT_EQ(loc.language(), "zh-CN");

    // The system's list comes from the locale environment on this platform.
    auto saved = [](const char* name) -> std::optional<std::string> {
        // The value is copied into a string because the pointer from getenv may stop being valid
        // once the environment is changed below.
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    auto lang = saved("LANG"), language = saved("LANGUAGE"), all = saved("LC_ALL");
    // LANGUAGE and LC_ALL can take precedence over LANG, so both are cleared to let the value set
    // next decide the result.
    unsetenv("LANGUAGE");
    unsetenv("LC_ALL");
    setenv("LANG", "zh_CN.UTF-8", 1);
    auto system = Localization::systemLanguages();
    ASSERT_FALSE(system.empty());
    EXPECT_EQ(system[0], "zh-CN");
    const std::pair<const char*, std::optional<std::string>> restore[] = {
        {"LANG", lang}, {"LANGUAGE", language}, {"LC_ALL", all}};
    for (auto& [name, value] : restore) {
        // A variable that was not set is removed again rather than set to an empty text, which is
        // a different state.
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
}

// A name without a value and a lone brace stay as they are. In "{{x}}" just the inner pair is the
// placeholder, so the outer braces remain and the result is "{7}".
TEST(Localization, FormatReplacesNamedPlaceholdersOnce) {
    const std::tuple<const char*, Localization::FormatArgs, const char*> cases[] = {
        {"Survive {x} days", {{"x", "12"}}, "Survive 12 days"},
        {"{a}/{b} {a}", {{"a", "1"}, {"b", "2"}}, "1/2 1"},
        {"{0} of {1}", {{"0", "3"}, {"1", "5"}}, "3 of 5"},
        {"keep {y} and {", {{"x", "1"}}, "keep {y} and {"},
        {"{x}", {{"x", "{x}"}}, "{x}"}, // a value is not scanned again
        {"{{x}}", {{"x", "7"}}, "{7}"},
        {"第{x}天", {{"x", "3"}}, "第3天"},
    };
    for (auto& [text, args, expected] : cases)
        EXPECT_EQ(Localization::format(text, args), expected) << text;
}

TEST(Localization, LoadsTheShippedTermsFile) {
    Localization loc;
    LogCapture log;
    ASSERT_TRUE(loc.load(HELIOSTAT_SOURCE_DIR "/content/i18n/terms.csv"));
    EXPECT_EQ(log.count(LogLevel::Error), 0);
    // The list is compared whole and in order, so adding a language column to the shipped file
    // means changing this line too.
    EXPECT_EQ(loc.languages(), (std::vector<std::string>{"en", "zh-CN"}));
    EXPECT_EQ(loc.text("UI_Common_Yes"), "Yes");
    ASSERT_TRUE(loc.setLanguage("zh"));
    EXPECT_EQ(loc.text("UI_Common_Yes"), "是");
    EXPECT_EQ(loc.text("UI_Demo_Greeting", {{"x", "5"}}), "欢迎，指挥官。第5天开始。");

    EXPECT_FALSE(loc.load("/nonexistent/terms.csv"));
    EXPECT_EQ(loc.text("UI_Common_No"), "否"); // the old table stays
}

} // namespace
} // namespace hs
