// All four event hubs in one include, and the reset of every list.
#pragma once

#include "game/core/cursor_event_hander.h"
#include "game/core/key_board_event_hander.h"
#include "game/core/level_event_hander.h"
#include "game/core/map_event_hander.h"
