// Turns a sound definition into samples. The same definition always gives the same samples: the noise
// comes from a generator seeded by the definition.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/sound_def.h"

namespace hs {

// Frames the sound lasts at this rate: round(seconds × rate) of its longest voice.
int64_t soundFrames(const SoundDef& def, int sampleRate);

// The mix of the voice and its layers, unnormalised, mono. pitchRatio multiplies every frequency
// (the music renderer plays a synthesised instrument at other notes this way).
std::vector<float> synthesizeSignal(const SoundDef& def, int sampleRate, float pitchRatio = 1.0f);

// A mono 16-bit clip, normalised to the definition's peak and scaled by its volume.
AudioClip synthesizeSound(const SoundDef& def, std::string name,
                          int sampleRate = AudioClip::kDefaultSampleRate);

} // namespace hs
