// The authored buff configuration against the levels that use it: every extra rule a level names has a
// label, every weather level a level begins has its states, start text and (for a storm) strike numbers,
// and every term the configuration names has a text in both languages.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/assets/asset_database.h"
#include "engine/i18n/term_table.h"
#include "game/level/level_buff_const_config.h"
#include "game/level/level_data_group_so.h"
#include "tools/game_setup.h"

namespace hs::tools {
namespace {

using namespace hs::game;

// Checks the shipped buff configuration from two sides, with the content database, the
// configuration found in it and the parsed term table as shared fixture state that is loaded anew
// for each test. One test starts from the level groups and asks the configuration for what each
// level's buffs and extra rules use. The other starts from the configuration and looks its terms
// up in the table. The content has to be loaded before the configuration can be found.
class LevelBuffContent : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(loadGameContent(db, HELIOSTAT_SOURCE_DIR "/content", diag)) << diag.toString();
        config = db.find<LevelBuffConstConfig>(kLevelBuffConstConfigPath);
        ASSERT_NE(config, nullptr);
        std::ifstream file(HELIOSTAT_SOURCE_DIR "/content/i18n/terms.csv");
        std::stringstream text;
        text << file.rdbuf();
        Diagnostics termDiag;
        terms = TermTable::parse(text.str(), termDiag, "i18n/terms.csv");
    }
    // An empty term passes, so callers can hand over optional keys without checking them first. A
    // term that is found but has an empty text fails like a missing one.
    void ExpectTerm(const std::string& term, const std::string& where) {
        if (term.empty()) return;
        for (const char* lang : {"en", "zh-CN"}) {
            const std::string* t = terms.find(term, terms.languageIndex(lang));
            EXPECT_TRUE(t && !t->empty()) << where << ": " << term << " has no " << lang << " text";
        }
    }

    AssetDatabase db;
    Diagnostics diag;
    // Borrowed from db, which must outlive it; null until SetUp has found it.
    const LevelBuffConstConfig* config = nullptr;
    TermTable terms;
};

TEST_F(LevelBuffContent, EveryLevelFindsWhatItsBuffsAndRulesNeed) {
    int weathers = 0;
    for (const auto& [path, group] : db.all<LevelDataGroup_SO>())
        for (size_t c = 0; c < group->levelDatas.size(); ++c) {
            const LevelData_SO& level = group->levelDatas[c];
            std::string where = path + " challenge " + std::to_string(c);
            for (ExtraLevelBuffs extra : level.extraLevelBuffList)
                EXPECT_NE(config->GetExtraLevelBuffByType(extra), nullptr)
                    << where << ": no label for extra rule " << static_cast<int>(extra);
            for (const LevelBuffSetData& b : level.LevelBuffSetDataList) {
                if (!b.add) continue;
                // The lookup returns a reference even for a kind it does not know, namely a plain
                // buff with an empty name. An empty name is therefore the sign of a missing entry.
                const LevelBuff& buff = config->GetLevelBuffInfo(b.weather);
                EXPECT_FALSE(buff.buffNameKey.empty()) << where << ": buff " << ToString(b.weather);
                auto* weather = dynamic_cast<const LevelBuff_Weather*>(&buff);
                if (!weather) continue;
                ++weathers;
                // The parameter is used directly as an index, so level 3 needs lists of at least
                // four entries. It is read as a level only for weather buffs; other kinds have
                // left the loop by now.
                size_t lv = static_cast<size_t>(b.param);
                EXPECT_LT(lv, weather->startTextKey.size()) << where << ": no start text at level " << lv;
                EXPECT_LT(lv, weather->enemyStateData.size()) << where << ": no enemy state at level " << lv;
                if (auto* storm = dynamic_cast<const LevelBuff_Storm*>(weather)) {
                    EXPECT_LT(lv, storm->attackPower.size()) << where;
                    EXPECT_LT(lv, storm->attackTime.size()) << where;
                    EXPECT_LT(lv, storm->attackCount.size()) << where;
                }
            }
        }
    // Without this, content with no weather at all would skip every bounds check above and still
    // pass.
    EXPECT_GT(weathers, 0) << "the first chapter's challenges bring weather";
}

TEST_F(LevelBuffContent, EveryTermOfTheConfigurationIsInBothLanguages) {
    for (int i = 1; i <= 21; ++i) {
        if (!IsKnownBuffType(i)) continue;
        const LevelBuff& buff = config->GetLevelBuffInfo(static_cast<BuffType>(i));
        std::string where = ToString(static_cast<BuffType>(i));
        EXPECT_FALSE(buff.buffIcon.empty()) << where;
        ExpectTerm(buff.buffNameKey, where);
        ExpectTerm(buff.buffDescribeKey, where);
        if (auto* weather = dynamic_cast<const LevelBuff_Weather*>(&buff))
            for (const std::string& key : weather->startTextKey)
                ExpectTerm(key, where);
    }
    for (const ExtraLevelBuffConfig& label : config->extraLevelBuffConfigs) {
        ExpectTerm(label.buffNameKey, "extra rule");
        ExpectTerm(label.buffDescribeKey, "extra rule");
    }
    // These three hold a single start text each instead of one per level.
    for (const std::string& key :
         {config->LevelBuff_Eclipse.startTextKey, config->LevelBuff_Cloudy.startTextKey,
          config->LevelBuff_PolarNight.startTextKey})
        ExpectTerm(key, "sky start text");
    // The lookup's fallback: no kind, the unused value 5 and values past the list are a plain buff.
    for (int v : {0, 5, 99}) {
        // The fallback must be harmless to its callers: it has no name, shows its icon, is not
        // exclusive and may be removed.
        const LevelBuff& plain = config->GetLevelBuffInfo(static_cast<BuffType>(v));
        EXPECT_TRUE(plain.buffNameKey.empty() && plain.showIcon && !plain.mulExsit && plain.removeExit) << v;
    }
}

} // namespace
} // namespace hs::tools
