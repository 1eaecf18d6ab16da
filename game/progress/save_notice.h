// Tells the player that their progress could not be read (kept aside, or repaired) or could not be saved:
// one glowing line at the top of the main menu or the world map, in the menus' look, that fades in, holds
// and fades out on real time and never takes a touch. SaveLoadManager decides when (each kind once a run);
// this only puts the line up.
#pragma once

#include <cstdint>
#include <string>

namespace hs {
class GameObject;
class Transform;
class World;
} // namespace hs

namespace hs::game {

class SaveNotice final {
  public:
    static constexpr const char* kTemplate = "ui/menus/SaveNotice";
    static constexpr const char* kReadTerm = "UI_Save_ReadProblem";
    static constexpr const char* kWriteTerm = "UI_Save_WriteProblem";
    static constexpr float kFadeIn = 0.35f;
    static constexpr float kHold = 7.0f;
    static constexpr float kFadeOut = 0.6f;

    // The canvas of the main menu or of the world map when one is on screen and uncovered (no splash, no
    // scene change), else null: in a level, the line waits for the way back to the map.
    static Transform* MenuCanvas(World& world);
    // Puts the line for `term` on `canvas`; it removes itself once faded out. Null when the template is
    // missing.
    static GameObject* Show(World& world, Transform& canvas, const std::string& term);
};

} // namespace hs::game
