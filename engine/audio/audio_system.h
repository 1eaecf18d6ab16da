// Drives an audio device from a world's frame loop: fades and voice bookkeeping run on real time,
// so they carry on while the game is paused or sped up.
#pragma once

#include "engine/core/system.h"

namespace hs {

class AudioDevice;

class AudioSystem final : public System {
  public:
    explicit AudioSystem(AudioDevice& device) : device_(device) {}
    void update() override;
    AudioDevice& device() const { return device_; }

  private:
    AudioDevice& device_;
};

} // namespace hs
