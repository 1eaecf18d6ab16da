// The game's sounds and music, loaded from content/audio/ and synthesised once, on first use or ahead of
// it on a worker thread (nothing slow happens at load):
//   audio/sounds/<name>.json   a sound definition (SoundDef)
//   audio/music/<name>.json    a music definition (MusicDef): looping music and jingles
// Clips are found by their path relative to content/ ("audio/sounds/build.json") or by name ("build").
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/clip_worker.h"
#include "engine/audio/music_def.h"
#include "engine/audio/sound_def.h"
#include "engine/core/diagnostics.h"
#include "engine/core/json.h"

namespace hs {

struct AudioLoadOptions {
    int sampleRate = AudioClip::kDefaultSampleRate;
    // False: clips get their length but no samples (headless runs that never output sound load fast).
    bool synthesize = true;
    // Synthesis waits for the first use of a clip (or for the worker, once a clip is asked for); false
    // makes the samples at load.
    bool deferred = true;
    // Makes deferred samples ahead of use once the first clip is asked for; null: only on first use.
    std::shared_ptr<ClipWorker> worker;
};

// Reads a JSON file; a missing or malformed file is reported under `file` and gives nothing.
std::optional<Json> readAudioJson(const std::string& path, const std::string& file, Diagnostics& diag);
// readRecord plus the definition's own checks. False on any error.
bool readSoundDef(const Json& json, SoundDef& def, Diagnostics& diag, const std::string& file);
bool readMusicDef(const Json& json, MusicDef& def, Diagnostics& diag, const std::string& file);
// The clip of a checked definition.
AudioClip makeSoundClip(const SoundDef& def, std::string name, const AudioLoadOptions& options);
AudioClip makeMusicClip(const MusicDef& def, std::string name, const AudioLoadOptions& options);

class AudioLibrary {
  public:
    // Loads every .json of <contentDir>/audio/sounds and <contentDir>/audio/music, in name order.
    // Files with errors are skipped (and reported); returns false when any file had an error.
    bool loadContent(const std::string& contentDir, Diagnostics& diag, const AudioLoadOptions& options = {});
    // One file, by its path relative to contentDir; the folder says whether it is a sound or music.
    const AudioClip* loadFile(const std::string& contentDir, const std::string& relPath, Diagnostics& diag,
                              const AudioLoadOptions& options = {});

    // By relative path ("audio/sounds/build.json"), the same without ".json", or the bare name ("build").
    const AudioClip* find(std::string_view key) const;
    // Relative paths of every clip, sorted.
    std::vector<std::string> paths() const;
    size_t size() const { return clips_.size(); }

  private:
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips_;
};

} // namespace hs
