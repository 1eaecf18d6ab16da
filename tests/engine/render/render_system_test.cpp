// The render system in a world: draw order, culling, the tone component, overlays and the null renderer.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/screen_tone.h"
#include "engine/render/sprite_renderer.h"
#include "tests/engine/render/canvas.h"

namespace hs {
namespace {

using test::Canvas;
using test::near;

// A 160x90 canvas with a camera of size 4.5: 10 pixels per world unit, centred on the origin.
struct Scene {
    Canvas canvas{160, 90};
    World world;
    // Declared after the canvas and the world because it is initialised from both. The world is
    // also destroyed before the canvas, so the renderer outlives the system that points to it.
    RenderSystem& rs;
    Camera* camera = nullptr;
    Scene() : rs(world.addSystem<RenderSystem>(&canvas.renderer())) {
        rs.setAutoPresent(false);
        // Listed from back to front.
        rs.setSortingLayers({"Back", "Default", "Front"});
        // Hard edges keep the pixels beside a border at their full colour, so checks can read
        // close to it.
        canvas.renderer().setAntialias(false);
        auto& cam = world.createObject("Camera");
        camera = &cam.addComponent<Camera>();
        camera->setOrthographicSize(4.5f);
        camera->setBackground(Color::black());
    }
    // Places a sprite by world position. Creation order matters to callers, as it settles ties
    // between equal layers and orders.
    SpriteRenderer& sprite(Vec2 at, Color color, std::string layer = "Default", int order = 0) {
        auto& go = world.createObject("Sprite");
        go.transform().setPosition2D(at);
        auto& s = go.addComponent<SpriteRenderer>();
        s.setColor(color);
        s.setSortingLayer(std::move(layer));
        s.setOrderInLayer(order);
        return s;
    }
    // Goes through the camera, so a check follows it when it moves. With the camera at the origin,
    // {0.1, 0} lands on pixel 81, 45.
    test::Rgba pixelAt(Vec2 world) {
        Vec2 p = camera->worldToScreen(world);
        return canvas.at(int(p.x), int(p.y));
    }
};

const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

TEST(RenderSystem, SortingLayerThenOrderThenCreationDecideWhatIsOnTop) {
    struct Case {
        const char* what;
        const char* layerA;
        int orderA;
        const char* layerB;
        int orderB;
        bool bOnTop; // B is always created second
    };
    const Case cases[] = {
        {"later creation wins a tie", "Default", 0, "Default", 0, true},
        {"higher order wins", "Default", 5, "Default", 0, false},
        {"later layer beats order", "Front", -10, "Default", 100, false},
        {"earlier layer loses", "Back", 0, "Default", 0, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // A new scene for each case, so no sprites remain from the one before.
        Scene s;
        s.sprite({0, 0}, kRed, k.layerA, k.orderA);
        s.sprite({0.2f, 0}, kBlue, k.layerB, k.orderB);
        s.world.frame(1 / 60.0f);
        // The sprites are 0.2 apart; this point between their centres is covered by both, so its
        // colour is that of the upper one.
        auto p = s.pixelAt({0.1f, 0});
        if (k.bOnTop)
            EXPECT_TRUE(near(p, 0, 0, 255));
        else
            EXPECT_TRUE(near(p, 255, 0, 0));
    }
}

TEST(RenderSystem, SpritesFollowTheirTransformAndSize) {
    Scene s;
    auto& sp = s.sprite({3, 2}, kGreen);
    // Now covers x 2 to 4 and y 1.5 to 2.5.
    sp.setSize({2, 1});
    s.world.frame(1 / 60.0f);
    // Only 0.1 inside the right edge, so a width that was ignored or applied wrongly would miss
    // it.
    EXPECT_TRUE(near(s.pixelAt({3.9f, 2}), 0, 255, 0));
    EXPECT_TRUE(near(s.pixelAt({3, 2.6f}), 0, 0, 0)); // half height is 0.5
    EXPECT_TRUE(near(s.pixelAt({0, 0}), 0, 0, 0));
}

TEST(RenderSystem, CullsWhatTheCameraCannotSeeAndSkipsInactiveObjects) {
    Scene s;
    s.sprite({0, 0}, kRed);
    // The view is 16 units wide, from -8 to 8, so this one is far outside.
    s.sprite({50, 0}, kRed);
    auto& hidden = s.sprite({1, 1}, kBlue);
    hidden.gameObject().setActive(false);
    s.world.frame(1 / 60.0f);
    EXPECT_EQ(s.rs.drawnCount(), 1);
    // The inactive sprite appears in neither count; culled means active but out of view.
    EXPECT_EQ(s.rs.culledCount(), 1);
    EXPECT_TRUE(near(s.pixelAt({1, 1}), 0, 0, 0));
    // Moving the camera brings the far one in.
    s.camera->transform().setPosition2D({50, 0});
    // The view now runs from x 42 to 58. Culling is decided anew in each frame.
    s.world.frame(1 / 60.0f);
    EXPECT_TRUE(near(s.pixelAt({50, 0}), 255, 0, 0));
}

TEST(RenderSystem, LetterboxBarsStayBlackOutsideTheViewport) {
    Canvas canvas(100, 100);
    World world;
    auto& rs = world.addSystem<RenderSystem>(&canvas.renderer());
    rs.setAutoPresent(false);
    auto& cam = world.createObject("Camera").addComponent<Camera>();
    // On a square canvas of 100 pixels a 16:9 view is about 56 high, which leaves bars of about 22
    // above and below. The checks at y 5 and 95 fall into them.
    cam.setKeepAspect(16.0f / 9.0f);
    cam.setBackground(kBlue);
    world.frame(1 / 60.0f);
    EXPECT_TRUE(near(canvas.at(50, 50), 0, 0, 255));
    EXPECT_TRUE(near(canvas.at(50, 5), 0, 0, 0));
    EXPECT_TRUE(near(canvas.at(50, 95), 0, 0, 0));
}

TEST(RenderSystem, ScreenToneScalesTheWorldButNotTheInterfaceAboveIt) {
    Scene s;
    s.camera->setBackground(Color{1, 1, 1, 1});
    auto& tone = s.camera->gameObject().addComponent<ScreenTone>();
    // The tone multiplies each channel, so the white background becomes 128, 255, 0.
    tone.setTone({0.5f, 1, 0});
    int overlayRan = 0;
    s.rs.addOverlay([&](Renderer& r) {
        ++overlayRan;
        // Blue is the channel that the tone sets to zero. If the overlay were toned as well, this
        // square would turn black.
        r.fillRect({0, 0, 10, 10}, Color{0, 0, 1, 1});
        r.fillRect({150, 0, 10, 10}, Color{1, 1, 1, 0.5f}); // half see-through: blends over the toned world
    });
    s.world.frame(1 / 60.0f);
    EXPECT_EQ(overlayRan, 1);
    EXPECT_TRUE(near(s.canvas.at(80, 45), 128, 255, 0, 3));
    EXPECT_TRUE(near(s.canvas.at(5, 5), 0, 0, 255, 3));
    // Half white over the toned 128, 255, 0 gives about 191, 255, 128. Toning after the overlay
    // would have lost the blue.
    EXPECT_TRUE(near(s.canvas.at(155, 5), 191, 255, 128, 4));
    tone.setEnabled(false);
    // A new frame is needed before the change can be seen in the pixels.
    s.world.frame(1 / 60.0f);
    EXPECT_TRUE(near(s.canvas.at(80, 45), 255, 255, 255));
}

TEST(RenderSystem, OverlaysRunInOrderAndCanBeRemoved) {
    Scene s;
    std::string calls;
    s.rs.addOverlay([&](Renderer&) { calls += "b"; }, 2);
    // Added second but with the lower order, so it runs first. The returned number is the handle
    // for removing it.
    int a = s.rs.addOverlay([&](Renderer&) { calls += "a"; }, 1);
    s.world.frame(1 / 60.0f);
    s.rs.removeOverlay(a);
    s.world.frame(1 / 60.0f);
    // The first frame gives "ab", the second only "b".
    EXPECT_EQ(calls, "abb");
}

TEST(RenderSystem, UnknownSortingLayerWarnsOnceAndDrawsInTheFirst) {
    Scene s;
    // Must exist before the first frame, when the unknown name is met.
    LogCapture log;
    s.sprite({0, 0}, kRed, "Nowhere");
    s.sprite({0, 0}, kBlue, "Back");
    s.world.frame(1 / 60.0f);
    // The second frame meets the same name again and must stay quiet.
    s.world.frame(1 / 60.0f);
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.contains("Nowhere"));
    // This pins down the fallback: had the red sprite gone into Default it would cover the blue
    // one.
    EXPECT_TRUE(near(s.pixelAt({0, 0}), 0, 0, 255)); // same layer as Back, created later
}

TEST(RenderSystem, NullRendererCountsWithoutDrawing) {
    World world;
    // Built without an SDL renderer, which makes it the null renderer.
    Renderer null;
    ASSERT_TRUE(null.isNull());
    auto& rs = world.addSystem<RenderSystem>(&null);
    world.createObject("Camera").addComponent<Camera>();
    for (int i = 0; i < 3; ++i)
        world.createObject("S").addComponent<SpriteRenderer>();
    world.frame(1 / 60.0f);
    // The sprites pass through sorting and culling as usual, so game code sees the same counts as
    // with a real output.
    EXPECT_EQ(rs.drawnCount(), 3);
    EXPECT_EQ(null.lastFrameStats().drawCalls, 0);
    // The camera still learns the (headless) screen size for screen-to-world conversions.
    EXPECT_EQ(rs.mainCamera()->screenSize(), (Vec2{1280, 720}));
}

TEST(RenderSystem, ComponentsMadeBeforeTheSystemAreFound) {
    Canvas canvas(160, 90);
    World world;
    auto& cam = world.createObject("Camera").addComponent<Camera>();
    cam.setOrthographicSize(4.5f);
    auto& go = world.createObject("S");
    go.addComponent<SpriteRenderer>().setColor(kGreen);
    canvas.renderer().setAntialias(false);
    // Added last on purpose: the system has to pick up the camera and the sprite that already
    // exist, not only those added later.
    auto& rs = world.addSystem<RenderSystem>(&canvas.renderer());
    rs.setAutoPresent(false);
    world.frame(1 / 60.0f);
    EXPECT_EQ(rs.drawnCount(), 1);
    EXPECT_TRUE(near(canvas.at(80, 45), 0, 255, 0));
    world.destroy(go);
    // The count is read after another frame has run, which gives the destruction time to take
    // effect.
    world.frame(1 / 60.0f);
    // The camera is still alive, so the count covers renderables and not cameras.
    EXPECT_EQ(rs.registeredCount(), 0u);
}

} // namespace
} // namespace hs
