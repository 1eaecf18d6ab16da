// The five game channels on engine channels: music groups for BGM and BGS, interface for UI, effects for
// SE and ME.
#include "game/services/audio_bridge.h"

#include <algorithm>

#include "engine/core/log.h"
#include "game/services/audio_manager.h"

namespace hs::game {

// Carries the audio manager's plays and volume changes to five engine channels. Attach installs
// callbacks that pick a channel by type and look clips up by name; Detach takes them out again.
// The callbacks hold a pointer to this bridge, so the destructor detaches before the channels go.
AudioBridge::AudioBridge(AudioDevice& device, ClipLookup lookup) : lookup_(std::move(lookup)) {
    // Channel uses the type's number as the index, so this order has to follow AudioType.
    channels_[0] = std::make_unique<AudioChannel>(device, "BGM", MixerGroup::Music);
    channels_[1] = std::make_unique<AudioChannel>(device, "BGS", MixerGroup::Music);
    channels_[2] = std::make_unique<AudioChannel>(device, "UI", MixerGroup::Interface);
    channels_[3] = std::make_unique<AudioChannel>(device, "SE", MixerGroup::Effects);
    channels_[4] = std::make_unique<AudioChannel>(device, "ME", MixerGroup::Effects);
}

AudioBridge::~AudioBridge() {
    Detach();
}

AudioChannel& AudioBridge::Channel(AudioType type) {
    // A number outside 0 to 4 goes to the nearest end of the array.
    int i = std::clamp(static_cast<int>(type), 0, 4);
    return *channels_[i];
}

const AudioClip* AudioBridge::Find(const std::string& name) {
    const AudioClip* clip = lookup_ ? lookup_(name) : nullptr;
    // Each missing name is remembered, so a sound asked for often logs one warning.
    if (!clip && std::find(missing_.begin(), missing_.end(), name) == missing_.end()) {
        missing_.push_back(name);
        Log::warning("AudioManager: no sound or music named '" + name + "'");
    }
    return clip;
}

void AudioBridge::Attach(AudioManager& manager) {
    manager_ = &manager;
    AudioManager::Output out;
    out.playMusic = [this](AudioType type, const std::string& name, bool loop) {
        AudioChannel& c = Channel(type);
        // The clip is set even when Find returned null, unlike the one-shot below, which is
        // skipped.
        c.setClip(Find(name));
        c.setLoop(loop);
        c.play();
    };
    out.playOneShot = [this](AudioType type, const std::string& name) {
        if (const AudioClip* clip = Find(name)) Channel(type).playOneShot(*clip);
    };
    out.setVolume = [this](AudioType type, float volume) { Channel(type).setVolume(volume); };
    manager.SetOutput(std::move(out));
}

void AudioBridge::Detach() {
    // The stored pointer is used while it is still the current instance; a manager that has
    // already gone is not touched.
    if (manager_ && AudioManager::Instance() == manager_) manager_->SetOutput({});
    manager_ = nullptr;
}

} // namespace hs::game
