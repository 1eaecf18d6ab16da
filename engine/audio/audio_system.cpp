// Ticks the audio device once per frame on the world's real frame time.
#include "engine/audio/audio_system.h"

#include "engine/audio/audio_device.h"
#include "engine/core/world.h"

namespace hs {

void AudioSystem::update() {
    device_.tick(world().time().unscaledDeltaTime());
}

} // namespace hs
