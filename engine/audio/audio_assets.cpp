// Registration of the sound and music kinds.
#include "engine/audio/audio_assets.h"

#include <filesystem>

#include "engine/assets/asset_database.h"

namespace hs {

namespace {
std::string clipName(const std::string& path) {
    return std::filesystem::path(path).stem().string();
}
} // namespace

void registerAudioAssetKinds(AssetDatabase& db, const AudioLoadOptions& given) {
    // The readers own the worker, so it lives (and its thread is joined) with the database.
    AudioLoadOptions options = given;
    if (options.synthesize && options.deferred && !options.worker)
        options.worker = std::make_shared<ClipWorker>();
    db.registerKind<AudioClip>(
        "audio/sounds/*.json",
        AssetDatabase::Reader<AudioClip>(
            [options](const AssetFile& f, AudioClip& clip, Diagnostics& diag, std::vector<PendingRef>&) {
                if (!f.isJson) {
                    diag.error(f.path, "", "expected a JSON file");
                    return false;
                }
                SoundDef def;
                if (!readSoundDef(f.json, def, diag, f.path)) return false;
                clip = makeSoundClip(def, clipName(f.path), options);
                return true;
            }),
        "sound");
    db.registerKind<AudioClip>(
        "audio/music/*.json",
        AssetDatabase::Reader<AudioClip>(
            [options](const AssetFile& f, AudioClip& clip, Diagnostics& diag, std::vector<PendingRef>&) {
                if (!f.isJson) {
                    diag.error(f.path, "", "expected a JSON file");
                    return false;
                }
                MusicDef def;
                if (!readMusicDef(f.json, def, diag, f.path)) return false;
                clip = makeMusicClip(def, clipName(f.path), options);
                return true;
            }),
        "music");
    // The description of the formats lives beside the files.
    db.registerRaw("audio/README.md", "documentation");
}

} // namespace hs
