// World map: medal labels, challenge progress colours, the medal of a cleared level, the rule of a locked
// chapter, the remembered scroll position and chapter, and the lines of progress between level nodes.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/i18n/localization.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/core/map_event_hander.h"
#include "game/progress/world_map/chapter_select_button.h"
#include "game/progress/world_map/level_select_button.h"
#include "game/progress/world_map/map_ui_manager.h"
#include "game/progress/world_map/unlock_text.h"
#include "tests/game/game_fixture.h"

namespace hs::game::test {
namespace {

// The two digits are a minimum width, not a limit: 7 is padded to "x07", while 120 keeps all three
// digits.
TEST(WorldMapLabels, MedalNeedTextHasTwoDigits) {
    EXPECT_EQ(LevelSelectButton::MedalNeedText(7), "x07");
    EXPECT_EQ(LevelSelectButton::MedalNeedText(15), "x15");
    EXPECT_EQ(LevelSelectButton::MedalNeedText(120), "x120");
}

class WorldMapTest : public GameTest {
  protected:
    // The button keeps the address of `g`, so the group must outlive it: tests hold their groups
    // in a named local or a fixture member and can edit the group later. Init is left to the
    // caller.
    LevelSelectButton& Button(const LevelDataGroup_SO& g, Transform* parent = nullptr) {
        GameObject& go = world->createObject("Node", parent);
        // The transform is swapped before the button is returned, so no caller holds a reference
        // to the replaced one.
        go.replaceTransform<RectTransform>();
        auto& b = go.addComponent<LevelSelectButton>();
        b.levelDatas = &g;
        return b;
    }
    // The name is more than a label: it is the key under which clears are stored and the name that
    // unlock conditions refer to.
    static LevelDataGroup_SO Group(const std::string& name, int entries) {
        LevelDataGroup_SO g;
        g.levelNameText = name;
        for (int i = 0; i < entries; ++i)
            g.levelDatas.push_back(MakeLevel(3));
        return g;
    }
    // Maps the index of a group's entry to the best difficulty it was cleared at. An unknown name
    // gets an empty map on first use, which means no clears yet.
    std::map<int, int>& Clears(const std::string& name) {
        return GameDataManager::Instance()->clearLevelChallengeIndexDict[name];
    }
};

// The colour is the normal one until each available entry is cleared, then follows the lowest of
// their best difficulties. In the second case the entries hold 1, 2 and 3, so colour 1 is used
// although the locked fourth has no clear. No text table is loaded here, so the labels carry the
// raw term.
TEST_F(WorldMapTest, ChallengeLabelCountsClearsAndColoursByTheLowestBestDifficulty) {
    LevelDataGroup_SO g = Group("G", 4);
    g.levelDatas[3].condition.minMedal = 50; // not available
    LevelSelectButton& b = Button(g);
    struct Case {
        std::map<int, int> clears;
        std::string text;
        int color; // -1 normal, 0..3 passed colour, 9 full
    };
    const Case cases[] = {
        // The count is over all four entries (the locked one too); the colour over the available three.
        {{{0, 1}}, "UI_Map_LevelButton_Challenge 1/4", -1},
        {{{0, 1}, {1, 2}, {2, 3}}, "UI_Map_LevelButton_Challenge 3/4", 1},
        {{{0, 2}, {1, 2}, {2, 3}, {3, 2}},
         "UI_Map_LevelButton_Challenge 4/4",
         9}, // all entries cleared, lowest Expert
        {{{0, 3}, {1, 3}, {2, 3}, {3, 3}},
         "UI_Map_LevelButton_Challenge 4/4",
         3}, // lowest Impossible: not full
    };
    for (const Case& c : cases) {
        // Assigning the whole map drops the clears of the previous case; Init then runs again
        // before the label and colour are read.
        Clears("G") = c.clears;
        b.Init(&g);
        EXPECT_EQ(b.ChallengeText(), c.text);
        // The markers -1 and 9 are sorted out before the cast, since neither is an index into the
        // passed colours.
        Color want = c.color == -1  ? b.challengeNormalColor
                     : c.color == 9 ? b.fullChallengeColor
                                    : b.challengePassedColor[static_cast<size_t>(c.color)];
        EXPECT_EQ(b.ChallengeColor(), want) << c.text;
    }
}

// Both halves share one progress state: the clear of G that brings up the medal also removes G
// from the chapter's list of missing requirements.
TEST_F(WorldMapTest, AClearedLevelShowsItsMedalAndALockedChapterItsRule) {
    LevelDataGroup_SO g = Group("G", 1);
    LevelSelectButton& b = Button(g);
    // The button is given no reference to these objects, so Init has to find the medal beneath it
    // by itself. They must exist before Init runs.
    GameObject& body = world->createObject("Body", &b.transform());
    GameObject& medal = world->createObject("Medal", &body.transform());
    b.Init(&g);
    EXPECT_FALSE(medal.activeSelf());
    Clears("G")[0] = 2;
    b.Init(&g);
    EXPECT_TRUE(medal.activeSelf());
    EXPECT_TRUE(b.ShowsMedal());

    auto& loc = world->system<Localization>();
    // The first column is the term and the others are one language each; zh-CN is left empty
    // because only "en" is read. {x} and {n} are filled in when a line is built.
    loc.loadText("term,en,zh-CN\nUI_Map_LockedLine,Locked · {x},\nUI_Unlock_ClearLevel,Clear Level {x},\n"
                 "UI_Unlock_Medals,Collect {x} medals (you have {n}),\n",
                 "t.csv");
    loc.setLanguage("en");
    GameObject& chapter = world->createObject("Chapter2");
    chapter.addComponent<Toggle>();
    auto& c = chapter.addComponent<ChapterSelectButton>();
    c.chapterNameText = "2";
    // Three requirements in two states: "Level 1-3" and the four medals are missing, G is already
    // met.
    c.unlockCondition.requireLevelNameText = {"Level 1-3", "G"};
    c.unlockCondition.minMedal = 4;
    GameObject& hint = world->createObject("LockHint", &chapter.transform());
    hint.addComponent<Text>();
    // The hint's text is compared below without a call to Refresh, so this frame has to fill it.
    world->frame(kFrame);
    EXPECT_FALSE(c.Unlocked());
    // G is cleared above: only what is still missing is listed.
    EXPECT_EQ(c.LockText(), "Locked · Clear Level 1-3 · Collect 4 medals (you have 0)");
    // Off the map's nodes a campaign group reads as its node would; other groups keep their names.
    EXPECT_EQ(UnlockText::LevelLabel(*world, "Level 2-4"), "2-4");
    // With nothing after the prefix the name stays whole, so the label does not end up empty.
    EXPECT_EQ(UnlockText::LevelLabel(*world, "Level "), "Level ");
    EXPECT_EQ(UnlockText::LevelLabel(*world, "G"), "G");
    EXPECT_EQ(hint.getComponent<Text>()->text(), c.LockText());

    // Difficulty 0 is a real clear: what counts is that the entry is in the map, not that its
    // value is above zero.
    Clears("Level 1-3")[0] = 0;
    // Exactly the required number is enough, 4 of 4.
    GameDataManager::Instance()->medalCount = 4;
    c.Refresh();
    EXPECT_TRUE(c.Unlocked());
    EXPECT_FALSE(hint.activeSelf()) << "an open chapter shows no rule";
}

// The medal text stays empty while the group asks for no medals. The button points at `g`, so the
// changed condition shows after another Init.
TEST_F(WorldMapTest, LevelColourByTypeAndMedalPanelOnlyWhenMedalsAreNeeded) {
    LevelDataGroup_SO g = Group("G", 1);
    g.levelType = LevelType::Bouns;
    LevelSelectButton& b = Button(g);
    b.Init(&g);
    EXPECT_EQ(b.LevelColor(), b.bounsLevelColor);
    EXPECT_EQ(b.MedalText(), "");
    g.unlockCondition.minMedal = 7;
    b.Init(&g);
    EXPECT_EQ(b.MedalText(), "x07");
}

// The groups are members because the buttons made in Build keep pointing to them for the rest of
// the test.
class MapSceneTest : public WorldMapTest {
  protected:
    // A map with two chapter pages: page 1 holds A and B (B requires A and C), page 2 holds C.
    void Build() {
        GameObject& root = world->createObject("Map");
        // The root stays inactive while fields, pages and nodes are put in place, so the map comes
        // to life with its tree complete. Saved progress has to be set before Build, because its
        // last steps activate the root and run a frame.
        root.setActive(false);
        map = &root.addComponent<MapUIManager>();
        map->lineParent = "Content/Lines";
        map->chapterSelectButtonDatas = {{"1", "Content/Page1"}, {"2", "Content/Page2"}};
        GameObject& content = world->createObject("Content", &root.transform());
        world->createObject("Lines", &content.transform());
        GameObject& p1 = world->createObject("Page1", &content.transform());
        GameObject& p2 = world->createObject("Page2", &content.transform());
        a = Group("A", 1);
        b = Group("B", 1);
        c = Group("C", 1);
        b.unlockCondition.requireLevelNameText = {"A", "C"};
        Button(a, &p1.transform()).transform().setLocalPosition({0, 0, 0});
        // With A at the origin this gives round numbers for the line between them: length 500 and
        // midpoint (150, 200).
        Button(b, &p1.transform()).transform().setLocalPosition({300, 400, 0});
        Button(c, &p2.transform()).transform().setLocalPosition({50, 50, 0});
        // These names must match the keys in chapterSelectButtonDatas, which tie each chapter to
        // its page.
        for (const char* n : {"1", "2"}) {
            GameObject& t = world->createObject(std::string("Chapter") + n, &root.transform());
            t.addComponent<Toggle>();
            t.addComponent<ChapterSelectButton>().chapterNameText = n;
        }
        root.setActive(true);
        world->frame(kFrame);
    }
    Vec3 ContentPos() { return map->Content()->localPosition(); }

    MapUIManager* map = nullptr;
    LevelDataGroup_SO a, b, c;
};

// A saved position of (0, 0) counts as none, so the content goes to the default and not to the
// origin.
TEST_F(MapSceneTest, FirstVisitAndZeroSavedPositionStartAtTheDefault) {
    GameDataManager::Instance()->lastExitDeltaPosX = 0;
    GameDataManager::Instance()->lastExitDeltaPosY = 0;
    Build();
    EXPECT_EQ(ContentPos(), (Vec3{-960, 540, 0}));
}

TEST_F(MapSceneTest, SavedPageReopensKeepingItsScrollWhileAPickedPageResetsIt) {
    auto* progress = GameDataManager::Instance();
    // B requires both A and C, so both clears are needed for it to be unlocked and its line to be
    // drawn.
    Clears("A")[0] = 0;
    Clears("C")[0] = 0;
    progress->lastExitDeltaPosX = -100;
    progress->lastExitDeltaPosY = 200;
    progress->lastExitChapterPageNameText = "1";
    Build();
    EXPECT_EQ(map->currentChapterName, "1");
    EXPECT_EQ(ContentPos(), (Vec3{-100, 200, 0}));
    // B is unlocked; its line to A is drawn, its line to C (on the hidden page) is not.
    ASSERT_EQ(map->LineParent()->childCount(), 1);
    auto* line = dynamic_cast<RectTransform*>(map->LineParent()->child(0));
    ASSERT_NE(line, nullptr);
    // The line is a box stretched between the nodes: its width is their distance, sqrt(300² +
    // 400²) = 500, and it sits at their midpoint.
    EXPECT_NEAR(line->sizeDelta().x, 500, 0.01);
    EXPECT_NEAR(line->anchoredPosition().x, 150, 0.01);
    EXPECT_NEAR(line->anchoredPosition().y, 200, 0.01);
    // The rotation is in degrees with the sign turned: atan2(400, -300) is about 126.87, so about
    // -126.87 is expected.
    EXPECT_NEAR(line->localRotation(), -std::atan2(400.0f, -300.0f) * 180 / kPi, 0.01);

    map->content = "Content";
    // Picking the other page drops the restored scroll (-100, 200) and puts the content back at
    // the default.
    MapEventHander::CallClickChapterButtonEvent("2", false);
    EXPECT_EQ(map->currentChapterName, "2");
    EXPECT_EQ(ContentPos(), (Vec3{-960, 540, 0}));
    world->frame(kFrame); // the old lines go at the end of the frame
    // C requires no level, so page 2 has no lines of its own.
    EXPECT_EQ(map->LineParent()->childCount(), 0);

    // Leaving stores the page and scroll as they are now, so the reset x of -960 replaces the -100
    // saved earlier.
    MapEventHander::CallBackToMenuEvent();
    EXPECT_EQ(progress->lastExitChapterPageNameText, std::optional<std::string>("2"));
    EXPECT_EQ(progress->lastExitDeltaPosX, -960);
}

// Nothing is cleared here, so B lacks both its requirements, while A has none and is open from the
// start.
TEST_F(MapSceneTest, LockedLevelShowsOnlyItsOutline) {
    Build();
    MapEventHander::CallClickChapterButtonEvent("1", true);
    for (auto* node : world->findObjectsOfType<LevelSelectButton>()) {
        // All nodes are named "Node", so they are told apart by the address of their group.
        if (node->LevelDatas() == &b) {
            EXPECT_FALSE(node->Unlocked());
        }
        if (node->LevelDatas() == &a) {
            EXPECT_TRUE(node->Unlocked());
        }
    }
}

} // namespace
} // namespace hs::game::test
