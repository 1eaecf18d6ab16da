// The authored sounds and music: three rendered to WAV with their figures, and every file loading clean
// and within level (no clipping, peaks at or under -3 dBFS), also through the asset database.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/assets/asset_database.h"
#include "engine/audio/audio_assets.h"
#include "engine/audio/audio_library.h"
#include "engine/audio/clip_stats.h"
#include "engine/audio/sound_synth.h"
#include "engine/audio/wav_file.h"

namespace hs {
namespace {

namespace fs = std::filesystem;
// Checks authored audio at three depths. Chosen files are rendered, written to WAV and read back
// by a small independent parser; the whole content folder is loaded and measured for level, offset
// and length; and a temporary folder with one broken file goes through the asset database.
// Problems are gathered in a Diagnostics object, whose text is printed when a check fails. The
// source directory macro has to be a string literal, because it is joined to the next one at
// compile time.
const std::string kContent = HELIOSTAT_SOURCE_DIR "/content";

// A folder for the length of one test, removed with the object. It must be created while a test is
// running, because its name comes from the current test, which is null otherwise.
class TempDir {
  public:
    TempDir() {
        path_ = fs::temp_directory_path() /
                ("heliostat-audio-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                 "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Without shuffling the seed is 0, so the folder has the same name in each run, and files
        // left by an aborted run would otherwise be picked up.
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }
    void write(const std::string& rel, const std::string& text) const {
        // An output stream does not create folders, so the parents of a path such as
        // audio/sounds/blip.json have to exist first.
        fs::create_directories((path_ / rel).parent_path());
        // The stream is a temporary: it is flushed and closed at the end of this statement, before
        // anything reads the file.
        std::ofstream(path_ / rel) << text;
    }

  private:
    fs::path path_;
};

struct Wav {
    int channels = 0, rate = 0, bits = 0;
    std::vector<int16_t> samples;
};

// Accepts just the plain layout, with the data chunk right after a 16-byte format chunk, so
// samples begin at byte 44. For anything else it returns an empty Wav, and the caller's checks of
// channels and rate then fail.
Wav readWav(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto u16 = [&](size_t o) {
        // The cast to unsigned comes first because char may be signed, and a byte of 0x80 or more
        // would then fill the upper bits with ones. Little-endian: 0x44, 0xAC gives 0xAC44, which
        // is 44100.
        return static_cast<int>(static_cast<uint8_t>(b[o]) | static_cast<uint8_t>(b[o + 1]) << 8);
    };
    auto u32 = [&](size_t o) {
        return static_cast<uint32_t>(u16(o)) | static_cast<uint32_t>(u16(o + 2)) << 16;
    };
    Wav w;
    // compare returns 0 on a match, so any nonzero result here means a wrong tag. The size test
    // comes first and keeps the header reads below within the buffer.
    if (b.size() < 44 || b.compare(0, 4, "RIFF") || b.compare(8, 8, "WAVEfmt ") || b.compare(36, 4, "data"))
        return w;
    // The RIFF size leaves out the first 8 bytes, the tag and the size itself.
    EXPECT_EQ(u32(4), b.size() - 8);
    EXPECT_EQ(u16(20), 1) << "PCM";
    w.channels = u16(22);
    w.rate = static_cast<int>(u32(24));
    w.bits = u16(34);
    uint32_t bytes = u32(40);
    EXPECT_EQ(bytes, b.size() - 44);
    for (size_t i = 0; i + 1 < bytes; i += 2)
        w.samples.push_back(static_cast<int16_t>(u16(44 + i)));
    return w;
}

TEST(AudioContent, ThreeSoundsRenderToWavAtLevelAndLength) {
    TempDir dir;
    Diagnostics diag;
    AudioLibrary lib;
    struct Case {
        const char* path;
        double seconds; // the definition's length
    } cases[] = {
        {"audio/sounds/build.json", 0}, {"audio/sounds/explosion_big.json", 0}, {"audio/music/win.json", 0}};
    for (auto& c : cases) {
        auto json = readAudioJson(kContent + "/" + c.path, c.path, diag);
        ASSERT_TRUE(json) << diag.toString();
        // The folder decides which reader applies, and the length expected further down is taken
        // from the definition it fills.
        if (std::string(c.path).find("/music/") != std::string::npos) {
            MusicDef def;
            ASSERT_TRUE(readMusicDef(*json, def, diag, c.path)) << diag.toString();
            c.seconds = def.clipSeconds();
        } else {
            SoundDef def;
            ASSERT_TRUE(readSoundDef(*json, def, diag, c.path)) << diag.toString();
            c.seconds = def.totalSeconds();
        }
        const AudioClip* clip = lib.loadFile(kContent, c.path, diag);
        ASSERT_NE(clip, nullptr) << diag.toString();

        fs::path wavPath = dir.path() / (clip->name() + ".wav");
        std::string error;
        ASSERT_TRUE(writeWav(wavPath.string(), *clip, &error)) << error;
        Wav wav = readWav(wavPath);
        EXPECT_EQ(wav.channels, 1);
        EXPECT_EQ(wav.rate, 44100);
        EXPECT_EQ(wav.bits, 16);
        EXPECT_EQ(wav.samples, clip->samples());

        ClipStats s = analyzeClip(*clip);
        std::printf("%-34s %s\n", c.path, s.toString().c_str());
        // Allows three samples of rounding between the definition's length and the rendered one.
        EXPECT_NEAR(s.seconds, c.seconds, 3.0 / 44100) << c.path;
        EXPECT_GT(s.peakDb, -12) << c.path << " is nearly silent";
        EXPECT_GT(s.rmsDb, -30) << c.path;
        EXPECT_LE(s.peakDb, -2.95) << c.path << " leaves no headroom";
        EXPECT_EQ(s.clipped, 0) << c.path;
    }
    // The folder "missing" was never created, so opening the file fails; the null error pointer
    // shows that the message is optional.
    EXPECT_FALSE(writeWav((dir.path() / "missing" / "x.wav").string(), *lib.find("build"), nullptr));
}

TEST(AudioContent, EveryFileLoadsCleanWithHeadroom) {
    Diagnostics diag;
    AudioLibrary lib;
    EXPECT_TRUE(lib.loadContent(kContent, diag));
    EXPECT_TRUE(diag.empty()) << diag.toString();
    // Keeps the loop below from passing on an empty or half-read content folder.
    ASSERT_GE(lib.size(), 30u);
    for (auto& path : lib.paths()) {
        // Clips are found by path here and by their short name further down; the library answers
        // to both.
        ClipStats s = analyzeClip(*lib.find(path));
        EXPECT_EQ(s.clipped, 0) << path;
        EXPECT_LE(s.peakDb, -2.95) << path;
        EXPECT_GT(s.peakDb, -24) << path;
        EXPECT_LT(std::fabs(s.dcOffset), 0.01) << path;
    }
    for (const char* name : {"map", "battle"}) {
        double seconds = lib.find(name)->seconds();
        EXPECT_GE(seconds, 16) << name;
        EXPECT_LE(seconds, 32) << name;
    }
}

TEST(AudioContent, TheAssetDatabaseReadsSoundsAndMusicAndNamesBadFiles) {
    TempDir dir;
    dir.write("audio/sounds/blip.json", R"({"wave": "sine", "sustain": 0.05, "decay": 0.05})");
    dir.write("audio/sounds/broken.json", R"({"wave": "sine", "decay": -1})");
    dir.write("audio/music/tune.json", R"({"tempo": 120, "instruments": {"p": {}},
        "patterns": {"A": {"tracks": [{"instrument": "p", "notes": ["C4 E4 G4 -"]}]}}, "order": ["A"]})");
    dir.write("audio/README.md", "notes");

    AssetDatabase db;
    registerAudioAssetKinds(db, {.synthesize = false});
    Diagnostics diag;
    EXPECT_FALSE(db.load(dir.path().string(), diag));
    // Exactly one error: the README beside the sounds must not be taken for an asset, and the good
    // files must add nothing.
    ASSERT_EQ(diag.errorCount(), 1) << diag.toString();
    EXPECT_EQ(diag.all()[0].file, "audio/sounds/broken.json");
    EXPECT_EQ(diag.all()[0].pointer, "/decay");
    EXPECT_EQ(diag.warningCount(), 0) << diag.toString();

    // load returned false, yet the files that were fine are still available.
    const AudioClip* blip = db.find<AudioClip>("audio/sounds/blip.json");
    ASSERT_NE(blip, nullptr);
    EXPECT_EQ(blip->name(), "blip");
    EXPECT_TRUE(blip->isPlaceholder()) << "synthesis was switched off";
    // Sustain and decay make 0.1 s; the remaining 0.005 s is the default attack, which the file
    // leaves out.
    EXPECT_NEAR(blip->seconds(), 0.105, 1e-4);
    const AudioClip* tune = db.find<AudioClip>("audio/music/tune.json");
    ASSERT_NE(tune, nullptr);
    // At 120 beats a minute a beat is 0.5 s, and the four tokens fill one beat at the default row
    // rate.
    EXPECT_NEAR(tune->seconds(), 0.5, 1e-4);
}

} // namespace
} // namespace hs
