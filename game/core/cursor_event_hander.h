// The hub of taps, selection, build mode and the describe tooltip.
#pragma once

#include <string>

#include "game/core/event_hub_macros.h"

namespace hs::game {

class CursorEventHander {
    HS_HUB_EVENT(ClickEmptyEvent)
    HS_HUB_EVENT(ClickTowerEvent, Tower*)
    HS_HUB_EVENT(ClickUpgradeButtonEvent)
    // The payload is the tower template that build mode places.
    HS_HUB_EVENT(ClickBuildButtonEvent, const TemplateRef&)
    HS_HUB_EVENT(ExitBuildModeEvent, bool)
    HS_HUB_EVENT(TowerSellEvent, Tower*)
    HS_HUB_EVENT(TowerDegradeEvent, Tower*)
    // A tower the player has just placed with a tap (not a script's or the bot's direct build).
    HS_HUB_EVENT(TowerBuildEvent, Tower*)
    // caller (the element pointed at), title, describe, onlyText
    HS_HUB_EVENT(DescribePanelEnableEvent, GameObject*, const std::string&, const std::string&, bool)
    HS_HUB_EVENT(DescribePanelDisableEvent)

  public:
    CursorEventHander() = delete;
    static void ResetAll();
};

} // namespace hs::game
