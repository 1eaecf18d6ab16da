// Connects the audio manager's five game channels to the audio engine: one engine channel per game
// channel, clips found by their sound or music name ("build" is audio/sounds/build.json).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/audio/audio_channel.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "game/core/game_types.h"

namespace hs::game {

class AudioManager;

class AudioBridge {
  public:
    // Finds a clip by name; null when there is none (the sound is then skipped with a warning once).
    using ClipLookup = std::function<const AudioClip*(const std::string& name)>;

    AudioBridge(AudioDevice& device, ClipLookup lookup);
    ~AudioBridge();
    AudioBridge(const AudioBridge&) = delete;
    AudioBridge& operator=(const AudioBridge&) = delete;

    // Routes the manager's plays and volumes here until Detach or the bridge goes.
    void Attach(AudioManager& manager);
    void Detach();
    AudioChannel& Channel(AudioType type);

  private:
    const AudioClip* Find(const std::string& name);

    ClipLookup lookup_;
    std::unique_ptr<AudioChannel> channels_[5];
    AudioManager* manager_ = nullptr;
    std::vector<std::string> missing_;
};

} // namespace hs::game
