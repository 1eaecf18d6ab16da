// The audio kinds of content file for the asset database: every audio/sounds/*.json is a sound and
// every audio/music/*.json a piece of music, each an AudioClip whose samples are synthesised on first use
// or ahead of it off the main thread (see clip_worker.h), so data refers to them as AssetRef<AudioClip>
// ("audio/sounds/build.json").
#pragma once

#include "engine/audio/audio_library.h"

namespace hs {

class AssetDatabase;

void registerAudioAssetKinds(AssetDatabase& db, const AudioLoadOptions& options = {});

} // namespace hs
