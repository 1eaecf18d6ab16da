// The world map on the real content explains itself: what a locked level, chapter or challenge needs
// (worded from its unlock condition), a node's challenge count across a win, the description's day count
// on every page, the difficulty lines, and a loading cover that always names what is coming.
#include <gtest/gtest.h>

#include <regex>

#include "engine/core/scene_manager.h"
#include "engine/i18n/localization.h"
#include "engine/ui/button.h"
#include "game/core/game_manager.h"
#include "game/core/level_state_manager.h"
#include "game/progress/level_info/challenge_select_button.h"
#include "game/progress/level_info/level_info_panel.h"
#include "game/progress/world_map/chapter_select_button.h"
#include "game/progress/world_map/difficulty_panel_controller.h"
#include "game/progress/world_map/level_select_button.h"
#include "game/progress/world_map/unlock_notice.h"
#include "game/progress/world_map/unlock_text.h"
#include "game/services/screen_vfx_manager.h"
#include "game/ui/menus/fade_ui.h"
#include "tests/game/game_fixture.h"
#include "tools/game_setup.h"

namespace hs::game::test {
namespace {

// The whole game on the world map scene, with the screen cover of the window game.
class MapSceneOnContent : public ::testing::Test {
  protected:
    void SetUp() override {
        tools::GameSetupOptions options;
        options.dataDir = dir.str();
        options.sceneObjects = true;
        options.startupTemplates = {"ui/menus/ScreenCover"};
        Diagnostics diag;
        ASSERT_TRUE(session.start(options, diag)) << diag.toString();
        Language("en");
        GameDataManager::Instance()->levelDifficulty = Difficulty::Normal; // no first-visit question
        LoadScene(session.config()->mapSceneIndex);
    }
    void LoadScene(int index) {
        auto load = session.world().getSystem<SceneManager>()->loadSceneAsync(index);
        for (int i = 0; i < 600 && !load->isDone(); ++i)
            session.frame();
        ASSERT_TRUE(load->isDone() && !load->failed());
        session.frame();
    }
    void Language(const char* lang) { session.world().system<Localization>().setLanguage(lang); }
    LevelSelectButton* Node(const std::string& level) {
        for (auto* b : session.world().findObjectsOfType<LevelSelectButton>(true))
            if (b->LevelDatas() && b->LevelDatas()->levelNameText == level) return b;
        return nullptr;
    }
    LevelInfoPanel* Panel() { return session.world().findObjectOfType<LevelInfoPanel>(true); }
    void Win(const std::string& level, int challenge) {
        auto* progress = GameDataManager::Instance();
        progress->ClearLevel(level, challenge, Difficulty::Normal);
        ++progress->medalCount;
    }

    TempDir dir;
    tools::GameSession session;
};

TEST_F(MapSceneOnContent, LockedNodesAndChaptersSayWhatTheyNeedFromTheirConditions) {
    LevelSelectButton* node = Node("Level 1-3");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->LockNeeds(),
              (std::vector<std::string>{"Clear Level 1-2", "Collect 2 medals (you have 0)"}));
    Win("Level 1-1", 0);
    Win("Level 1-2", 0);
    EXPECT_EQ(node->LockNeeds(), std::vector<std::string>{}) << "both needs met";
    GameDataManager::Instance()->medalCount = 1;
    EXPECT_EQ(node->LockNeeds(), std::vector<std::string>{"Collect 2 medals (you have 1)"})
        << "only what is still missing";

    ChapterSelectButton* chapter2 = nullptr;
    for (auto* c : session.world().findObjectsOfType<ChapterSelectButton>(true))
        if (c->chapterNameText == "2") chapter2 = c;
    ASSERT_NE(chapter2, nullptr);
    EXPECT_EQ(chapter2->LockText(), "Locked · Clear Level 1-8");

    // Items by their names, and the Chinese wording of the same rule.
    UnlockCondition items;
    items.requireItems = {Items::CardSlot_8};
    EXPECT_EQ(UnlockText().Needs(session.world(), items, GameDataManager::Instance()),
              std::vector<std::string>{"Get the 8th card slot"});
    Language("zh-CN");
    GameDataManager::Instance()->medalCount = 0;
    EXPECT_EQ(node->LockNeeds(), std::vector<std::string>{"收集 2 枚奖章（现有 0 枚）"});
    EXPECT_EQ(UnlockText().Needs(session.world(), items, nullptr), std::vector<std::string>{"获得第8卡槽"});
}

TEST_F(MapSceneOnContent, ATapOnALockedNodeOpensTheNoticeWithItsNeeds) {
    LevelSelectButton* node = Node("Level 1-2");
    ASSERT_NE(node, nullptr);
    ASSERT_FALSE(node->Unlocked());
    node->OnLockedClick();
    auto* notice = session.world().findObjectOfType<UnlockNotice>(true);
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->IsShown());
    EXPECT_EQ(notice->Title(), "Level 1-2 is locked");
    EXPECT_EQ(notice->NeedsText(), "To unlock it:\n- Clear Level 1-1");
    notice->Hide();
    EXPECT_FALSE(notice->IsShown());
}

// The second number of a node is the group's size, so a win that opens a challenge moves only the first;
// the level panel lists as many rows (the locked ones too).
TEST_F(MapSceneOnContent, ANodeCountsEveryChallengeBeforeAndAfterAWin) {
    LevelSelectButton* node = Node("Level 1-1");
    ASSERT_NE(node, nullptr);
    const LevelDataGroup_SO& group = *node->LevelDatas();
    ASSERT_EQ(group.levelDatas.size(), 2u);
    LevelInfoPanel* panel = Panel();
    ASSERT_NE(panel, nullptr);

    node->Init(&group);
    EXPECT_EQ(node->ChallengeText(), "Challenges 0/2");
    panel->InitPanel(&group);
    EXPECT_EQ(panel->challengeSelectButtons.size(), 1u);
    EXPECT_EQ(panel->LockedChallengeTexts(), std::vector<std::string>{"Challenge 1: Clear Level 1-1"});

    Win("Level 1-1", 0);
    node->Init(&group);
    EXPECT_EQ(node->ChallengeText(), "Challenges 1/2");
    panel->InitPanel(&group);
    ASSERT_EQ(panel->challengeSelectButtons.size(), 2u);
    EXPECT_TRUE(panel->LockedChallengeTexts().empty());

    // The chosen row shows its check mark, the other an empty box; the chosen one is not greyed.
    panel->SetInfoPage(1);
    auto check = [](ChallengeSelectButton* b) {
        return resolveUiPath(b->gameObject(), b->checkMark)->activeSelf();
    };
    EXPECT_FALSE(check(panel->challengeSelectButtons[0]));
    EXPECT_TRUE(check(panel->challengeSelectButtons[1]));
    EXPECT_EQ(panel->challengeSelectButtons[1]->gameObject().getComponent<Button>()->disabledGrey, 0);
}

TEST_F(MapSceneOnContent, EveryPageDescribesTheDayCountItShows) {
    LevelInfoPanel* panel = Panel();
    ASSERT_NE(panel, nullptr);
    // Digits or spelled-out numbers before a day word, in either language ("一天" is left out: "最后一天"
    // is "the last day"). Chinese numerals are whole characters: a bracket class would match single bytes.
    const std::regex days(
        R"((\d+|one|two|three|four|five|six|seven|eight|nine|ten|(?:二|三|四|五|六|七|八|九|十)+)\s*(days?|天))");
    for (const char* lang : {"en", "zh-CN"}) {
        Language(lang);
        for (const LevelDataGroup_SO* group : session.levelGroups())
            for (size_t i = 0; i < group->levelDatas.size(); ++i) {
                panel->InitPanel(group);
                panel->SetInfoPage(static_cast<int>(i));
                std::string total = std::to_string(group->levelDatas[i].TotalDay());
                std::string where = group->levelNameText + " page " + std::to_string(i) + " (" + lang + ")";
                EXPECT_NE(panel->LevelTimeText().find(total), std::string::npos) << where;
                std::string text = panel->DescribeText();
                for (std::sregex_iterator m(text.begin(), text.end(), days), end; m != end; ++m) {
                    // "第三天" is "the third day", a moment of the level, not its length.
                    static const std::string ordinal = "第";
                    size_t at = static_cast<size_t>(m->position(0));
                    if (at >= ordinal.size() &&
                        text.compare(at - ordinal.size(), ordinal.size(), ordinal) == 0)
                        continue;
                    EXPECT_EQ((*m)[1].str(), total) << where << ": " << text;
                }
            }
    }
}

TEST_F(MapSceneOnContent, DifficultyLinesComeFromTheirNumbers) {
    const GameConstConfig& config = *session.config();
    EXPECT_EQ(
        DifficultyPanelController::ChangeText(session.world(), *config.GetDifficultyConfig(Difficulty::Hard)),
        "Enemy health ×1.1 · Sun tower blast 45% · Coins ×1.5");
    Language("zh-CN");
    EXPECT_EQ(DifficultyPanelController::ChangeText(session.world(),
                                                    *config.GetDifficultyConfig(Difficulty::Impossible)),
              "敌人生命 ×1.4 · 太阳塔冲击 30% · 金币 ×3");
    const std::pair<float, const char*> rates[] = {
        {1, "1"}, {1.5f, "1.5"}, {0.333f, "0.33"}, {2.6f, "2.6"}, {40.000004f, "40"}};
    for (auto [rate, text] : rates)
        EXPECT_EQ(DifficultyPanelController::RateText(rate), text);
}

// From the tap on Start to the first frame of the level, and from the exit back to the map, every frame
// the cover is up shows the loading mark and a caption.
TEST_F(MapSceneOnContent, ALoadingCoverNeverSitsBlank) {
    auto* screen = ScreenVFXManager::Instance();
    ASSERT_TRUE(screen && screen->fadeVFX);
    FadeUI& cover = *screen->fadeVFX;
    auto runCovered = [&](int maxFrames) {
        std::vector<std::string> captions;
        bool wasCovered = false;
        for (int i = 0; i < maxFrames; ++i) {
            session.frame();
            bool covered = screen->CoverAlpha() > 0.001f;
            if (covered) {
                EXPECT_TRUE(cover.LoadingShown()) << "frame " << i;
                EXPECT_FALSE(cover.LoadingCaption().empty()) << "frame " << i;
                if (captions.empty() || captions.back() != cover.LoadingCaption())
                    captions.push_back(cover.LoadingCaption());
            } else if (wasCovered) {
                EXPECT_FALSE(cover.LoadingShown());
                break;
            }
            wasCovered = covered;
        }
        return captions;
    };

    LevelInfoPanel* panel = Panel();
    ASSERT_NE(panel, nullptr);
    panel->InitPanel(Node("Level 1-1")->LevelDatas());
    panel->StartGame();
    EXPECT_EQ(runCovered(60 * 20), std::vector<std::string>{"Level 1-1 First Light"});
    EXPECT_EQ(session.world().getSystem<SceneManager>()->activeScene(), session.config()->battleSceneIndex);

    // Left from the fight (the ending waits run on game time, which the preparation holds still).
    GameManager::Instance()->ContinueGame(true);
    LevelStateManager::Instance()->SetTimeScale(1);
    GameManager::Instance()->UnloadLevel(false, true, false);
    EXPECT_EQ(runCovered(60 * 20), std::vector<std::string>{"World map"});
    EXPECT_EQ(session.world().getSystem<SceneManager>()->activeScene(), session.config()->mapSceneIndex);
}

} // namespace
} // namespace hs::game::test
