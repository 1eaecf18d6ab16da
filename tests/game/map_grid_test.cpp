// The map grid: reading the level layer, conversions on cell edges, holes, the moving borders, and the
// solid hills and borders.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/world.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics_world.h"
#include "game/core/level_event_hander.h"
#include "game/core/level_state_manager.h"
#include "game/level/level_time_manager.h"
#include "game/map/map_data_manager.h"
#include "game/map/tilemap.h"
#include "game/services/audio_config.h"
#include "game/services/audio_manager.h"
#include "game/services/screen_vfx_manager.h"
#include "tests/game/content_fixture.h"
#include "tests/game/map_fixtures.h"

using namespace hs;
using namespace hs::game;
using hs::game::test::MakeLevelLayer;

namespace {

// A 4 x 3 map whose top-left cell is the tile-layer cell (-2, 3): bounds x -2..2, y 1..4.
class MapGridTest : public ::testing::Test {
  protected:
    void SetUp() override {
        map_ = &world_.createObject("Managers").addComponent<MapDataManager>();
        map_->shadowWidth = 1;
        level_ = &MakeLevelLayer(world_, {"G$CH", "SBPG", "GGHS"}, -2, 3);
        map_->Init({level_});
    }
    void TearDown() override { LevelEventHander::ResetAll(); }

    void RunRealSeconds(float seconds) {
        for (float t = 0; t < seconds; t += 0.05f)
            world_.frame(0.05f);
    }

    World world_;
    MapDataManager* map_ = nullptr;
    Tilemap* level_ = nullptr;
};

} // namespace

TEST_F(MapGridTest, InitReadsBoundsKindsAndDisplayLayers) {
    EXPECT_EQ(map_->leftBound, -2);
    EXPECT_EQ(map_->rightBound, 2);
    EXPECT_EQ(map_->downBound, 1);
    EXPECT_EQ(map_->upBound, 4);
    EXPECT_EQ(map_->Width(), 4);
    EXPECT_EQ(map_->Height(), 3);
    EXPECT_EQ(map_->StartMapMidPos(), Vec2(0, 2.5f));

    const auto& grid = map_->Tilemap_TileType();
    EXPECT_EQ(grid(0, 0), TileType::Ground);
    EXPECT_EQ(grid(0, 1), TileType::Gold);
    EXPECT_EQ(grid(0, 2), TileType::Crystal);
    EXPECT_EQ(grid(0, 3), TileType::Hill);
    EXPECT_EQ(grid(1, 0), TileType::Sea);
    EXPECT_EQ(grid(1, 1), TileType::BrokenGround);
    EXPECT_EQ(grid(1, 2), TileType::Spawner);
    EXPECT_EQ(grid(2, 3), TileType::Sea);

    // Each tile moves to its display layer at the same cell; gold and crystal go with the ground.
    EXPECT_EQ(map_->groundTilemap->GetTileName(-1, 3), "Gold");
    EXPECT_EQ(map_->groundTilemap->GetTileName(0, 3), "Crystal");
    EXPECT_EQ(map_->groundTilemap->GetTileName(1, 3), "");
    EXPECT_EQ(map_->hillTilemap->GetTileName(1, 3), "Hill");
    EXPECT_EQ(map_->seaTilemap->GetTileName(-2, 2), "Sea");
    EXPECT_EQ(map_->brokenTilemap->GetTileName(0, 2), "Spawner");
    EXPECT_EQ(map_->brokenTilemap->GetTileName(-1, 2), "BrokenGround");
    EXPECT_EQ(map_->groundTilemap->tileCount() + map_->hillTilemap->tileCount() +
                  map_->seaTilemap->tileCount() + map_->brokenTilemap->tileCount(),
              12);
    EXPECT_EQ(map_->groundTilemap->transform().parent(), level_->transform().parent());
    EXPECT_FALSE(level_->gameObject().activeSelf()) << "only the display layers are seen";

    // The strips lie just outside their edges.
    EXPECT_EQ(map_->upBounder->transform().position(), Vec3(0, 5, 0));
    EXPECT_EQ(map_->upBounder->transform().localScale(), Vec3(8, 2, 1));
    EXPECT_EQ(map_->downBounder->transform().position(), Vec3(0, 0, 0));
    EXPECT_EQ(map_->leftBounder->transform().position(), Vec3(-3, 2.5f, 0));
    EXPECT_EQ(map_->leftBounder->transform().localScale(), Vec3(2, 6, 1));
    EXPECT_EQ(map_->rightBounder->transform().position(), Vec3(3, 2.5f, 0));
    EXPECT_EQ(map_->startPos, (std::array<float, 4>{-3, 5, 3, 0}));
}

TEST_F(MapGridTest, PointsOnCellEdgesBelongToTheCellRightAndBelow) {
    struct Case {
        Vec2 point;
        Vector2Int cell; // column, row
        TileType tile;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const int lowest = std::numeric_limits<int32_t>::min();
    const Case cases[] = {
        {{-2, 4}, {0, 0}, TileType::Ground},        // the map's top-left corner
        {{-2, 3}, {0, 1}, TileType::Sea},           // on a horizontal line: the cell below
        {{-1, 3.5f}, {1, 0}, TileType::Gold},       // on a vertical line: the cell to the right
        {{1.999f, 1.001f}, {3, 2}, TileType::Sea},  // just inside the bottom-right corner
        {{2, 2.5f}, {4, 1}, TileType::None},        // x = rightBound is outside
        {{0.5f, 1}, {2, 3}, TileType::None},        // y = downBound is row `height`, outside
        {{-2.001f, 3.5f}, {-1, 0}, TileType::None}, // left of the map
        {{0, 4.001f}, {2, -1}, TileType::None},     // above it
        {{inf, 2}, {lowest, 2}, TileType::None},    // what does not fit floors to the lowest integer
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "point " << c.point.x << ", " << c.point.y);
        EXPECT_EQ(map_->WorldToArrayPos(c.point), c.cell);
        EXPECT_EQ(map_->GetTile(c.point), c.tile);
    }
    EXPECT_EQ(map_->WorldPosToGirdMedium(Vec2(-1, 3)), Vec2(-0.5f, 2.5f));
    EXPECT_EQ(map_->ArrayToWorldPos(2, 3), Vec2(1.5f, 1.5f));
    EXPECT_EQ(map_->WorldToArrayPos(map_->ArrayToWorldPos(2, 3)), (Vector2Int{3, 2}));
}

TEST(MapGrid, AHoleLeavesEveryLaterCellEmpty) {
    World world;
    auto& map = world.createObject("Managers").addComponent<MapDataManager>();
    Tilemap& level = MakeLevelLayer(world, {"GGG", "G.S", "HHH"});
    map.Init({&level});
    ASSERT_EQ(map.Width(), 3);
    ASSERT_EQ(map.Height(), 3);
    const auto& grid = map.Tilemap_TileType();
    EXPECT_EQ(grid(1, 0), TileType::Ground);
    for (auto [row, col] : {std::pair{1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}}) {
        SCOPED_TRACE(::testing::Message() << "row " << row << ", column " << col);
        EXPECT_EQ(grid(row, col), TileType::None);
    }
    EXPECT_EQ(map.seaTilemap->tileCount(), 0);
    EXPECT_EQ(map.hillTilemap->tileCount(), 0);
}

TEST_F(MapGridTest, BorderMovesChangeThePlayableAreaAtOnceAndSlideTheStrip) {
    map_->MoveBounder(BounderDir::Left, 2);
    EXPECT_EQ(map_->LeftBound(), 0);
    EXPECT_FALSE(map_->CheckIsInMap(0, 1, true));
    EXPECT_TRUE(map_->CheckIsInMap(0, 2, true));
    EXPECT_TRUE(map_->CheckIsInMap(0, 1, false)) << "the whole map is unchanged";
    EXPECT_EQ(map_->GetTile(Vec2(-0.5f, 3.5f)), TileType::Gold) << "tiles are read in the whole map";
    EXPECT_FLOAT_EQ(map_->leftBounder->transform().position().x, -3);

    RunRealSeconds(1);
    float halfway = map_->leftBounder->transform().position().x;
    EXPECT_GT(halfway, -3);
    EXPECT_LT(halfway, -2) << "InCubic is still slow at half time";
    RunRealSeconds(1.2f);
    EXPECT_FLOAT_EQ(map_->leftBounder->transform().position().x, -1);

    map_->MoveBounder(BounderDir::Left, -2);
    EXPECT_TRUE(map_->CheckIsInMap(0, 0, true));
    RunRealSeconds(2.2f);
    EXPECT_FLOAT_EQ(map_->leftBounder->transform().position().x, -3);

    // Outwards beyond the start: the outside of the map stays None.
    map_->MoveBounder(BounderDir::Down, -2);
    map_->MoveBounder(BounderDir::Right, -1);
    EXPECT_EQ(map_->DownBound(), -1);
    EXPECT_EQ(map_->RightBound(), 3);
    EXPECT_EQ(map_->GetTile(Vec2(0, 0.5f)), TileType::None);
    EXPECT_EQ(map_->GetTile(Vec2(2.5f, 2)), TileType::None);
    EXPECT_TRUE(map_->CheckIsInMap(2, 3, true));
    EXPECT_FALSE(map_->CheckIsInMap(3, 0, false));

    // A direction that names no border changes nothing.
    map_->MoveBounder(static_cast<BounderDir>(7), 3);
    EXPECT_EQ(map_->leftBoundMinus + map_->upBoundMinus, 0);
}

TEST_F(MapGridTest, ASecondMoveSnapsToTheEndOfTheFirstAndSlidesOn) {
    map_->MoveBounder(BounderDir::Up, 1);
    RunRealSeconds(0.5f);
    map_->MoveBounder(BounderDir::Up, 1);
    EXPECT_FLOAT_EQ(map_->upBounder->transform().position().y, 4) << "snapped to where the first move ends";
    EXPECT_EQ(map_->upBoundMinus, 2);
    EXPECT_EQ(map_->UpBound(), 2);
    EXPECT_FALSE(map_->CheckIsInMap(1, 0, true));
    EXPECT_TRUE(map_->CheckIsInMap(2, 0, true));
    RunRealSeconds(2.2f);
    EXPECT_FLOAT_EQ(map_->upBounder->transform().position().y, 3);
}

TEST_F(MapGridTest, BorderMovesFlashAndSoundExceptWhileTheLevelStarts) {
    auto& managers = world_.createObject("Services");
    auto& audio = managers.addComponent<AudioManager>();
    AudioConfig sounds;
    sounds.newAreaMoving = "area_moving";
    sounds.newAreaDisplay = "area_display";
    audio.SetSounds(&sounds);
    auto& screen = managers.addComponent<ScreenVFXManager>();
    auto& state = managers.addComponent<LevelStateManager>();
    auto& clock = managers.addComponent<LevelTimeManager>();
    clock.timeState = TimeState::Morning;
    auto clips = [&] {
        std::string s;
        for (auto& p : audio.PlayedSounds())
            s += p.clip + " ";
        return s;
    };

    // Loading: state None on the first morning. Silent at both ends.
    map_->MoveBounder(BounderDir::Right, 1);
    state.CurrentLevelState(LevelState::Preparation);
    RunRealSeconds(2.2f);
    EXPECT_EQ(clips(), "");
    EXPECT_EQ(screen.FlashAlpha(), 0);

    // During the first preparation the move sounds, its end does not.
    map_->MoveBounder(BounderDir::Right, 1);
    EXPECT_EQ(clips(), "area_moving ");
    EXPECT_FLOAT_EQ(screen.FlashAlpha(), screen.defaultFlashColor.a);
    RunRealSeconds(2.2f);
    EXPECT_EQ(clips(), "area_moving ");

    // In the fight both ends sound, and the end comes after the 2 second slide.
    state.CurrentLevelState(LevelState::Fight);
    map_->MoveBounder(BounderDir::Right, -2);
    RunRealSeconds(1.5f);
    EXPECT_EQ(clips(), "area_moving area_moving ");
    RunRealSeconds(0.7f);
    EXPECT_EQ(clips(), "area_moving area_moving area_display ");
}

TEST_F(MapGridTest, ResetForgetsTheMap) {
    map_->MoveBounder(BounderDir::Left, 1);
    map_->ResetData();
    EXPECT_EQ(map_->Width(), 0);
    EXPECT_EQ(map_->leftBoundMinus, 0);
    EXPECT_EQ(map_->leftBounder, nullptr);
    EXPECT_TRUE(map_->Tilemap_TileType().empty());
    EXPECT_EQ(map_->GetTile(Vec2(0, 2)), TileType::None);
    EXPECT_FALSE(map_->CheckIsInMap(0, 0, false));
}

namespace {

// The grid on a world with the game's collision layers, so its hills and borders become solid.
class MapSolidsTest : public hs::game::test::ContentWorldTest {
  protected:
    void SetUp() override {
        ContentWorldTest::SetUp();
        // The fixture's managers already hold the single map grid.
        map_ = MapDataManager::Instance();
        ASSERT_NE(map_, nullptr);
        map_->shadowWidth = 1;
        // x 0..5, y -3..0; the hill run covers cells (0, 2) and (0, 3), the lone hill (2, 0).
        map_->Init({&MakeLevelLayer(*world, {"GGHHG", "GGGGG", "HGGGG"}, 0, -1)});
        world->frame(kFrame);
    }
    int Found(Vec2 at, const char* layer) {
        std::vector<Collider2D*> out;
        return physics->overlapCircle(at, 0.05f, LayerMask::get({layer}), out);
    }
    MapDataManager* map_ = nullptr;
};

} // namespace

// Enemies steer around hills and stay on the map only because these are solid; bullets bounce off them.
TEST_F(MapSolidsTest, HillCellsAndTheFourBordersAreSolid) {
    EXPECT_EQ(Found(map_->ArrayToWorldPos(0, 2), "Hill"), 1);
    EXPECT_EQ(Found(map_->ArrayToWorldPos(0, 3), "Hill"), 1) << "one box for the run";
    EXPECT_EQ(Found(map_->ArrayToWorldPos(2, 0), "Hill"), 1);
    EXPECT_EQ(Found(map_->ArrayToWorldPos(0, 1), "Hill"), 0);
    EXPECT_EQ(Found(map_->ArrayToWorldPos(0, 4), "Hill"), 0);
    EXPECT_EQ(Found(map_->ArrayToWorldPos(1, 2), "Hill"), 0);
    // Just outside each edge is border, just inside is not.
    for (Vec2 outside : {Vec2{2.5f, 0.1f}, Vec2{2.5f, -3.1f}, Vec2{-0.1f, -1.5f}, Vec2{5.1f, -1.5f}})
        EXPECT_EQ(Found(outside, "Border"), 1) << outside.x << ", " << outside.y;
    for (Vec2 inside : {Vec2{2.5f, -0.1f}, Vec2{2.5f, -2.9f}, Vec2{0.1f, -1.5f}, Vec2{4.9f, -1.5f}})
        EXPECT_EQ(Found(inside, "Border"), 0) << inside.x << ", " << inside.y;
}
