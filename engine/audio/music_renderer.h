// Renders a music definition to a mono clip: looping music as a seamless loop, jingles with their tail.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/music_def.h"

namespace hs {

// Frames of the rendered clip at this rate (clipSeconds × rate, rounded).
int64_t musicFrames(const MusicDef& def, int sampleRate);

// The unnormalised mix. The definition must have passed validate(); bad tokens are skipped.
std::vector<float> renderMusicSignal(const MusicDef& def, int sampleRate);

// A mono 16-bit clip normalised to the definition's peak and scaled by its volume.
AudioClip renderMusic(const MusicDef& def, std::string name, int sampleRate = AudioClip::kDefaultSampleRate);

} // namespace hs
