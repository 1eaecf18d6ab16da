// The level camera's frame step, level start and end, shakes and tone.
#include "game/services/camera_controller.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/screen_tone.h"
#include "engine/tween/tween.h"
#include "game/core/const_manager.h"
#include "game/level/level_data_manager.h"
#include "game/map/map_data_manager.h"
#include "game/services/cursor_manager.h"
#include "game/services/opinion_manager.h"

namespace hs::game {

namespace {

// Steers the level camera in lateUpdate: it fits the picture to 16:9, fades the screen tone, takes
// dragging, edge scrolling and zoom while the state is Free, and applies the shake last. Level
// start and level end lock the state and animate position and size; the end of the opening zoom
// sets it free. startShakeDeltaPos is the part of the camera's position that comes from the shake,
// so code that places or clamps the camera has to account for it. Awake comes first, as it
// supplies the camera, tone and shake anchor.
constexpr float kCameraZ = -10;
// How often a shake changes direction, per second, and how far each new direction may turn away from
// the opposite of the last one, in degrees.
constexpr float kShakeVibrato = 10;
constexpr float kShakeRandomness = 90;

// The player's edge-scroll setting (on when no settings are loaded, as in bare tests).
bool AutoBorderMove() {
    return OpinionManager::CurrentAutoBorderMove();
}

float Length(Vec3 v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

} // namespace

void CameraController::reflect(Reflector& r) {
    r.field("colorToneValue", colorToneValue);
    r.field("fadeSpeed", fadeSpeed, {.min = 0});
    r.field("screenEdgeBorder", screenEdgeBorder, {.min = 0});
    r.field("autoMoveSpeed", autoMoveSpeed, {.min = 0});
    r.field("zoomSpeedTouch", zoomSpeedTouch, {.min = 0});
    r.field("zoomSpeedWheel", zoomSpeedWheel, {.min = 0});
    r.field("minZoom", minZoom, {.min = 0.1});
    r.field("maxZoom", maxZoom, {.min = 0.1});
    r.field("cameraState", cameraState, {.min = 0, .max = 1});
    r.field("startSize", startSize, {.min = 0.1});
    r.field("targetSize", targetSize, {.min = 0.1});
    r.field("scaleDuration", scaleDuration, {.min = 0});
    r.field("scaleEase", scaleEase, {.min = 0, .max = kEaseCount - 1});
    r.field("gameOverMoveDuration", gameOverMoveDuration, {.min = 0});
    r.field("gameOverMoveEase", gameOverMoveEase, {.min = 0, .max = kEaseCount - 1});
    r.field("gameOverStartSize", gameOverStartSize, {.min = 0.1});
    r.field("gameOverSetSizeEase", gameOverSetSizeEase, {.min = 0, .max = kEaseCount - 1});
    r.field("gameOverScaleDuration", gameOverScaleDuration, {.min = 0});
    r.field("gameOverTargetSize", gameOverTargetSize, {.min = 0.1});
    r.field("gameOverScaleEase", gameOverScaleEase, {.min = 0, .max = kEaseCount - 1});
    // Zoom passes both limits to std::clamp, which requires the lower one not to exceed the upper.
    if (r.reading() && minZoom > maxZoom) r.error(r.pointer() + "/minZoom", "minZoom is larger than maxZoom");
}

// Prefers the controller's own camera, then the render system's main camera, then whichever camera
// the world finds; the result can be null.
Camera* CameraController::FindMainCamera(World& world) {
    if (auto* controller = world.instance<CameraController>(); controller && controller->camera_)
        return controller->camera_;
    if (auto* rs = world.getSystem<RenderSystem>())
        if (Camera* c = rs->mainCamera()) return c;
    return world.findObjectOfType<Camera>();
}

// Uses what the object already has and adds what is missing. A created shake anchor is a child of
// the camera, so its local position is the shake offset. The tone target starts at the current
// tone, so no fade runs at first.
void CameraController::Awake() {
    camera_ = gameObject().getComponent<Camera>();
    if (!camera_) camera_ = &gameObject().addComponent<Camera>();
    if (!customToneMaterial) customToneMaterial = gameObject().getComponent<ScreenTone>();
    if (!customToneMaterial) customToneMaterial = &gameObject().addComponent<ScreenTone>();
    if (!shakeTransform) shakeTransform = &world().createObject("ShakeAnchor", &transform()).transform();
    startShakeDeltaPos = shakeTransform->localPosition();
    useShakeEffect = false;
    targetToneValue = colorToneValue;
    ResetCameraScale();
}

// Input's size comes first because touches are measured in it; the camera's own size and the
// defaults are fallbacks.
Vec2 CameraController::ScreenSize() const {
    if (auto* input = world().getSystem<Input>()) return input->screenSize();
    return camera_ ? camera_->screenSize() : Vec2{Input::kDefaultWidth, Input::kDefaultHeight};
}

void CameraController::ResetCameraScale() {
    Vec2 screen = ScreenSize();
    // Stored before the early return, so a size of zero is not tried and logged again every frame.
    appliedScreen_ = screen;
    Log::info("CurrentResolution: " + std::to_string(static_cast<int>(screen.x)) + "x" +
              std::to_string(static_cast<int>(screen.y)));
    if (!camera_ || screen.x <= 0 || screen.y <= 0) return;
    float w = screen.x, h = screen.y;
    Rect viewport{0, 0, 1, 1};
    // A 1600x1200 window gives 1080 / (1920 / 1600 * 1200) = 0.75 of the height, with 0.125 left
    // above and below. A 2560x1080 window takes the other branch: 0.75 of the width, with 0.125 at
    // each side.
    if (h / w >= 0.5625f) {
        // No wider than 16:9: full width, bars above and below.
        viewport.h = 1080.0f / (1920.0f / w * h);
        viewport.y = (1 - viewport.h) * 0.5f;
    } else {
        viewport.w = 1920.0f / (1080.0f / h * w);
        viewport.x = (1 - viewport.w) * 0.5f;
    }
    camera_->setKeepAspect(0);
    camera_->setViewport(viewport);
    camera_->setScreenSize(screen);
}

// Without a cursor manager this is the origin every time, so a drag has a delta of zero.
Vec3 CameraController::MouseWorldPosition() const {
    if (auto* cursor = CursorManager::Instance()) return Vec3(cursor->MouseWorldPos(), 0);
    return {};
}

bool CameraController::PointerOverUI() const {
    auto* cursor = CursorManager::Instance();
    return cursor && cursor->InteractWithUI();
}

bool CameraController::IsBuilding() const {
    auto* cursor = CursorManager::Instance();
    return cursor && cursor->IsBuilding();
}

// The order matters: a changed screen size is applied before input is read, and the shake comes
// after all movement, so that it is laid over the final resting place.
void CameraController::lateUpdate() {
    if (!camera_) return;
    Vec3 p = transform().position();
    if (p.z > 0) transform().setPosition({p.x, p.y, -p.z});

    Vec2 screen = ScreenSize();
    if (screen != appliedScreen_) ResetCameraScale();
    // Headless, nothing else tells the camera the screen size the touches are measured in.
    auto* rs = world().getSystem<RenderSystem>();
    if (!rs || !rs->renderer()) camera_->setScreenSize(screen);

    UpdateTone(world().time().unscaledDeltaTime());
    if (cameraState == CameraState::Free) {
        Movement();
        Zoom();
    }
    ApplyShake();
}

// Moves the tone in a straight line towards its target, at most fadeSpeed * realDt per call. At
// speed 0.3 and 0.1 seconds the step is 0.03. A remaining distance within the step snaps to the
// target, which also keeps a distance of zero out of the division.
void CameraController::UpdateTone(float realDt) {
    Vec3 d = targetToneValue - colorToneValue;
    float distance = Length(d), step = fadeSpeed * realDt;
    if (distance > step)
        colorToneValue += d * (step / distance);
    else
        colorToneValue = targetToneValue;
    if (!customToneMaterial) return;
    // The tone belongs to the battle; other scenes are shown unchanged.
    bool battle = true;
    // With no scene manager, config or active scene to compare, the tone is applied as in battle.
    const auto* scenes = world().getSystem<SceneManager>();
    const GameConstConfig* config = ConstManager::GameConfig();
    if (scenes && config && scenes->activeScene() >= 0)
        battle = scenes->activeScene() == config->battleSceneIndex;
    customToneMaterial->setTone(battle ? colorToneValue : Vec3{1, 1, 1});
}

// Two ways to move: while nothing is being built, one finger drags the map; while building, the
// finger near a screen edge scrolls it. A drag has to begin with a single touch off the UI and
// ends when that touch ends; a second finger pauses it.
void CameraController::Movement() {
    Input* input = world().getSystem<Input>();
    if (!input) return;
    int count = input->touchCount();
    if (!IsBuilding()) {
        bool firstEnded = count > 0 && (input->touch(0).phase == TouchPhase::Ended ||
                                        input->touch(0).phase == TouchPhase::Canceled);
        if (count == 1 && input->touch(0).phase == TouchPhase::Began && !PointerOverUI()) {
            startDrag = true;
        } else if (count == 0 || firstEnded) {
            startDrag = false;
        } else if (startDrag && count <= 1) {
            // The camera goes against the finger's world movement, so the map seems to stick to
            // the finger: 2 units to the right move the camera 2 to the left.
            Vec3 delta = MouseWorldPosition() - lastMousePosition;
            Vec3 p = transform().position();
            transform().setPosition({p.x - delta.x, p.y - delta.y, p.z});
            SetMoveBound();
        }
        // Read again after the move, because shifting the camera changes the world point under the
        // finger. It is also kept up while no drag runs, so the next one starts with a small
        // delta.
        lastMousePosition = MouseWorldPosition();
        return;
    }
    if (count != 1 || PointerOverUI() || !AutoBorderMove()) return;
    Vec2 at = input->touch(0).position, screen = ScreenSize();
    float zone = 3 * screenEdgeBorder;
    Vec2 dir;
    if (at.x < zone)
        dir.x = -1;
    else if (at.x > screen.x - zone)
        dir.x = 1;
    // Window rows grow downwards: the bottom edge scrolls down.
    if (at.y > screen.y - zone)
        dir.y = -1;
    else if (at.y < zone)
        dir.y = 1;
    if (dir == Vec2{}) return;
    // Unscaled time keeps the scrolling independent of game speed. The size factor holds the pace
    // on screen steady: at size 5 the camera moves autoMoveSpeed units per second, at size 10
    // twice that.
    Vec2 step =
        dir * (autoMoveSpeed * world().time().unscaledDeltaTime() * (camera_->orthographicSize() / 5));
    Vec3 p = transform().position();
    transform().setPosition({p.x + step.x, p.y + step.y, p.z});
    SetMoveBound();
}

// Pinching changes the size by the change in finger distance: from 200 to 250 at a touch speed of
// 0.01 takes 0.5 off, so spreading the fingers zooms in. The wheel works on its own, even while
// building.
void CameraController::Zoom() {
    Input* input = world().getSystem<Input>();
    if (!input) return;
    float before = camera_->orthographicSize();
    if (input->touchCount() < 2 || IsBuilding()) {
        // Forgetting the old touches makes the first frame of the next pinch just record its
        // distance, without a jump from the last one.
        oldTouchPositions[0].reset();
        oldTouchPositions[1].reset();
    } else {
        Vec2 a = input->touch(0).position, b = input->touch(1).position;
        float d = Vec2::distance(a, b);
        if (oldTouchPositions[0] && oldTouchPositions[1])
            camera_->setOrthographicSize(std::clamp(
                camera_->orthographicSize() - (d - oldTouchDistance) * zoomSpeedTouch, minZoom, maxZoom));
        oldTouchPositions[0] = a;
        oldTouchPositions[1] = b;
        oldTouchVector = a - b;
        oldTouchDistance = d;
    }
    if (float wheel = input->wheelDelta().y; wheel != 0)
        camera_->setOrthographicSize(
            std::clamp(camera_->orthographicSize() - wheel * zoomSpeedWheel, minZoom, maxZoom));
    // A drag that goes on after a zoom continues from the point now under the finger, without a jump.
    if (camera_->orthographicSize() != before) lastMousePosition = MouseWorldPosition();
}

// Swaps last frame's offset for the current one. With the camera at 10.2 and an old offset of 0.2,
// it goes back to 10; an anchor now at -0.1 gives 9.9. Without the subtraction the offsets would
// add up and the camera would drift.
void CameraController::ApplyShake() {
    if (!useShakeEffect || !shakeTransform) return;
    Vec3 p = transform().position() - startShakeDeltaPos;
    transform().setPosition(p);
    startShakeDeltaPos = shakeTransform->position() - p;
    transform().setPosition(p + startShakeDeltaPos);
}

void CameraController::ClampPosition() {
    // The centre without the shake offset is what stays inside the playable area.
    Vec3 centre = transform().position() - startShakeDeltaPos;
    // The bounds are sorted first, as std::clamp needs them in order.
    centre.x = std::clamp(centre.x, std::min(leftMoveBound, rightMoveBound),
                          std::max(leftMoveBound, rightMoveBound));
    centre.y =
        std::clamp(centre.y, std::min(downMoveBound, upMoveBound), std::max(downMoveBound, upMoveBound));
    centre.z = kCameraZ;
    transform().setPosition(centre + startShakeDeltaPos);
}

// Bounds are read from the map at each call; without a map the last ones stay in force.
void CameraController::SetMoveBound() {
    if (auto* map = MapDataManager::Instance()) {
        leftMoveBound = static_cast<float>(map->LeftBound());
        rightMoveBound = static_cast<float>(map->RightBound());
        upMoveBound = static_cast<float>(map->UpBound());
        downMoveBound = static_cast<float>(map->DownBound());
    }
    ClampPosition();
}

// Moves the shake anchor, not the camera; ApplyShake carries the offset over once a level start
// has enabled it. A new shake replaces the running one. For 0.5 seconds at strength 1 there are 5
// jumps reaching 1, 0.8, 0.6, 0.4 and 0.2, and 7 path points with the rest at both ends.
void CameraController::ShakeCamera(float duration, float strength) {
    if (!shakeTransform || duration <= 0) return;
    shake_.kill();
    Transform* anchor = shakeTransform;
    // The path: a jump in a fresh direction every 1/vibrato seconds, each roughly opposite the last and
    // shorter by the same step, then back to rest.
    int jumps = std::max(1, static_cast<int>(std::lround(kShakeVibrato * duration)));
    auto path = std::make_shared<std::vector<Vec3>>();
    path->push_back({});
    Random& random = world().random();
    float angle = random.range(0.0f, 360.0f);
    for (int i = 0; i < jumps; ++i) {
        if (i > 0) angle += 180 + random.range(-kShakeRandomness, kShakeRandomness);
        float reach = strength * static_cast<float>(jumps - i) / static_cast<float>(jumps);
        Vec2 offset = Vec2{reach, 0}.rotated(angle);
        path->push_back({offset.x, offset.y, 0});
    }
    path->push_back({});
    shake_ = tweenValue(anchor, 0.0f, 1.0f, duration,
                        [anchor, path](float t) {
                            float at = t * static_cast<float>(path->size() - 1);
                            // At t = 1 the position is the last point, which has no successor; the
                            // limit picks the last segment with f = 1, so the anchor ends at rest.
                            size_t i = std::min(static_cast<size_t>(at), path->size() - 2);
                            float f = at - static_cast<float>(i);
                            Vec3 a = (*path)[i], b = (*path)[i + 1];
                            anchor->setLocalPosition(a + (b - a) * f);
                        })
                 .setEase(Ease::Linear)
                 .setRealtime();
}

// A duration of 0 sets the tone at once. Otherwise the speed comes from the distance still to go,
// so the fade takes that long wherever it starts; this replaces the configured fadeSpeed.
void CameraController::SetScreenTone(Vec3 color, float duration) {
    targetToneValue = color;
    if (duration == 0) {
        colorToneValue = color;
        if (customToneMaterial) UpdateTone(0);
        return;
    }
    fadeSpeed = Length(colorToneValue - targetToneValue) / duration;
}

// Places the camera on the main tower, or on the origin without level data, and zooms from
// startSize to targetSize in real time. Player input stays locked until that zoom completes.
void CameraController::OnLevelStartEvent(const LevelData_SO*) {
    useShakeEffect = true;
    levelStart = true;
    cameraState = CameraState::Locked;
    SetMoveBound();
    Vec3 sun;
    if (auto* data = LevelDataManager::Instance()) sun = data->GetMainSunnyTowerPosition();
    transform().setPosition(Vec3{sun.x, sun.y, sun.z + kCameraZ} + startShakeDeltaPos);
    // Ends tweens left from an earlier level, which would go on writing the same size and
    // position.
    killTweensOf(camera_);
    killTweensOf(&transform());
    camera_->setOrthographicSize(startSize);
    Camera* camera = camera_;
    tweenFloat(
        camera, [camera] { return camera->orthographicSize(); },
        [camera](float s) { camera->setOrthographicSize(s); }, targetSize, scaleDuration)
        .setEase(scaleEase)
        .setRealtime()
        .onComplete([this] { cameraState = CameraState::Free; });
}

// With selfKill the camera is locked where it stands. Otherwise it flies to the tower that died.
void CameraController::OnLevelOverEvent(bool, bool selfKill) {
    cameraState = CameraState::Locked;
    levelStart = false;
    if (selfKill) return;
    // The flight starts from the resting view: no shake offset now or during it.
    shake_.kill();
    if (shakeTransform) shakeTransform->setLocalPosition({});
    // Takes the shake out of the position before the offset is cleared; in the other order it
    // would remain in the resting place for good.
    transform().setPosition(transform().position() - startShakeDeltaPos);
    startShakeDeltaPos = {};
    Vec3 sun;
    if (auto* data = LevelDataManager::Instance()) sun = data->GetDeathSunnyTowerPosition();
    killTweensOf(camera_);
    killTweensOf(&transform());
    tweenPosition(transform(), {sun.x, sun.y, sun.z + kCameraZ}, gameOverMoveDuration)
        .setEase(gameOverMoveEase);
    Camera* camera = camera_;
    auto get = [camera] { return camera->orthographicSize(); };
    auto set = [camera](float s) { camera->setOrthographicSize(s); };
    float endSize = gameOverTargetSize, endDuration = gameOverScaleDuration;
    Ease endEase = gameOverScaleEase;
    // The size changes in two stages: to gameOverStartSize during the flight, then to
    // gameOverTargetSize. The second stage uses copied values and does not need this controller.
    // Unlike the opening zoom, these tweens are not set to real time.
    tweenFloat(camera, get, set, gameOverStartSize, gameOverMoveDuration)
        .setEase(gameOverSetSizeEase)
        .onComplete([camera, get, set, endSize, endDuration, endEase] {
            tweenFloat(camera, get, set, endSize, endDuration).setEase(endEase);
        });
}

Vec2 CameraController::CellToScreenPoint(int row, int column) const {
    // Without a map, cells are taken as one unit wide with rows going down: row 2, column 3 has
    // its centre at (3.5, -2.5).
    Vec2 world{0.5f + static_cast<float>(column), -0.5f - static_cast<float>(row)};
    if (auto* map = MapDataManager::Instance()) world = map->ArrayToWorldPos(row, column);
    return WorldToScreenPoint(world);
}

// Without a camera the world point comes back unchanged.
Vec2 CameraController::WorldToScreenPoint(Vec2 world) const {
    return camera_ ? camera_->worldToScreen(world) : world;
}

bool CameraController::IsOnScreen(Vec2 screenPoint) const {
    return camera_ && camera_->pixelRect().contains(screenPoint);
}

// The given point becomes the resting centre, with the shake added on top; SetMoveBound then pulls
// it inside the map's bounds, so a point near the edge may not end up centred.
void CameraController::LookAt(Vec2 world) {
    Vec3 p = transform().position();
    transform().setPosition(Vec3{world.x, world.y, p.z} + startShakeDeltaPos);
    SetMoveBound();
}

} // namespace hs::game
