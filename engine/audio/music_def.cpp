// Field bindings, note-token parsing and the checks of a music definition.
#include "engine/audio/music_def.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace hs {

// Binds a music definition's fields to a Reflector, turns its note text into tokens and checks the
// result. Note lines go through splitNoteTokens and then parseNoteToken, which hands each name of
// a chord to parseNoteName. The row counts behind the song length come from the same token split,
// so text, length and checks agree on what a row is. validate() gathers its findings in the
// Diagnostics object instead of stopping at the first one.
void InstrumentDef::reflect(Reflector& r) {
    r.field("oscillator", oscillator);
    r.field("attack", attack, {.min = 0, .max = 10});
    r.field("decay", decay, {.min = 0, .max = 10});
    r.field("sustain", sustain, {.min = 0, .max = 1});
    r.field("release", release, {.min = 0, .max = 10});
    r.field("volume", volume, {.min = 0, .max = 4});
    r.field("duty", duty, {.min = 0.02, .max = 0.98});
    r.field("detune", detune, {.min = 0, .max = 100});
    r.field("lowPass", lowPass, {.min = 20, .max = 22050});
    r.field("resonance", resonance, {.min = 0, .max = 0.95});
    r.field("filterEnvelope", filterEnvelope, {.min = 0, .max = 8});
    r.field("vibratoDepth", vibratoDepth, {.min = 0, .max = 12});
    r.field("vibratoSpeed", vibratoSpeed, {.min = 0, .max = 30});
    r.field("vibratoDelay", vibratoDelay, {.min = 0, .max = 10});
    // On reading, the presence of the key decides; otherwise the flag already set does, so an
    // instrument without a synth does not gain a "synth" entry.
    if (r.reading()) hasSynth = r.has("synth");
    if (hasSynth) r.field("synth", synth);
    r.field("root", root);
}

void TrackDef::reflect(Reflector& r) {
    r.field("instrument", instrument, {.required = true});
    r.field("notes", notes, {.required = true});
    r.field("volume", volume, {.min = 0, .max = 4});
    r.field("transpose", transpose, {.min = -48, .max = 48});
}

void PatternDef::reflect(Reflector& r) {
    r.field("rows", rows, {.min = 0, .max = 4096});
    r.field("tracks", tracks, {.required = true});
}

void MusicDef::reflect(Reflector& r) {
    r.field("tempo", tempo, {.min = 20, .max = 400});
    r.field("rowsPerBeat", rowsPerBeat, {.min = 1, .max = 16});
    r.field("instruments", instruments, {.required = true});
    r.field("patterns", patterns, {.required = true});
    r.field("order", order, {.required = true});
    r.field("loop", loop);
    r.field("tail", tail, {.min = 0, .max = 10});
    r.field("echoBeats", echoBeats, {.min = 0.05, .max = 4});
    r.field("echoFeedback", echoFeedback, {.min = 0, .max = 0.9});
    r.field("echoMix", echoMix, {.min = 0, .max = 1});
    r.field("echoLowPass", echoLowPass, {.min = 100, .max = 22050});
    r.field("volume", volume, {.min = 0, .max = 4});
    r.field("peakDb", peakDb, {.min = -60, .max = 0});
}

std::vector<std::string> splitNoteTokens(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (auto& line : lines) {
        std::istringstream in(line);
        std::string tok;
        while (in >> tok)
            if (tok != "|") out.push_back(tok);
    }
    return out;
}

// Adds the letter's semitone, the accidental and the octave: "F#3" is 5 + 1 + (3 + 1) * 12 = 54,
// and "Bb2" is 11 - 1 + 36 = 46. Letters must be upper case. A result outside 0..127, such as 128
// for "G#9", returns false although midi has already been written, so callers must look at the
// return value first.
bool parseNoteName(const std::string& text, int& midi) {
    static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (text.size() < 2) return false;
    char letter = text[0];
    if (letter < 'A' || letter > 'G') return false;
    int n = kSemitone[letter - 'A'];
    size_t i = 1;
    if (text[i] == '#') {
        ++n;
        ++i;
    } else if (text[i] == 'b') {
        --n;
        ++i;
    }
    if (i >= text.size()) return false;
    bool negative = text[i] == '-';
    if (negative) ++i;
    // Exactly one digit must be left, so "C10" and "C-" both fail; "C-1" is the lowest note, 0.
    if (i + 1 != text.size() || text[i] < '0' || text[i] > '9') return false;
    int octave = (text[i] - '0') * (negative ? -1 : 1);
    midi = (octave + 1) * 12 + n;
    return midi >= 0 && midi <= 127;
}

bool parseNoteToken(const std::string& text, NoteToken& out, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    // Clears what an earlier token left in out. The default kind is Hold, which is why "." can
    // return straight away.
    out = {};
    if (text == ".") return true;
    if (text == "-") {
        out.kind = NoteToken::Kind::Release;
        return true;
    }
    std::string body = text;
    if (auto at = text.find('@'); at != std::string::npos) {
        body = text.substr(0, at);
        std::string vel = text.substr(at + 1);
        char* end = nullptr;
        double v = std::strtod(vel.c_str(), &end);
        // The empty check is needed because strtod finds no number in "C4@" and leaves end on the
        // terminator, which would pass as a velocity of 0.
        if (vel.empty() || *end != '\0' || v < 0 || v > 1)
            return fail("bad velocity in \"" + text + "\" (expected @ and a number from 0 to 1)");
        out.velocity = static_cast<float>(v);
    }
    out.kind = NoteToken::Kind::Notes;
    if (body == "x") {
        out.isRoot = true;
        return true;
    }
    size_t pos = 0;
    // The bound includes body.size() so that a trailing plus is caught: for "C4+" the last round
    // starts at 3, takes an empty name and fails in parseNoteName. An empty body, as in "@0.5",
    // fails the same way. "C4+E4+G4" yields 60, 64 and 67.
    while (pos <= body.size()) {
        size_t plus = body.find('+', pos);
        std::string name = body.substr(pos, plus == std::string::npos ? std::string::npos : plus - pos);
        int midi = 0;
        if (!parseNoteName(name, midi))
            return fail("unknown note \"" + name + "\" in \"" + text +
                        "\" (expected a note like C4, F#3 or Bb2, "
                        "x, '.' or '-')");
        out.notes.push_back(midi);
        if (plus == std::string::npos) break;
        pos = plus + 1;
    }
    return true;
}

// An explicit row count wins even over a longer track. Bar marks do not count, since
// splitNoteTokens drops them.
int MusicDef::patternRows(const PatternDef& p) const {
    if (p.rows > 0) return p.rows;
    int rows = 0;
    for (auto& t : p.tracks)
        rows = std::max(rows, static_cast<int>(splitNoteTokens(t.notes).size()));
    return rows;
}

// Order entries that name no pattern add nothing; validate() reports them separately. At tempo 120
// with 4 rows per beat a row lasts 60 / 480 = 0.125 s, so 64 rows take 8 s.
double MusicDef::songSeconds() const {
    int64_t rows = 0;
    for (auto& name : order)
        if (auto it = patterns.find(name); it != patterns.end()) rows += patternRows(it->second);
    return static_cast<double>(rows) * rowSeconds();
}

bool MusicDef::validate(Diagnostics& diag, const std::string& file) const {
    // The caller's diag may already hold errors, so success means that this call added none.
    int before = diag.errorCount();
    for (auto& [name, inst] : instruments) {
        std::string ip = "/instruments/" + Reflector::escape(name);
        int midi = 0;
        if (!parseNoteName(inst.root, midi))
            diag.error(file, ip + "/root", "unknown note \"" + inst.root + "\"");
        // The oscillator name is checked only when there is no synth, but the root must be a valid
        // note in both cases.
        if (inst.hasSynth) {
            inst.synth.validate(diag, file, ip + "/synth");
        } else {
            WaveShape shape;
            if (!parseWaveShape(inst.oscillator, shape))
                diag.error(file, ip + "/oscillator",
                           "unknown oscillator \"" + inst.oscillator +
                               "\" (sine, triangle, square, sawtooth or noise)");
        }
    }
    for (auto& [name, pattern] : patterns) {
        std::string pp = "/patterns/" + Reflector::escape(name);
        const int rows = patternRows(pattern);
        if (rows == 0) diag.error(file, pp, "the pattern has no rows");
        for (size_t ti = 0; ti < pattern.tracks.size(); ++ti) {
            auto& track = pattern.tracks[ti];
            std::string tp = pp + "/tracks/" + std::to_string(ti);
            if (!instruments.count(track.instrument))
                diag.error(file, tp + "/instrument", "no instrument named \"" + track.instrument + "\"");
            // Point at the line of the bad token so the author finds it.
            int count = 0;
            for (size_t li = 0; li < track.notes.size(); ++li) {
                // Splitting one line at a time keeps li for the pointer, while count runs on
                // across lines to give the row within the track, starting from 1.
                for (auto& tok : splitNoteTokens({track.notes[li]})) {
                    ++count;
                    NoteToken nt;
                    std::string why;
                    if (!parseNoteToken(tok, nt, &why))
                        diag.error(file, tp + "/notes/" + std::to_string(li),
                                   why + " at row " + std::to_string(count));
                }
            }
            // This branch also keeps the remainder below from dividing by zero. A track has to
            // fill its pattern in whole repeats: 4 tokens fit 16 rows, while 6 leave a remainder
            // of 4. A track longer than an explicit row count is reported too, as 8 % 16 is 8.
            if (count == 0)
                diag.error(file, tp + "/notes", "the track has no rows");
            else if (rows % count != 0)
                diag.error(file, tp + "/notes",
                           "the track has " + std::to_string(count) +
                               " rows, which does not divide the pattern's " + std::to_string(rows));
        }
    }
    if (order.empty()) diag.error(file, "/order", "the order list is empty");
    for (size_t i = 0; i < order.size(); ++i)
        if (!patterns.count(order[i]))
            diag.error(file, "/order/" + std::to_string(i), "no pattern named \"" + order[i] + "\"");
    // Uses the clip length, so the tail of a non-looping piece counts towards the limit.
    if (clipSeconds() > 180) diag.error(file, "/order", "the music is longer than 3 minutes");
    return diag.errorCount() == before;
}

} // namespace hs
