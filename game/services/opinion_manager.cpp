// Settings: loading with the authored defaults as fallback, applying language and volumes, saving.
#include "game/services/opinion_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/mixer_levels.h"
#include "engine/core/log.h"
#include "engine/i18n/localization.h"
#include "game/core/const_manager.h"
#include "game/core/level_event_hander.h"
#include "game/progress/save_load_manager.h"
#include "game/services/vfx_manager.h"

namespace hs::game {

void OpinionManager::Awake() {
    Apply(startData);
    LevelEventHander::AddLevelUnloadEvent(this, &OpinionManager::OnLevelUnloadEvent);
}

void OpinionManager::start() {
    LoadSettings();
}

void OpinionManager::OnDestory() {
    SetColourBlindPalette(false); // the configuration gets its own colours back
    LevelEventHander::RemoveLevelUnloadEvent(this, &OpinionManager::OnLevelUnloadEvent);
    Singleton<OpinionManager>::OnDestory();
}

void OpinionManager::LoadSettings() {
    std::optional<OpinionSaveData> loaded;
    if (auto* files = SaveLoadManager::Instance()) loaded = files->Load<OpinionSaveData>(kSaveName);
    // First start, or a file that could not be read (it was kept aside and logged by the loader).
    Apply(loaded ? *loaded : startData);
}

void OpinionManager::Apply(const OpinionSaveData& d) {
    languageName = d.languageName;
    musicVolume = d.musicVolume;
    soundEffectVolume = d.soundEffectVolume;
    SetScreenResolution(d.resolution_x, d.resolution_y);
    SetDisplayMode(d.displayMode);
    SetParticalDecrease(d.particalLevelDelta);
    useDamageNumber = d.useDamageNumber;
    autoBorderMove = d.autoBorderMove;
    movementMode = d.movementMode;
    screenShake = d.screenShake;
    reducedFlashing = d.reducedFlashing;
    SetInterfaceScale(d.interfaceScale);
    SetColourBlindPalette(d.colourBlindPalette);
    undoBuild = d.undoBuild;
    // A stored name the table lacks stays stored, but the current language is left as it is.
    if (languageName) {
        if (auto* loc = world().getSystem<Localization>(); loc && loc->hasLanguage(*languageName))
            loc->setLanguage(*languageName);
    }
    SetMusicVolume(musicVolume);
    SetSoundEffectVolume(soundEffectVolume);
}

OpinionSaveData OpinionManager::ToSaveData() const {
    OpinionSaveData d(languageName, musicVolume, soundEffectVolume, resolution_x, resolution_y, displayMode,
                      particalLevelDelta, useDamageNumber, autoBorderMove, movementMode);
    d.screenShake = screenShake;
    d.reducedFlashing = reducedFlashing;
    d.interfaceScale = interfaceScale;
    d.colourBlindPalette = colourBlindPalette;
    d.undoBuild = undoBuild;
    return d;
}

void OpinionManager::SaveSettings() {
    auto* files = SaveLoadManager::Instance();
    if (!files) {
        Log::error("Settings not saved: there is no SaveLoadManager");
        return;
    }
    (void)files->Save(ToSaveData(), kSaveName); // a failure is logged and told to the player there
}

void OpinionManager::SetLanguage(const std::optional<std::string>& name) {
    if (!name) return;
    auto* loc = world().getSystem<Localization>();
    if (!loc || !loc->hasLanguage(*name)) return;
    languageName = name;
    // Every label that listens to the table is rewritten now.
    loc->setLanguage(*name);
}

AudioDevice* OpinionManager::Mixer() const {
    if (audioMixer) return audioMixer;
    auto* audio = world().getSystem<AudioSystem>();
    return audio ? &audio->device() : nullptr;
}

namespace {
float VolumeOf(int db) {
    return db <= OpinionSaveData::kSilentDb ? 0.0f : MixerLevels::decibelsToVolume(static_cast<float>(db));
}
} // namespace

void OpinionManager::SetMusicVolume(int volume) {
    musicVolume = volume;
    if (AudioDevice* mixer = Mixer()) mixer->setGroupVolume(MixerGroup::Music, VolumeOf(volume));
}

void OpinionManager::SetSoundEffectVolume(int volume) {
    soundEffectVolume = volume;
    if (AudioDevice* mixer = Mixer()) {
        mixer->setGroupVolume(MixerGroup::Effects, VolumeOf(volume));
        mixer->setGroupVolume(MixerGroup::Interface, VolumeOf(volume));
    }
}

// Applied only where a window can change (the desktop game); 0 x 0 keeps the window's own size.
void OpinionManager::SetScreenResolution(int x, int y) {
    resolution_x = x;
    resolution_y = y;
    if (displayControl && x > 0 && y > 0) displayControl.applyResolution(x, y);
}
void OpinionManager::SetDisplayMode(game::DisplayMode mode) {
    displayMode = mode;
    if (displayControl) displayControl.applyDisplayMode(mode);
}
void OpinionManager::SetInterfaceScale(int percent) {
    interfaceScale =
        std::clamp(percent, OpinionSaveData::kMinInterfaceScale, OpinionSaveData::kMaxInterfaceScale);
}
void OpinionManager::SetParticalDecrease(int value) {
    particalLevelDelta = value;
    // The effects keep their own copy, which the bullets and towers read too.
    if (auto* vfx = VFXManager::Instance()) vfx->particalLevelDelta = value;
}
void OpinionManager::SetDamageNumber(bool use) {
    useDamageNumber = use;
}
void OpinionManager::SetAutoBorderMove(bool use) {
    autoBorderMove = use;
}
void OpinionManager::SetMovementMode(MouseMovementMode mode) {
    movementMode = mode;
}

Color OpinionManager::PaletteColor(Color c, bool colourBlind) {
    if (!colourBlind) return c;
    float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    float chroma = hi - lo;
    if (hi <= 0 || chroma / hi < 0.25f) return c; // white, grey and pale tints stay
    float hue;                                    // degrees
    if (hi == c.r)
        hue = 60.0f * std::fmod((c.g - c.b) / chroma + 6.0f, 6.0f);
    else if (hi == c.g)
        hue = 60.0f * ((c.b - c.r) / chroma + 2.0f);
    else
        hue = 60.0f * ((c.r - c.g) / chroma + 4.0f);
    // The replacement keeps the brightness and alpha; its hue is the safe one.
    auto tinted = [&](Color safe) {
        float m = std::max({safe.r, safe.g, safe.b});
        float k = std::max(hi, 0.8f) / m;
        return Color{std::min(safe.r * k, 1.0f), std::min(safe.g * k, 1.0f), std::min(safe.b * k, 1.0f), c.a};
    };
    if (hue >= 70 && hue <= 170) return tinted({0.34f, 0.71f, 1.0f, 1}); // green: sky blue
    if (hue >= 320 || hue <= 25) return tinted({1.0f, 0.56f, 0.1f, 1});  // red and pink: orange
    return c;
}

Color OpinionManager::SafeColor(Color authored) {
    return PaletteColor(authored, CurrentColourBlindPalette());
}

void OpinionManager::SetColourBlindPalette(bool use) {
    colourBlindPalette = use;
    // The prices, upgrade marks and element lines read the configuration's red and green when they show.
    auto* config = ConstManager::Instance();
    if (!config || use == paletteApplied_) return;
    Color* ui[4] = {&config->UIRed, &config->UIGreen, &config->UIDarkRed, &config->UIDarkGreen};
    for (int i = 0; i < 4; ++i) {
        if (use) authoredUi_[i] = *ui[i];
        *ui[i] = use ? PaletteColor(authoredUi_[i], true) : authoredUi_[i];
    }
    paletteApplied_ = use;
}

} // namespace hs::game
