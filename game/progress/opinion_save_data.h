// The player's settings as written to disk ("Opinions.sav"): the ten first members in this order, then
// the comfort options added later (old files lack them and still load).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/json.h"
#include "engine/core/reflect.h"
#include "game/core/game_types.h"

namespace hs::game {

struct OpinionSaveData {
    std::optional<std::string> languageName; // null: the system's language stays
    int musicVolume = 0;                     // decibels, -100 silent
    int soundEffectVolume = 0;               // decibels, -100 silent
    int resolution_x = 0;
    int resolution_y = 0;
    DisplayMode displayMode = DisplayMode::Window;
    int particalLevelDelta = 0; // 0 full effects, negative fewer and smaller
    bool useDamageNumber = false;
    bool autoBorderMove = false;
    MouseMovementMode movementMode = MouseMovementMode::RightButton;
    // Added after the first ten; a file without them takes these values.
    bool screenShake = true;
    bool reducedFlashing = false;
    int interfaceScale = 100; // percent
    bool colourBlindPalette = false;
    bool undoBuild = true; // a build in the fight can be taken back for a few seconds

    static constexpr int kSilentDb = -100;
    static constexpr int kMinParticalLevelDelta = -3;
    static constexpr int kMinInterfaceScale = 90, kMaxInterfaceScale = 150;

    OpinionSaveData() = default;
    OpinionSaveData(std::optional<std::string> languageName, int musicVolume, int soundEffectVolume,
                    int resolution_x, int resolution_y, DisplayMode displayMode, int particalLevelDelta,
                    bool useDamageNumber, bool autoBorderMove, MouseMovementMode mouseMovementMode);

    Json ToJson() const;
    // Member by member: one of the ten that is missing or wrong gives 0, false or null and is listed in
    // `repairs`; a later member that is missing silently keeps its default (old files), a wrong one is
    // listed. False only when the text holds no object.
    static bool FromJson(const Json& j, OpinionSaveData& out, std::string& error,
                         std::vector<std::string>& repairs);

    // The authored defaults on the manager.
    void reflect(Reflector& r) {
        r.field("musicVolume", musicVolume, {.min = kSilentDb, .max = 0});
        r.field("soundEffectVolume", soundEffectVolume, {.min = kSilentDb, .max = 0});
        r.field("resolution_x", resolution_x, {.min = 0});
        r.field("resolution_y", resolution_y, {.min = 0});
        r.field("displayMode", displayMode, {.min = 0, .max = 1});
        r.field("particalLevelDelta", particalLevelDelta, {.min = kMinParticalLevelDelta, .max = 0});
        r.field("useDamageNumber", useDamageNumber);
        r.field("autoBorderMove", autoBorderMove);
        r.field("movementMode", movementMode, {.min = 0, .max = 2});
        r.field("screenShake", screenShake);
        r.field("reducedFlashing", reducedFlashing);
        r.field("interfaceScale", interfaceScale, {.min = kMinInterfaceScale, .max = kMaxInterfaceScale});
        r.field("colourBlindPalette", colourBlindPalette);
        r.field("undoBuild", undoBuild);
    }
};

} // namespace hs::game
