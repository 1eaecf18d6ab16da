// Synthesis: determinism, length, pitch, levels, and the errors a bad sound file gives.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_library.h"
#include "engine/audio/clip_stats.h"
#include "engine/audio/sound_synth.h"

namespace hs {
namespace {

// Builds sounds from short JSON texts or from definitions filled in by hand, synthesises them and
// measures the result instead of comparing it with stored samples. Pitch is read off the raw
// signal by counting zero crossings, while level, clipping and offset come from analyzeClip on the
// finished clip. The last test feeds bad fields to the reader and checks the diagnostics. This
// helper expects a valid definition and fails the test if there is any error in it.
SoundDef parse(const char* text) {
    SoundDef def;
    Diagnostics diag;
    EXPECT_TRUE(readSoundDef(Json::parse(text), def, diag, "test.json")) << diag.toString();
    return def;
}

// Rising zero crossings per second of a stretch of signal.
double measuredHz(const std::vector<float>& s, int rate, double from, double to) {
    size_t a = static_cast<size_t>(from * rate), b = static_cast<size_t>(to * rate);
    int crossings = 0;
    // Starts one past the window's first sample because each step looks back at the sample before
    // it.
    for (size_t i = a + 1; i < b; ++i)
        crossings += s[i - 1] < 0 && s[i] >= 0;
    // The count is a whole number, so a shorter window measures more coarsely: 0.1 s resolves 10
    // Hz, 0.8 s about 1.25 Hz. The margins below depend on this.
    return crossings / (to - from);
}

TEST(SoundSynth, SameDefinitionGivesIdenticalSamples) {
    const char* defs[] = {
        R"({"wave": "noise", "frequency": 300, "sustain": 0.1, "decay": 0.2, "lowPass": 3000, "lowPassSweep": -2})",
        R"({"wave": "square", "duty": 0.2, "dutySweep": 1, "frequency": 500, "slide": -1, "deltaSlide": 2,
            "vibratoDepth": 1, "vibratoSpeed": 8, "arpeggio": 7, "arpeggioTime": 0.05, "repeat": 0.1,
            "phaserOffset": 2, "phaserSweep": 5, "highPass": 200, "resonance": 0.5, "lowPass": 4000})",
        R"({"wave": "sine", "layers": [{"wave": "noise", "seed": 4, "delay": 0.05}, {"wave": "sawtooth"}]})",
    };
    for (const char* text : defs) {
        SoundDef def = parse(text);
        AudioClip a = synthesizeSound(def, "a"), b = synthesizeSound(def, "b");
        EXPECT_EQ(a.samples(), b.samples()) << text;
        // Two silent clips would also be equal, so some signal is required.
        EXPECT_GT(analyzeClip(a).peak, 0.1) << text;
    }
    // The seed is what makes noise repeatable, so another seed must give other noise.
    SoundDef noise = parse(R"({"wave": "noise", "seed": 1})");
    // A full copy that differs in the seed alone, so nothing else can explain different samples.
    SoundDef other = noise;
    other.seed = 2;
    EXPECT_NE(synthesizeSound(noise, "n").samples(), synthesizeSound(other, "n").samples());
}

TEST(SoundSynth, LengthIsTheEnvelopeTimesTheRate) {
    struct Case {
        float attack, sustain, decay, delay;
        int rate;
    } cases[] = {
        {0.0f, 0.0f, 0.05f, 0, 44100},      {0.01f, 0.2f, 0.3f, 0, 44100},     {0.3f, 1.1f, 2.5f, 0, 48000},
        {0.001f, 0.004f, 0.013f, 0, 22050}, {0.01f, 0.1f, 0.1f, 0.25f, 44100},
    };
    for (auto& c : cases) {
        SoundDef def;
        def.attack = c.attack;
        def.sustain = c.sustain;
        def.decay = c.decay;
        def.delay = c.delay;
        // The second case gives 0.01 + 0.2 + 0.3 = 0.51 s, or 22491 frames. The first cast makes
        // the whole sum run in double.
        double expected = (static_cast<double>(c.delay) + c.attack + c.sustain + c.decay) * c.rate;
        AudioClip clip = synthesizeSound(def, "len", c.rate);
        EXPECT_NEAR(static_cast<double>(clip.frames()), expected, 3)
            << c.attack << " " << c.sustain << " " << c.decay;
        EXPECT_EQ(clip.sampleRate(), c.rate);
    }
    // A layer that ends later sets the length.
    SoundDef layered =
        parse(R"({"sustain": 0.1, "decay": 0.1, "layers": [{"delay": 0.3, "sustain": 0.2, "decay": 0.1}]})");
    // The layer ends at 0.3 + 0.2 + 0.1 s plus the default attack of 0.005 s; the main sound is
    // over after 0.205 s.
    EXPECT_NEAR(static_cast<double>(synthesizeSound(layered, "l").frames()), 0.605 * 44100, 3);
}

TEST(SoundSynth, PitchFollowsFrequencySlideAndArpeggio) {
    const int rate = 44100;
    SoundDef steady =
        parse(R"({"wave": "sine", "frequency": 440, "attack": 0.01, "sustain": 1, "decay": 0.01})");
    // The window keeps clear of the attack and the decay, where the level changes.
    EXPECT_NEAR(measuredHz(synthesizeSignal(steady, rate), rate, 0.1, 0.9), 440, 3);

    SoundDef slide =
        parse(R"({"wave": "sine", "frequency": 200, "slide": 1, "sustain": 1.2, "decay": 0.01})");
    auto s = synthesizeSignal(slide, rate);
    // Slide counts in octaves per second, and the window is centred on 1 s, where 200 Hz has
    // become 400.
    EXPECT_NEAR(measuredHz(s, rate, 0.95, 1.05), 400, 10); // one octave after one second

    SoundDef floorHold = parse(
        R"({"wave": "sine", "frequency": 800, "slide": -4, "minFrequency": 300, "sustain": 1, "decay": 0.01})");
    // Falling four octaves a second, 800 Hz reaches 300 after about 0.35 s. From 0.6 s on the
    // pitch must rest at the minimum, with the sound still going.
    EXPECT_NEAR(measuredHz(synthesizeSignal(floorHold, rate), rate, 0.6, 0.95), 300, 4);

    SoundDef arp = parse(
        R"({"wave": "triangle", "frequency": 440, "arpeggio": 12, "arpeggioTime": 0.5, "sustain": 1, "decay": 0.01})");
    auto a = synthesizeSignal(arp, rate);
    // The two windows lie on either side of the jump at 0.5 s; 12 semitones are one octave, so 440
    // becomes 880.
    EXPECT_NEAR(measuredHz(a, rate, 0.1, 0.45), 440, 4);
    EXPECT_NEAR(measuredHz(a, rate, 0.55, 0.95), 880, 6);

    // With the pitch ratio the music renderer uses.
    EXPECT_NEAR(measuredHz(synthesizeSignal(steady, rate, 1.5f), rate, 0.1, 0.9), 660, 4);
}

TEST(SoundSynth, PeakIsNormalisedThenScaledAndNeverClips) {
    SoundDef loud = parse(R"({"wave": "square", "punch": 2, "sustain": 0.2, "decay": 0.1,
                              "layers": [{"wave": "sawtooth", "volume": 4}, {"wave": "noise", "volume": 4}]})");
    ClipStats full = analyzeClip(synthesizeSound(loud, "loud"));
    // The layers add up to far more than full scale, yet normalising brings the peak to -3 dB.
    EXPECT_NEAR(full.peakDb, -3.0, 0.05);
    EXPECT_EQ(full.clipped, 0);

    loud.volume = 0.5f;
    // Volume is applied after normalising, otherwise halving it would change nothing; a half is
    // 6.02 dB less.
    EXPECT_NEAR(analyzeClip(synthesizeSound(loud, "half")).peakDb, -3.0 - 6.02, 0.05);

    // Without normalising, the layers at volume 4 go beyond full scale and have to be held at the
    // limit.
    loud.normalize = false;
    loud.volume = 1;
    EXPECT_GT(analyzeClip(synthesizeSound(loud, "raw")).clipped, 0)
        << "an unnormalised overload is limited, not wrapped";

    // Asymmetric square waves carry an offset the synthesiser removes.
    SoundDef narrow =
        parse(R"({"wave": "square", "duty": 0.1, "frequency": 300, "sustain": 0.5, "decay": 0.1})");
    // A wave that is at +1 for a tenth of the time and at -1 for the rest averages -0.8, so an
    // offset left in would show clearly.
    EXPECT_LT(std::fabs(analyzeClip(synthesizeSound(narrow, "n")).dcOffset), 0.01);
}

TEST(SoundSynth, BadFieldsNameTheFileAndTheField) {
    struct Case {
        const char* json;
        const char* pointer;
        const char* message;
    } cases[] = {
        {R"({"attack": -1})", "/attack", "below the minimum"},
        {R"({"resonance": 2})", "/resonance", "above the maximum"},
        {R"({"frequency": "high"})", "/frequency", "expected a number"},
        {R"({"wave": "pulse"})", "/wave", "unknown wave \"pulse\""},
        {R"({"attack": 0, "sustain": 0, "decay": 0})", "/decay", "no length"},
        {R"({"layers": [{"decay": 99}]})", "/layers/0/decay", "above the maximum"},
        {R"({"layers": [{"layers": [{}]}]})", "/layers/0/layers", "cannot have layers"},
    };
    // The case with all three stages at zero breaks no single field's range; the reader reports
    // the missing length at the decay field.
    for (auto& c : cases) {
        SoundDef def;
        Diagnostics diag;
        EXPECT_FALSE(readSoundDef(Json::parse(c.json), def, diag, "audio/sounds/bad.json")) << c.json;
        ASSERT_FALSE(diag.all().empty()) << c.json;
        // Takes the first diagnostic, so the real cause must be reported before anything that
        // follows from it.
        const Diagnostic& d = diag.all().front();
        EXPECT_EQ(d.file, "audio/sounds/bad.json");
        EXPECT_EQ(d.pointer, c.pointer) << c.json;
        EXPECT_NE(d.message.find(c.message), std::string::npos) << d.toString();
    }
    // A misspelt field is a warning, not silently ignored.
    SoundDef def;
    Diagnostics diag;
    // The return value is not looked at; the test is about the warning and its pointer to the
    // unknown key.
    readSoundDef(Json::parse(R"({"decy": 0.2})"), def, diag, "audio/sounds/typo.json");
    ASSERT_EQ(diag.warningCount(), 1);
    EXPECT_EQ(diag.all()[0].pointer, "/decy");
}

} // namespace
} // namespace hs
