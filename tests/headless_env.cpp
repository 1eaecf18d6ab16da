// Every test binary runs headless (SDL's dummy video and audio drivers, its software renderer), whether
// ctest starts it or a developer does; a driver named in the environment still wins.
#include <cstdlib>

namespace {
const bool kHeadless = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    return true;
}();
} // namespace
