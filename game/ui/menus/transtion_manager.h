// The scene change of the menus: cover the screen, load the scene, uncover it.
#pragma once

#include <string>

#include "engine/routine/routine.h"
#include "game/core/singleton.h"

namespace hs::game {

class TranstionManager final : public Singleton<TranstionManager> {
  public:
    const char* typeName() const override { return "TranstionManager"; }

    void SetTranstion(int to);
    bool IsRunning() const { return running; }
    // The term naming the scene on the loading screen ("UI_Loading_WorldMap" for the map).
    static std::string CaptionKey(int to);

  private:
    Routine Transtion(int to);
    bool running = false;
};

} // namespace hs::game
