// Hands the level start and the level end to the camera controller.
#pragma once

#include "game/core/singleton.h"

namespace hs::game {

class CameraController;
struct LevelData_SO;

class CameraManager final : public Singleton<CameraManager> {
  public:
    const char* typeName() const override { return "CameraManager"; }

    // Set in the scene; the registered controller when left empty.
    CameraController* cameraController = nullptr;

    void OnLevelStartEvent(const LevelData_SO* levelData);
    // The camera always plays the defeat-side ending; only selfKill changes what it does.
    void OnLevelOverEvent(bool isVictory, bool selfKill);

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    CameraController* Controller() const;
};

} // namespace hs::game
