// heliostat-sim render-sound: synthesises a sound or piece of music from content/audio to a WAV file,
// or every one of them into a folder, and prints their peak, RMS and length.
#include <cstdio>
#include <filesystem>

#include "engine/audio/audio_library.h"
#include "engine/audio/clip_stats.h"
#include "engine/audio/wav_file.h"
#include "tools/commands.h"

namespace hs::tools {

// Loads the whole audio library first, then either writes each clip into the --all folder or looks
// up the one clip given by --name. Returns 2 for a bad command line, 1 when a folder, a lookup or
// a write fails, and 0 on success.
int renderSound(const Args& args) {
    if (!checkOptions(
            args, "render-sound", "render-sound --name NAME --out FILE.wav | --all FOLDER  [--content DIR]",
            {textOption("--name"), textOption("--out"), textOption("--all"), textOption("--content")}))
        return 2;
    const std::string name = option(args, "--name");
    const std::string out = option(args, "--out");
    const std::string all = option(args, "--all");
    // --all is enough by itself, while --name and --out need each other. When all three are given,
    // --all wins and the other two are ignored.
    if ((name.empty() || out.empty()) && all.empty()) {
        std::fprintf(stderr,
                     "usage: render-sound --name NAME --out FILE.wav | --all FOLDER  [--content DIR]\n"
                     "  NAME is a file of content/audio (\"build\", \"audio/music/map.json\")\n");
        return 2;
    }
    // Only the folder the user named is made, never its parents; a file is written only into a folder.
    if (std::string why;
        !(all.empty() ? outputFolderExists("--out", out, why) : folderUsable("--all", all, why))) {
        std::fprintf(stderr, "render-sound: %s\n", why.c_str());
        return 1;
    }
    Diagnostics diag;
    AudioLibrary lib;
    lib.loadContent(contentDir(args), diag);
    // Load problems are only printed here: a single clip can still be rendered when another file
    // is broken.
    for (auto& d : diag.all())
        std::fprintf(stderr, "%s\n", d.toString().c_str());

    // Prints the statistics only after the write succeeded, so a line on stdout means that the
    // file was written.
    auto render = [](const AudioClip& clip, const std::string& path) {
        std::string error;
        if (!writeWav(path, clip, &error)) {
            std::fprintf(stderr, "render-sound: %s\n", error.c_str());
            return false;
        }
        std::printf("%-20s %s -> %s\n", clip.name().c_str(), analyzeClip(clip).toString().c_str(),
                    path.c_str());
        return true;
    };

    if (!all.empty()) {
        std::error_code ec;
        std::filesystem::create_directory(all, ec);
        // An existing folder leaves ec clear even though create_directory then returns false, so
        // ec is tested and not the result.
        if (ec) {
            std::fprintf(stderr, "render-sound: cannot make the folder %s: %s\n", all.c_str(),
                         ec.message().c_str());
            return 1;
        }
        // Load errors make the exit code 1, but the clips that did load are still written.
        bool ok = diag.errorCount() == 0;
        for (auto& path : lib.paths()) {
            const AudioClip* clip = lib.find(path);
            // &= still calls render after an earlier failure, so one unwritable file does not stop
            // the rest.
            ok &= render(*clip, (std::filesystem::path(all) / (clip->name() + ".wav")).string());
        }
        return ok ? 0 : 1;
    }
    const AudioClip* clip = lib.find(name);
    if (!clip) {
        std::fprintf(stderr, "render-sound: no sound or music named '%s' in %s/audio\n", name.c_str(),
                     contentDir(args).c_str());
        return 1;
    }
    return render(*clip, out) ? 0 : 1;
}

} // namespace hs::tools
