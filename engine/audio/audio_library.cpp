// Reading, checking and synthesising the audio content.
#include "engine/audio/audio_library.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/audio/music_renderer.h"
#include "engine/audio/sound_synth.h"

namespace hs {

namespace fs = std::filesystem;

// Turns JSON definitions into clips and keeps those loaded through AudioLibrary under their
// relative paths. A file goes through readAudioJson, then the sound or music reader, then the
// matching make function, where the options choose between a length alone, samples made now and
// samples made later. Errors are reported to Diagnostics and end the work on that file only, so
// the other files still load. The read and make functions stand outside the class and can serve
// callers that store clips elsewhere.
std::optional<Json> readAudioJson(const std::string& path, const std::string& file, Diagnostics& diag) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        diag.error(file, "", "cannot open the file");
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        return Json::parse(text.str());
    } catch (const Json::exception& e) { // a syntax error, or a number beyond a double ("1e999")
        diag.error(file, "", std::string("not valid JSON: ") + e.what());
        return std::nullopt;
    }
}

bool readSoundDef(const Json& json, SoundDef& def, Diagnostics& diag, const std::string& file) {
    bool ok = readRecord(json, def, diag, file);
    // validate stands first so that it runs even when readRecord failed, and one load reports the
    // errors of both.
    return def.validate(diag, file) && ok;
}

bool readMusicDef(const Json& json, MusicDef& def, Diagnostics& diag, const std::string& file) {
    bool ok = readRecord(json, def, diag, file);
    return def.validate(diag, file) && ok;
}

namespace {

AudioClip deferredClip(std::string name, const AudioLoadOptions& options, int64_t frames,
                       ClipSamples::Maker make) {
    auto samples = std::make_shared<ClipSamples>(std::move(make), options.worker);
    // The worker is given the samples before the last line moves this pointer into the clip.
    if (options.worker) options.worker->add(samples);
    return AudioClip::deferred(std::move(name), options.sampleRate, 1, frames, std::move(samples));
}

} // namespace

AudioClip makeSoundClip(const SoundDef& def, std::string name, const AudioLoadOptions& options) {
    const int rate = options.sampleRate;
    // The length is worked out from the definition, so nothing is synthesised here.
    if (!options.synthesize) return AudioClip::placeholder(std::move(name), rate, 1, soundFrames(def, rate));
    if (!options.deferred) return synthesizeSound(def, std::move(name), rate);
    // def and rate are captured by value because the maker runs after this call may have returned.
    // The lambda returns the vector by value, so nothing refers to the temporary clip, whose empty
    // name is dropped with it.
    return deferredClip(std::move(name), options, soundFrames(def, rate),
                        [def, rate] { return synthesizeSound(def, "", rate).samples(); });
}

AudioClip makeMusicClip(const MusicDef& def, std::string name, const AudioLoadOptions& options) {
    const int rate = options.sampleRate;
    if (!options.synthesize) return AudioClip::placeholder(std::move(name), rate, 1, musicFrames(def, rate));
    if (!options.deferred) return renderMusic(def, std::move(name), rate);
    return deferredClip(std::move(name), options, musicFrames(def, rate),
                        [def, rate] { return renderMusic(def, "", rate).samples(); });
}

bool AudioLibrary::loadContent(const std::string& contentDir, Diagnostics& diag,
                               const AudioLoadOptions& options) {
    // diag may already hold errors from other loading, so only an increase counts as failure: 3
    // before and 3 after is a success.
    int before = diag.errorCount();
    for (const char* folder : {"audio/sounds", "audio/music"}) {
        fs::path dir = fs::path(contentDir) / folder;
        std::error_code ec;
        // A missing folder is skipped without an error.
        if (!fs::is_directory(dir, ec)) continue;
        std::vector<std::string> files;
        for (auto& entry : fs::directory_iterator(dir, ec))
            if (entry.is_regular_file() && entry.path().extension() == ".json")
                files.push_back(std::string(folder) + "/" + entry.path().filename().string());
        // Directory iteration has no defined order; sorting keeps the order of loading and of the
        // reported errors stable.
        std::sort(files.begin(), files.end());
        for (auto& rel : files)
            loadFile(contentDir, rel, diag, options);
    }
    return diag.errorCount() == before;
}

const AudioClip* AudioLibrary::loadFile(const std::string& contentDir, const std::string& relPath,
                                        Diagnostics& diag, const AudioLoadOptions& options) {
    auto json = readAudioJson((fs::path(contentDir) / relPath).string(), relPath, diag);
    if (!json) return nullptr;
    std::string name = fs::path(relPath).stem().string();
    AudioClip clip;
    // rfind from position 0 can match only at the start, which makes this a prefix test. Any other
    // path is read as a sound.
    if (relPath.rfind("audio/music/", 0) == 0) {
        MusicDef def;
        if (!readMusicDef(*json, def, diag, relPath)) return nullptr;
        clip = makeMusicClip(def, name, options);
    } else {
        SoundDef def;
        if (!readSoundDef(*json, def, diag, relPath)) return nullptr;
        clip = makeSoundClip(def, name, options);
    }
    auto& slot = clips_[relPath];
    // Reached only after a successful read, so a failed reload leaves the earlier clip in place. A
    // successful one destroys that clip, and pointers to it obtained from find or loadFile end
    // here; loading other paths leaves them valid, as each clip has its own allocation.
    slot = std::make_unique<AudioClip>(std::move(clip));
    return slot.get();
}

const AudioClip* AudioLibrary::find(std::string_view key) const {
    if (auto it = clips_.find(key); it != clips_.end()) return it->second.get();
    std::string withExt = std::string(key) + ".json";
    if (auto it = clips_.find(withExt); it != clips_.end()) return it->second.get();
    // Bare names may repeat across folders, and the first in path order wins: with both
    // audio/music/win.json and audio/sounds/win.json loaded, "win" gives the music.
    for (auto& [path, clip] : clips_)
        if (clip->name() == key) return clip.get();
    return nullptr;
}

std::vector<std::string> AudioLibrary::paths() const {
    std::vector<std::string> out;
    for (auto& [path, clip] : clips_)
        out.push_back(path);
    return out;
}

} // namespace hs
