// The whole game assembled once for the window game and for `heliostat-sim run`: content, world, the
// engine systems (input, drawing, audio, localization, scenes, physics layers), the managers, the
// screen cover and the first scene.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/diagnostics.h"
#include "tools/game_setup.h"

namespace hs {
class Renderer;
class World;
} // namespace hs

namespace hs::tools {

struct GameAppOptions {
    std::string contentDir;      // content/ of the source tree when empty
    std::string dataDir;         // the per-user data folder when empty (unless scratchDataDir)
    bool scratchDataDir = false; // a throw-away save folder (scripted runs)
    bool realAudio = false;      // an audio device; without one the game runs silent with a warning
    // "en", "zh-CN"; empty: the operating system's preferred language the table knows, else English.
    std::string language;
    uint64_t seed = 1;
    // Show each drawn frame in the window (off for scripted runs, which read frames back instead).
    bool presentFrames = false;
};

class GameApp {
  public:
    // Builds the game on `renderer` (the window's). False when the game cannot start (reported in diag).
    bool start(Renderer& renderer, const GameAppOptions& options, Diagnostics& diag);

    // One frame of dt real seconds; the screen size is the drawable size in pixels.
    void frame(float dt, int screenWidth, int screenHeight);
    // Frames are drawn only while drawing is on (scripted runs draw the frames they photograph).
    void setDrawing(bool on);
    // The number of the scene shown (-1 while the first one loads).
    int activeScene();
    // Writes the progress and the settings (quitting, and the end of a scripted run).
    void saveProgress();

    GameSession& session() { return session_; }
    World& world() { return session_.world(); }

  private:
    GameSession session_;
    Renderer* renderer_ = nullptr;
};

} // namespace hs::tools
