// Text labels: <size=N> runs scale with the canvas like the label's own font size.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace hs::test {
namespace {

class TextSizeTags : public UiFixture, public ::testing::WithParamInterface<std::pair<int, int>> {
  protected:
    // Height in pixels of what the label draws on a software screen of the parameter's size.
    float drawnHeight() {
        auto [width, height] = GetParam();
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA8888);
        SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
        float drawn = 0;
        {
            Renderer renderer(sdl);
            std::vector<SDL_Vertex> vertices;
            std::vector<int> indices;
            renderer.setCapture(&vertices, &indices);
            events.draw(renderer);
            renderer.flush();
            if (!vertices.empty()) {
                auto [lo, hi] = std::minmax_element(vertices.begin(), vertices.end(), [](auto& a, auto& b) {
                    return a.position.y < b.position.y;
                });
                drawn = hi->position.y - lo->position.y;
            }
        }
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
        return drawn;
    }
};

// Taken in screen pixels, the tag would draw 48 pixels high on 1280 x 720 (canvas scale 2/3) beside a
// 32-pixel label of the same reference size.
TEST_P(TextSizeTags, ATaggedRunMatchesALabelOfThatSize) {
    Text& label = rect(root(), "Label", {}, {600, 200}).gameObject().addComponent<Text>();
    label.wrap = false;
    label.fontSize = 24;
    label.setText("<size=48>H</size>");
    float tagged = drawnHeight();
    label.fontSize = 48;
    label.setText("H");
    float plain = drawnHeight();
    ASSERT_GT(plain, 0);
    EXPECT_NEAR(tagged, plain, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Screens, TextSizeTags,
                         ::testing::Values(std::pair{1280, 720}, std::pair{1920, 1080}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });

} // namespace
} // namespace hs::test
