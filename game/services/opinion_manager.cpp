// Settings: loading with the authored defaults as fallback, applying language and volumes, saving.
#include "game/services/opinion_manager.h"

#include <algorithm>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/mixer_levels.h"
#include "engine/core/log.h"
#include "engine/i18n/localization.h"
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
    colourBlindPalette = d.colourBlindPalette;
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

} // namespace hs::game
