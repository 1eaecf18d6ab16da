// Turns touches on the map into the game's notifications while a level runs: a tap on empty ground, a
// tap on a tower, and build mode, in which the next tap on the map places the tower picked on the build
// panel. Touches that begin or end on the interface are never taps on the map. Nothing here changes the
// game by itself except the build: everything else goes out through the cursor hub.
//
// The pointer is the first touch on the screen; there is no hover.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/reflect.h"
#include "game/core/singleton.h"

namespace hs {
class GameObject;
}

namespace hs::game {

struct LevelData_SO;
struct TowerData_SO;
class Tower;

class CursorManager final : public Singleton<CursorManager> {
  public:
    // A touch that moves further than this many pixels between down and up is a drag of the view.
    static constexpr float kMaxTapDistance = 50;

    const char* typeName() const override { return "CursorManager"; }

    // Interface objects that never count as a touch on the interface (set up with the scene).
    std::vector<GameObject*> ignoreTargetList;
    // Taps are only looked at while a level is being played.
    bool levelStart = false;
    bool isBuilding = false;
    // The tower picked for building; it stays set after build mode ends, until the next pick or load.
    TemplateRef towerTemplate;
    // Screen pixels (z = 0) where the current single touch began.
    Vec3 clickDownTouchScreenPos;
    bool touchDownInteractWithUI = false;
    // Screen pixels (z = 0) of the first touch when it was last seen.
    Vec3 lastTouchPosition;

    // The world point under the pointer: records the first touch's position (when one is down) and
    // converts the last recorded position through the main camera.
    Vec2 MouseWorldPos();
    bool IsBuilding() const { return isBuilding; }
    void IsBuilding(bool value) { isBuilding = value; }
    // Whether the first touch is over an interface element that is not ignored; false with no touch.
    bool InteractWithUI() const;
    // The tower on the cell under the pointer, or null.
    Tower* TowerAtMousePos();

    // The money a build of this kind costs now: the level's cost rate times the build cost, truncated.
    static int BuildCost(const TowerData_SO& towerData);

    void ResetData();
    void OnLevelLoadedEvent(const LevelData_SO* levelData);
    void OnLevelStartEvent(const LevelData_SO* levelData);
    void OnEnableUIEvent(const LevelData_SO* levelData);
    void OnDisableUIEvent(bool isVictory);
    void OnClickBuildButtonEvent(const TemplateRef& towerTemplate);
    void OnExitBuildModeEvent(bool hasbuild);

  protected:
    void onEnable() override;
    void onDisable() override;
    void update() override;
    bool updatesOnRealTime() const override { return true; }

  private:
    void UpdateMoveDistance();
    void CheckClickUpdate();
    void BuildingModeUpdate();
    // Exactly one touch, ending this frame, that neither began nor ends on the interface.
    bool IsMapTap() const;
    void RecordPointer();
    // A build tap that was refused: its cell flashes and the notice says why.
    void ExplainRefusedBuild(Vec2 at);
};

} // namespace hs::game
