// The music sequencer: note tokens, checks of a music file, timing, seamless loops and jingle tails.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_library.h"
#include "engine/audio/clip_stats.h"
#include "engine/audio/music_renderer.h"

namespace hs {
namespace {

// Takes music from text to samples: single note tokens first, then whole JSON definitions with the
// errors they give, then rendered signals. The render tests look at the raw float signal and turn
// rows into sample positions, measuring where sound begins and how loud a stretch is. Tempo and
// rows per beat are picked so that a row lasts a round time, which keeps the expected positions
// easy to work out. The last tests cover the loop seam and repeatability.
constexpr int kRate = 44100;

// A bad definition marks the test as failed but does not stop it, so the caller still gets
// whatever was read.
MusicDef parse(const std::string& text) {
    MusicDef def;
    Diagnostics diag;
    EXPECT_TRUE(readMusicDef(Json::parse(text), def, diag, "test.json")) << diag.toString();
    return def;
}

// First sample at or after `from` louder than the threshold.
int64_t onset(const std::vector<float>& s, size_t from = 0, float threshold = 0.01f) {
    for (size_t i = from; i < s.size(); ++i)
        if (std::fabs(s[i]) > threshold) return static_cast<int64_t>(i);
    // Silence gives -1, which lies far outside the positions the callers expect.
    return -1;
}

// The range is half open and cut off at the end of the signal; an empty range gives 0.
float peakOf(const std::vector<float>& s, size_t from, size_t to) {
    float p = 0;
    for (size_t i = from; i < to && i < s.size(); ++i)
        p = std::max(p, std::fabs(s[i]));
    return p;
}

TEST(MusicNotes, NamesAndTokens) {
    // Numbers are 12 * (octave + 1) + step, so Bb2 is 36 + 10 = 46. Cb4 drops below its octave to
    // 59, and G#9 would be 128, one past the highest MIDI note.
    struct Name {
        const char* text;
        int midi; // -1: refused
    } names[] = {{"C4", 60}, {"A4", 69}, {"F#3", 54}, {"Bb2", 46}, {"Cb4", 59}, {"C-1", 0}, {"G9", 127},
                 {"H4", -1}, {"C", -1},  {"C#", -1},  {"C44", -1}, {"c4", -1},  {"G#9", -1}};
    for (auto& n : names) {
        int midi = -1;
        bool ok = parseNoteName(n.text, midi);
        EXPECT_EQ(ok, n.midi >= 0) << n.text;
        if (ok) {
            EXPECT_EQ(midi, n.midi) << n.text;
        }
    }

    // The same token is reused for each parse, so a parse must also reset what the one before it
    // set, such as the kind.
    NoteToken t;
    ASSERT_TRUE(parseNoteToken("C4+E4+G4@0.5", t));
    EXPECT_EQ(t.kind, NoteToken::Kind::Notes);
    EXPECT_EQ(t.notes, (std::vector<int>{60, 64, 67}));
    EXPECT_FLOAT_EQ(t.velocity, 0.5f);
    ASSERT_TRUE(parseNoteToken("x", t));
    EXPECT_TRUE(t.isRoot);
    ASSERT_TRUE(parseNoteToken(".", t));
    EXPECT_EQ(t.kind, NoteToken::Kind::Hold);
    ASSERT_TRUE(parseNoteToken("-", t));
    EXPECT_EQ(t.kind, NoteToken::Kind::Release);
    std::string why;
    // In order: velocity above 1, velocity missing, a chord ending in a plus, a chord with one bad
    // note, and an unknown letter.
    for (const char* bad : {"C4@1.5", "C4@", "C4+", "C4+Q2", "o"})
        EXPECT_FALSE(parseNoteToken(bad, t, &why)) << bad;
    // Bars and extra spaces only separate tokens, and the lines run on as one sequence.
    EXPECT_EQ(splitNoteTokens({"C4 . | D4 -", "  E4  "}),
              (std::vector<std::string>{"C4", ".", "D4", "-", "E4"}));
}

TEST(MusicFile, ProblemsPointAtTheirPlace) {
    const std::string base = R"({"instruments": {"lead": {}}, "patterns": {"A": {"tracks": [
        {"instrument": "lead", "notes": ["C4 . . .", "D4 . . ."]}]}}, "order": ["A"]})";
    struct Case {
        std::string patch; // JSON merge patch over base
        const char* pointer;
        const char* message;
    } cases[] = {
        {R"({"patterns": {"A": {"tracks": [{"instrument": "lead", "notes": ["C4 . . .", "D4 . Q4 ."]}]}}})",
         "/patterns/A/tracks/0/notes/1", "unknown note \"Q4\""},
        {R"({"patterns": {"A": {"tracks": [{"instrument": "piano", "notes": ["C4"]}]}}})",
         "/patterns/A/tracks/0/instrument", "no instrument named \"piano\""},
        {R"({"order": ["A", "B"]})", "/order/1", "no pattern named \"B\""},
        {R"({"order": []})", "/order", "empty"},
        {R"({"patterns": {"A": {"rows": 6}}})", "/patterns/A/tracks/0/notes", "does not divide"},
        {R"({"instruments": {"lead": {"oscillator": "organ"}}})", "/instruments/lead/oscillator",
         "unknown oscillator"},
        {R"({"instruments": {"lead": {"synth": {"attack": -2}}}})", "/instruments/lead/synth/attack",
         "below the minimum"},
        {R"({"tempo": 1000})", "/tempo", "above the maximum"},
    };
    for (auto& c : cases) {
        Json j = Json::parse(base);
        // A merge patch joins objects key by key but replaces arrays whole. So {"rows": 6} keeps
        // the base track, whose 8 tokens do not fit evenly into 6 rows, while a patch with
        // "tracks" swaps the list out.
        j.merge_patch(Json::parse(c.patch));
        MusicDef def;
        Diagnostics diag;
        EXPECT_FALSE(readMusicDef(j, def, diag, "audio/music/bad.json")) << c.patch;
        bool found = false;
        // Searches all diagnostics, since one mistake may lead to further messages.
        for (auto& d : diag.all())
            found |= d.file == "audio/music/bad.json" && d.pointer == c.pointer &&
                     d.message.find(c.message) != std::string::npos;
        EXPECT_TRUE(found) << c.patch << "\n" << diag.toString();
    }
}

TEST(MusicRender, NotesStartOnTheirRowsAndClipsHaveTheirLength) {
    // 120 bpm, 4 rows a beat: a row is 0.125 s.
    MusicDef def = parse(R"({"tempo": 120, "rowsPerBeat": 4, "loop": false, "tail": 0.5,
        "instruments": {"beep": {"oscillator": "sine", "attack": 0.001, "decay": 0.01, "sustain": 1, "release": 0.01}},
        "patterns": {"A": {"tracks": [{"instrument": "beep", "notes": [". . C5 - . . . .", ". . . . . E5 - ."]}]}},
        "order": ["A"]})");
    // Two lines of eight tokens make 16 rows, and 16 * 0.125 s is 2 s. The tail is not part of the
    // song length.
    EXPECT_DOUBLE_EQ(def.songSeconds(), 2.0);
    auto s = renderMusicSignal(def, kRate);
    EXPECT_EQ(static_cast<int64_t>(s.size()), std::llround(2.5 * kRate));
    // C5 stands on row 2, at 0.25 s or sample 11025. The margin covers the few samples the 1 ms
    // attack needs to pass the threshold.
    EXPECT_NEAR(static_cast<double>(onset(s)), 2 * 0.125 * kRate, 30);
    // Released after one row: silent again by row 5, then the second note at row 13.
    EXPECT_LT(peakOf(s, static_cast<size_t>(0.5 * kRate), static_cast<size_t>(1.6 * kRate)), 0.01f);
    EXPECT_NEAR(static_cast<double>(onset(s, static_cast<size_t>(0.5 * kRate))), 13 * 0.125 * kRate, 30);

    def.loop = true;
    // A loop gets no tail, since extra frames would be heard as a gap at each repeat. The count
    // worked out in advance must match the rendered clip.
    EXPECT_EQ(musicFrames(def, kRate), 2 * kRate);
    EXPECT_EQ(renderMusic(def, "loop", kRate).frames(), 2 * kRate);
}

TEST(MusicRender, ShortTracksRepeatAndSynthInstrumentsFollowTheNote) {
    MusicDef def = parse(R"({"tempo": 60, "rowsPerBeat": 1, "loop": false, "tail": 0,
        "instruments": {"tick": {"synth": {"wave": "sine", "frequency": 261.63, "attack": 0.001, "sustain": 0.3, "decay": 0.01}}},
        "patterns": {"A": {"rows": 4, "tracks": [{"instrument": "tick", "notes": ["x ."]}]},
                     "B": {"tracks": [{"instrument": "tick", "notes": ["C5"]}]}},
        "order": ["A", "B"]})");
    auto s = renderMusicSignal(def, kRate);
    // At one row a second, pattern A takes 4 s by its "rows" and pattern B 1 s by its single
    // token.
    ASSERT_EQ(static_cast<int64_t>(s.size()), 5 * kRate);
    // "x ." over four rows: ticks at 0 and 2 s, silence at 1 and 3 s.
    for (int second : {0, 2})
        EXPECT_GT(peakOf(s, second * kRate, second * kRate + kRate / 4), 0.5f) << second;
    for (int second : {1, 3})
        EXPECT_LT(peakOf(s, second * kRate, second * kRate + kRate / 4), 0.01f) << second;
    // C5 is an octave above the root C4: twice the synth's frequency.
    int crossings = 0;
    // Starts 1000 samples into pattern B, past the attack, and stays inside the 0.3 s sustain.
    for (int i = 4 * kRate + 1000; i < 4 * kRate + 1000 + kRate / 5; ++i)
        crossings += s[i - 1] < 0 && s[i] >= 0;
    // The window is a fifth of a second, so the count times 5 is the frequency, in steps of 5 Hz;
    // hence the wide margin.
    EXPECT_NEAR(crossings * 5.0, 523.25, 10);
}

TEST(MusicRender, ALoopCarriesItsTailsRoundToTheStart) {
    // A note held to the end with a long release: in a loop its release is heard at the start.
    const char* text =
        R"({"tempo": 120, "rowsPerBeat": 1, "loop": true, "echoFeedback": 0.5, "echoBeats": 0.5,
        "instruments": {"pad": {"oscillator": "triangle", "attack": 0.01, "sustain": 0.8, "release": 0.6}},
        "patterns": {"A": {"tracks": [{"instrument": "pad", "notes": [". . . . . . A4 ."]}]}},
        "order": ["A"]})";
    MusicDef def = parse(text);
    auto s = renderMusicSignal(def, kRate);
    // Eight rows of half a second. The note begins on row 6, at 3 s, and is held up to the seam.
    ASSERT_EQ(static_cast<int64_t>(s.size()), 4 * kRate);
    EXPECT_GT(peakOf(s, 0, kRate / 10), 0.05f) << "release and echo wrapped to the start";
    // No step at the seam: the jump from the last sample to the first is like those just before it.
    float maxStep = 0;
    for (size_t i = s.size() - 1000; i < s.size(); ++i)
        maxStep = std::max(maxStep, std::fabs(s[i] - s[i - 1]));
    // Makes the seam check below mean something: with a silent ending any start near zero would
    // pass it.
    EXPECT_GT(std::fabs(s.back()), 5 * maxStep) << "the note is still loud at the end";
    EXPECT_LE(std::fabs(s.front() - s.back()), 1.5f * maxStep);

    def.loop = false;
    // With the loop off, the release and echo run out into this extra half second instead of
    // wrapping round.
    def.tail = 0.5f;
    auto jingle = renderMusicSignal(def, kRate);
    EXPECT_LT(peakOf(jingle, 0, kRate / 10), 1e-4f) << "a jingle starts in silence";
    EXPECT_LT(std::fabs(jingle.back()), 1e-3f) << "and is faded at its end";
}

TEST(MusicRender, Deterministic) {
    MusicDef def =
        parse(R"({"tempo": 130, "instruments": {"hat": {"oscillator": "noise", "decay": 0.05, "sustain": 0},
        "snare": {"synth": {"wave": "noise", "decay": 0.1}}},
        "patterns": {"A": {"tracks": [{"instrument": "hat", "notes": ["C4 C4 C4 C4"]}, {"instrument": "snare", "notes": [". x"]}]}},
        "order": ["A", "A"]})");
    // Both instruments use noise, so the samples match only if the random state starts afresh in
    // each render and does not depend on the clip's name.
    EXPECT_EQ(renderMusic(def, "a").samples(), renderMusic(def, "b").samples());
}

} // namespace
} // namespace hs
