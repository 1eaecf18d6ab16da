// The level camera: a 16:9 viewport with bars, the fly-in on the sun tower, one-finger pan, pinch and
// wheel zoom, edge scrolling while a tower is placed, the centre kept inside the playable area, screen
// shakes, the full-screen colour tone and the flight to the sun tower when a level ends.
//
// It lives on the main camera object next to a Camera (made when missing) and a ScreenTone (made when
// missing). It moves in lateUpdate, after the game logic of the frame, so a tap is read through the
// view the player saw when touching.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/reflect.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_handle.h"
#include "game/core/game_types.h"
#include "game/core/singleton.h"

namespace hs {
class Camera;
class ParticleEmitter;
class ScreenTone;
class Transform;
class World;
} // namespace hs

namespace hs::game {

struct LevelData_SO;

class CameraController final : public Singleton<CameraController> {
  public:
    const char* typeName() const override { return "CameraController"; }
    void reflect(Reflector& r) override;

    // The filter the finished frame goes through: its three factors are colorToneValue.
    ScreenTone* customToneMaterial = nullptr;
    Vec3 colorToneValue{1, 1, 1};
    // Tone units per real second of the running fade.
    float fadeSpeed = 1;
    Vec3 targetToneValue{1, 1, 1};
    // Screen weather, one effect per strength; the weather plays and stops them.
    std::vector<ParticleEmitter*> snowParticle, windParticle, stormParticle;
    // The edge-scroll zone is 3 x this many pixels wide.
    float screenEdgeBorder = 20;
    // World units per real second at orthographic size 5 (faster when zoomed out).
    float autoMoveSpeed = 6;
    Vec3 lastMousePosition;
    float leftMoveBound = 0, rightMoveBound = 0, upMoveBound = 0, downMoveBound = 0;
    bool startDrag = false;
    // Orthographic size per pixel of pinch.
    float zoomSpeedTouch = 0.01f;
    // Orthographic size per wheel step.
    float zoomSpeedWheel = 0.5f;
    float minZoom = 3, maxZoom = 12;
    CameraState cameraState = CameraState::Locked;
    std::optional<Vec2> oldTouchPositions[2];
    Vec2 oldTouchVector;
    float oldTouchDistance = 0;
    // The shake anchor, a child of the camera whose local offset the shake moves (made when missing).
    Transform* shakeTransform = nullptr;
    float startSize = 12, targetSize = 7;
    float scaleDuration = 1.5f;
    Ease scaleEase = Ease::OutCubic;
    float gameOverMoveDuration = 1.5f;
    Ease gameOverMoveEase = Ease::InOutCubic;
    float gameOverStartSize = 4;
    Ease gameOverSetSizeEase = Ease::OutCubic;
    float gameOverScaleDuration = 2;
    float gameOverTargetSize = 3;
    Ease gameOverScaleEase = Ease::InOutSine;
    Vec3 startShakeDeltaPos;
    bool useShakeEffect = false;
    bool levelStart = false;

    // The camera this controller drives (on its own object).
    Camera* MainCamera() const { return camera_; }
    // The camera screen points are read through: the controller's, else the render system's main camera,
    // else any camera in the world.
    static Camera* FindMainCamera(World& world);

    // The pointer's world position (the cursor manager's), z = 0.
    Vec3 MouseWorldPosition() const;

    // Letterboxes the view to 16:9 for the current screen size.
    void ResetCameraScale();
    void ShakeCamera(float duration, float strength);
    void SetScreenTone(Vec3 color, float duration);
    void SetCameraState(CameraState state) { cameraState = state; }
    // Reads the playable area into the move bounds and clamps the camera centre into it.
    void SetMoveBound();
    void OnLevelStartEvent(const LevelData_SO* levelData);
    void OnLevelOverEvent(bool isVictory, bool selfKill);

    // --- for the bot and the script runner ---
    // The window pixel at the centre of grid cell (row, column), through the camera as it is now.
    Vec2 CellToScreenPoint(int row, int column) const;
    // The window pixel of a world point.
    Vec2 WorldToScreenPoint(Vec2 world) const;
    // Whether a window pixel is inside the camera's viewport (not on a bar).
    bool IsOnScreen(Vec2 screenPoint) const;
    // Centres the view on a world point, clamped to the playable area (keeps any shake offset).
    void LookAt(Vec2 world);

  protected:
    void Awake() override;
    void lateUpdate() override;
    bool updatesOnRealTime() const override { return true; }

  private:
    void Movement();
    void Zoom();
    void ApplyShake();
    void UpdateTone(float realDt);
    void ClampPosition();
    Vec2 ScreenSize() const;
    bool PointerOverUI() const;
    bool IsBuilding() const;

    Camera* camera_ = nullptr;
    Vec2 appliedScreen_;
    Tween shake_;
};

} // namespace hs::game
