// The hub of the world map and the tech map. Its lists are public: subscribers add and remove their
// callbacks on the lists directly; raising goes through Call..., except that the level button invokes
// ClickLevelButtonEvent itself.
#pragma once

#include <string>

#include "game/core/game_event.h"

namespace hs::game {

class MapEventHander {
  public:
    MapEventHander() = delete;

    // levelChapterName, auto (keep the scroll position)
    static inline GameEvent<const std::string&, bool> ClickChapterButtonEvent{"ClickChapterButtonEvent"};
    static inline GameEvent<const LevelDataGroup_SO*> ClickLevelButtonEvent{"ClickLevelButtonEvent"};
    static inline GameEvent<> BackToMenuEvent{"BackToMenuEvent"};
    static inline GameEvent<> CoinUpdateEvent{"CoinUpdateEvent"};

    static void CallClickChapterButtonEvent(const std::string& levelChapterName, bool autoMove) {
        ClickChapterButtonEvent.Invoke(levelChapterName, autoMove);
    }
    static void CallBackToMenuEvent() { BackToMenuEvent.Invoke(); }
    static void CallCoinUpdateEvent() { CoinUpdateEvent.Invoke(); }

    static void ResetAll();
};

// Empties the lists of all four hubs.
void ResetAllEventHubs();

} // namespace hs::game
