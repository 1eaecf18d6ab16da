// The world map's chapter pages on the shipped content: each shows its level nodes and the lines between
// them, the second chapter opens when its condition is met; and dragging: the page follows the finger from
// its ground or its nodes, is held so that the view stays on the page, keeps the dragged position for the
// next visit, and drags that begin on a panel above the map leave it alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/core/scene_manager.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_const_config.h"
#include "game/core/map_event_hander.h"
#include "game/progress/game_data_manager.h"
#include "game/progress/world_map/chapter_select_button.h"
#include "game/progress/world_map/level_select_button.h"
#include "game/progress/world_map/map_drag_area.h"
#include "game/progress/world_map/map_ui_manager.h"
#include "tests/game/game_fixture.h"
#include "tools/game_setup.h"

namespace hs::game::test {
namespace {

TEST(MapDragAreaClamp, HoldsTheViewInsideThePage) {
    const Vec2 half{960, 540}, open{-960, 540};
    // A page three views wide and two high, its top left at the content's origin.
    const MapDragArea::Area page{0, -2160, 5760, 0};
    struct Case {
        Vec2 wanted, held;
    };
    const Case cases[] = {
        {{-960, 540}, {-960, 540}},   // the opening view
        {{-2000, 900}, {-2000, 900}}, // inside
        {{0, 540}, {-960, 540}},      // past the left edge
        {{-9000, 540}, {-4800, 540}}, // past the right edge: 960 - 5760
        {{-960, 0}, {-960, 540}},     // past the top
        {{-960, 5000}, {-960, 1620}}, // past the bottom: -540 + 2160
    };
    for (const Case& c : cases) {
        Vec2 held = MapDragArea::Clamp(c.wanted, page, half, open);
        EXPECT_EQ(held.x, c.held.x) << c.wanted.x << ", " << c.wanted.y;
        EXPECT_EQ(held.y, c.held.y) << c.wanted.x << ", " << c.wanted.y;
    }
    // A page no larger than the view stays where it opens.
    Vec2 held = MapDragArea::Clamp({-500, 100}, {0, -1080, 1920, 0}, half, open);
    EXPECT_EQ(held.x, -960);
    EXPECT_EQ(held.y, 540);
}

// The world map scene of the shipped content at 1280 x 720, driven by touches.
class WorldMapDrag : public ::testing::Test {
  protected:
    void SetUp() override {
        tools::GameSetupOptions options;
        options.dataDir = dir.str();
        options.sceneObjects = true;
        Diagnostics diag;
        ASSERT_TRUE(session.start(options, diag)) << diag.toString();
        input = &world().system<Input>();
        input->setScreenSize(1280, 720);
        world().system<EventSystem>().setScreenSize({1280, 720});
        GameDataManager::Instance()->levelDifficulty = Difficulty::Normal; // no first-visit question
        auto load = world().getSystem<SceneManager>()->loadSceneAsync(session.config()->mapSceneIndex);
        for (int i = 0; i < 600 && !load->isDone(); ++i)
            session.frame();
        ASSERT_TRUE(load->isDone() && !load->failed());
        Frames(120); // the scene's fade and panels settle
        map = world().findObjectOfType<MapUIManager>();
        ASSERT_NE(map, nullptr);
        drag = world().findObjectOfType<MapDragArea>();
        ASSERT_NE(drag, nullptr) << "the world map has no drag area";
    }
    World& world() { return session.world(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            session.frame();
    }
    // A finger pressed at from, moved to to in steps, lifted there.
    void Drag(Vec2 from, Vec2 to) {
        input->injectTouch(1, TouchPhase::Began, from);
        Frames(1);
        for (int i = 1; i <= 10; ++i) {
            input->injectTouch(1, TouchPhase::Moved, from + (to - from) * (static_cast<float>(i) / 10));
            Frames(1);
        }
        input->injectTouch(1, TouchPhase::Ended, to);
        Frames(2);
    }
    Vec2 ContentPos() { return map->Content()->localPosition().xy(); }
    LevelSelectButton* FirstNode() {
        for (auto* b : world().findObjectsOfType<LevelSelectButton>())
            if (b->gameObject().activeInHierarchy()) return b;
        return nullptr;
    }
    // The page made wider than the view: its last node moved far to the right.
    void WidenThePage() {
        LevelSelectButton* node = nullptr;
        for (auto* b : world().findObjectsOfType<LevelSelectButton>())
            if (b->gameObject().activeInHierarchy()) node = b;
        ASSERT_NE(node, nullptr);
        Transform& parent = *node->transform().parent();
        parent.setLocalPosition({4000, parent.localPosition().y, 0});
    }

    TempDir dir;
    tools::GameSession session;
    Input* input = nullptr;
    MapUIManager* map = nullptr;
    MapDragArea* drag = nullptr;
};

TEST_F(WorldMapDrag, APageWiderThanTheViewFollowsTheFingerAndStopsAtItsEdge) {
    WidenThePage();
    ASSERT_EQ(ContentPos(), (Vec2{-960, 540}));
    // 200 window pixels are 300 interface units at 1280 x 720 (the canvas is 1920 wide).
    Drag({900, 650}, {700, 650});
    EXPECT_NEAR(ContentPos().x, -1260, 1);
    EXPECT_NEAR(ContentPos().y, 540, 1) << "the page is no higher than the view";
    // Far to the right the view stops at the page's edge: the moved node and its margin.
    Drag({1200, 650}, {100, 650});
    Drag({1200, 650}, {100, 650});
    Drag({1200, 650}, {100, 650});
    EXPECT_NEAR(ContentPos().x, 960 - (4000 + drag->margin), 1);
    // And back to the left no further than the leftmost node and its margin (or the opening view).
    for (int i = 0; i < 4; ++i)
        Drag({100, 650}, {1200, 650});
    EXPECT_NEAR(ContentPos().x, -960 - std::min(0.0f, drag->PageArea().left), 1);
}

TEST_F(WorldMapDrag, ADragFromANodeMovesThePageWithoutOpeningTheLevel) {
    WidenThePage();
    LevelSelectButton* node = nullptr;
    for (auto* b : world().findObjectsOfType<LevelSelectButton>())
        if (!node && b->gameObject().activeInHierarchy() && b->Unlocked()) node = b;
    ASSERT_NE(node, nullptr);
    auto* body = dynamic_cast<RectTransform*>(node->transform().find("Body"));
    ASSERT_NE(body, nullptr);
    struct Opened {
        int count = 0;
        void OnClickLevelButtonEvent(const LevelDataGroup_SO*) { ++count; }
    } opened;
    MapEventHander::ClickLevelButtonEvent.Subscribe(&opened, &Opened::OnClickLevelButtonEvent);
    Vec2 at = body->screenRect().center();
    Drag(at, at + Vec2{-200, 0});
    MapEventHander::ClickLevelButtonEvent.Unsubscribe(&opened, &Opened::OnClickLevelButtonEvent);
    EXPECT_NEAR(ContentPos().x, -1260, 1);
    EXPECT_EQ(opened.count, 0) << "a drag is no tap";
}

TEST_F(WorldMapDrag, TheDraggedPositionIsKeptWhenALevelIsOpened) {
    WidenThePage();
    Drag({900, 650}, {700, 650});
    Vec2 dragged = ContentPos();
    MapEventHander::ClickLevelButtonEvent.Invoke(FirstNode()->LevelDatas());
    EXPECT_EQ(GameDataManager::Instance()->lastExitDeltaPosX, dragged.x);
    EXPECT_EQ(GameDataManager::Instance()->lastExitDeltaPosY, dragged.y);
}

TEST_F(WorldMapDrag, ADragOverTheChapterTogglesLeavesThePage) {
    WidenThePage();
    Transform* chapters =
        world().find("WorldMap/Chapters") ? &world().find("WorldMap/Chapters")->transform() : nullptr;
    ASSERT_NE(chapters, nullptr);
    auto* toggle = dynamic_cast<RectTransform*>(chapters->child(0));
    ASSERT_NE(toggle, nullptr);
    Vec2 at = toggle->screenRect().center();
    Drag(at, at + Vec2{-300, 0});
    EXPECT_EQ(ContentPos(), (Vec2{-960, 540}));
}

// Both pages on the content as it stands: every level group of a page's chapter has its node, and every
// unlocked node a line to each requirement on the same page; the second chapter's tab opens with its
// condition.
TEST_F(WorldMapDrag, BothChapterPagesShowTheirNodesAndLinesAndTheSecondOpensWithItsCondition) {
    ChapterSelectButton* second = nullptr;
    for (auto* c : world().findObjectsOfType<ChapterSelectButton>())
        if (c->chapterNameText == "2") second = c;
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->Unlocked()) << "a newcomer has not met the second chapter's condition";
    // Every level cleared: the condition is met once the tab looks again (as on the next visit).
    auto* progress = GameDataManager::Instance();
    for (auto* group : session.levelGroups())
        progress->clearLevelChallengeIndexDict[group->levelNameText][0] = 0;
    progress->medalCount = 999;
    for (auto* c : world().findObjectsOfType<ChapterSelectButton>())
        c->Refresh();
    EXPECT_TRUE(second->Unlocked());
    for (const char* chapter : {"1", "2"}) {
        SCOPED_TRACE(chapter);
        MapEventHander::CallClickChapterButtonEvent(chapter, false);
        Frames(2);
        EXPECT_EQ(map->currentChapterName, chapter);
        std::set<std::string> shown;
        int lines = 0;
        for (auto* b : world().findObjectsOfType<LevelSelectButton>()) {
            if (!b->gameObject().activeInHierarchy() || !b->LevelDatas()) continue;
            EXPECT_EQ(b->LevelDatas()->levelChapterNameText, chapter) << b->LevelDatas()->levelNameText;
            EXPECT_TRUE(b->Unlocked()) << b->LevelDatas()->levelNameText;
            shown.insert(b->LevelDatas()->levelNameText);
        }
        for (auto* b : world().findObjectsOfType<LevelSelectButton>())
            if (b->gameObject().activeInHierarchy() && b->LevelDatas())
                for (auto& need : b->LevelDatas()->unlockCondition.requireLevelNameText)
                    lines += shown.count(need) ? 1 : 0;
        for (auto* group : session.levelGroups()) {
            if (group->levelChapterNameText != chapter) continue;
            EXPECT_TRUE(shown.count(group->levelNameText)) << group->levelNameText << " has no node";
        }
        EXPECT_FALSE(shown.empty());
        EXPECT_EQ(map->LineParent()->childCount(), lines);
    }
}

} // namespace
} // namespace hs::game::test
