// Writes a clip as a 16-bit PCM WAV file, to listen to synthesised sounds outside the game.
#pragma once

#include <string>

#include "engine/audio/audio_clip.h"

namespace hs {

// Writes a RIFF/WAVE file (PCM, 16 bit, the clip's rate and channels). On failure returns false and,
// when given, sets *error to a readable reason. A placeholder clip has no samples and is refused.
bool writeWav(const std::string& path, const AudioClip& clip, std::string* error = nullptr);

} // namespace hs
