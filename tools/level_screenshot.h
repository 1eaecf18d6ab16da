// Screenshots of a level's battle scene at a chosen game time, as a player would see it, rendered without
// a display (dummy video driver, software renderer).
#pragma once

#include <string>

#include "tools/commands.h"

namespace hs::tools {

class GameSession;

struct LevelShotOptions {
    std::string levelName; // levelNameText of the group
    int challenge = 0;
    std::string mapTemplate;  // plays the level on this map object (see LevelRun::load)
    std::string scriptPath;   // a scenario script played first (optional)
    bool bot = false;         // the greedy bot plays until the moment
    double atGameSeconds = 0; // the moment, in game seconds since the level's start; 0: when it is ready
    std::string language;     // "en", "zh-CN"; empty keeps the session's
    int width = 1280, height = 720;
    // Zooms the camera out to show the whole playable area instead of the player's view.
    bool frameMap = false;
    std::string out;        // PNG file
    std::string contentDir; // images are read from here; the source tree's content/ when empty
};

// Opens a hidden window, gives the session's world a render system and a camera framing the map (when
// the scene has none), plays the level to the moment and writes the PNG. The session must be started
// and no level loaded. False with a reason in error.
bool takeLevelScreenshot(GameSession& session, const LevelShotOptions& options, std::string& error);

// heliostat-sim screenshot --level <levelNameText> [--challenge N] [--script FILE] [--bot greedy]
// [--at SECONDS] [--frame-map] [--map TEMPLATE] [--lang en|zh-CN] [--size WxH] [--seed N] [--difficulty D]
// [--data-dir DIR]
// --out FILE.png
int screenshotLevel(const Args& args);

} // namespace hs::tools
