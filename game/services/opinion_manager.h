// The player's settings: held here, applied (language, the two volumes) and written as "Opinions". The
// other parts read the values directly (effects, damage numbers, edge scrolling, screen shake).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/reflect.h"
#include "game/core/game_types.h"
#include "game/core/singleton.h"
#include "game/progress/opinion_save_data.h"

namespace hs {
class AudioDevice;
}

namespace hs::game {

// A window size in whole pixels.
struct DisplaySize {
    int x = 0, y = 0;
    bool operator==(const DisplaySize&) const = default;
    void reflect(Reflector& r) {
        r.field("x", x, {.min = 0});
        r.field("y", y, {.min = 0});
    }
};

// What the window can do, told by the program that owns a window (the desktop game). Without it the
// display size and mode are only kept in the file, and the panel hides their rows.
struct DisplayControl {
    // The window sizes the display offers.
    std::function<std::vector<DisplaySize>()> resolutions;
    std::function<void(int width, int height)> applyResolution;
    std::function<void(DisplayMode mode)> applyDisplayMode;
    explicit operator bool() const { return resolutions && applyResolution && applyDisplayMode; }
};

class OpinionManager final : public Singleton<OpinionManager> {
  public:
    static constexpr const char* kSaveName = "Opinions";

    const char* typeName() const override { return "OpinionManager"; }

    OpinionSaveData startData;
    // The mixer whose levels "MusicVolume" and "SoundEffectVolume" the settings set; the world's audio
    // device when null. Sound effects set the interface group too: its sounds are effects to the player.
    AudioDevice* audioMixer = nullptr;
    std::optional<std::string> languageName;
    int musicVolume = 0;
    int soundEffectVolume = 0;
    int resolution_x = 0;
    int resolution_y = 0;
    game::DisplayMode displayMode = game::DisplayMode::Window;
    int particalLevelDelta = 0;
    bool useDamageNumber = true;
    bool autoBorderMove = true;
    MouseMovementMode movementMode = MouseMovementMode::RightButton;
    bool screenShake = true;
    bool reducedFlashing = false;
    int interfaceScale = 100;
    bool colourBlindPalette = false;
    bool undoBuild = true;

    const std::optional<std::string>& LanguageName() const { return languageName; }
    int MusicVolume() const { return musicVolume; }
    int SoundEffectVolume() const { return soundEffectVolume; }
    int Resolution_x() const { return resolution_x; }
    int Resolution_y() const { return resolution_y; }
    game::DisplayMode DisplayMode() const { return displayMode; }
    int ParticalLevelDelta() const { return particalLevelDelta; }
    bool UseDamageNumber() const { return useDamageNumber; }
    bool AutoBorderMove() const { return autoBorderMove; }
    MouseMovementMode MovementMode() const { return movementMode; }
    bool ScreenShake() const { return screenShake; }

    // Set by the desktop game: the display size and mode are then applied, not only kept.
    DisplayControl displayControl;

    // The file "Opinions", else startData; then the language and both volumes are applied.
    void LoadSettings();
    // Writes the current values as "Opinions" (atomically, keeping the previous file as backup).
    void SaveSettings();
    OpinionSaveData ToSaveData() const;
    void Apply(const OpinionSaveData& data);

    // Stored and made current only when the localization table has that language; else nothing changes.
    void SetLanguage(const std::optional<std::string>& name);
    // Decibels; -100 (or lower) is silent, 0 full.
    void SetMusicVolume(int volume);
    void SetSoundEffectVolume(int volume);
    void SetScreenResolution(int x, int y);
    void SetDisplayMode(game::DisplayMode mode);
    void SetParticalDecrease(int value);
    void SetDamageNumber(bool use);
    void SetAutoBorderMove(bool use);
    void SetMovementMode(MouseMovementMode mode);
    void SetScreenShake(bool use) { screenShake = use; }
    void SetReducedFlashing(bool use) { reducedFlashing = use; }
    // Percent, clamped to 90..150.
    void SetInterfaceScale(int percent);
    void SetColourBlindPalette(bool use);

    void reflect(Reflector& r) override { r.field("startData", startData); }

    // The current settings' values for readers that may run without the manager (tests, tools).
    static int CurrentParticalLevelDelta() {
        auto* m = Instance();
        return m ? m->particalLevelDelta : 0;
    }
    static bool CurrentUseDamageNumber() {
        auto* m = Instance();
        return !m || m->useDamageNumber;
    }
    static bool CurrentAutoBorderMove() {
        auto* m = Instance();
        return !m || m->autoBorderMove;
    }
    static bool CurrentScreenShake() {
        auto* m = Instance();
        return !m || m->screenShake;
    }

    static bool CurrentReducedFlashing() {
        auto* m = Instance();
        return m && m->reducedFlashing;
    }
    static int CurrentInterfaceScale() {
        auto* m = Instance();
        return m ? m->interfaceScale : 100;
    }
    static bool CurrentUndoBuild() {
        auto* m = Instance();
        return !m || m->undoBuild;
    }
    static bool CurrentColourBlindPalette() {
        auto* m = Instance();
        return m && m->colourBlindPalette;
    }
    // With the colour-blind palette on, the game's greens become sky blue and its reds and pinks orange
    // (told apart by every common colour vision); other colours, and every colour with the palette off,
    // are returned as they are.
    static Color SafeColor(Color authored);
    static Color PaletteColor(Color authored, bool colourBlind);

  protected:
    void Awake() override;
    void start() override;
    void OnDestory() override;

  private:
    void OnLevelUnloadEvent() { LoadSettings(); }
    AudioDevice* Mixer() const;
    // The configuration's interface colours as authored, while the palette has replaced them.
    bool paletteApplied_ = false;
    Color authoredUi_[4];
};

} // namespace hs::game
