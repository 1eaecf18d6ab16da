// A piece of music as data: instruments, patterns of note rows and an order list, rendered to a clip
// (looping music, or a short jingle). Read from content/audio/music/*.json; see content/audio/README.md.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/sound_def.h"
#include "engine/core/diagnostics.h"
#include "engine/core/reflect.h"

namespace hs {

// An instrument: a simple oscillator with an ADSR envelope, or (with "synth") a synthesised sound that
// each note triggers, pitched relative to its root note.
struct InstrumentDef {
    std::string oscillator = "triangle"; // sine, triangle, square, sawtooth, noise
    float attack = 0.01f;                // seconds
    float decay = 0.2f;                  // seconds from the peak down to the sustain level
    float sustain = 0.7f;                // level held while the note is held, 0..1
    float release = 0.3f;                // seconds from the release to silence
    float volume = 1;
    float duty = 0.5f;        // square only
    float detune = 0;         // cents between two unison voices; 0 = one voice
    float lowPass = 20000;    // Hz
    float resonance = 0;      // 0..0.95
    float filterEnvelope = 0; // octaves the cutoff opens by at the envelope's peak
    float vibratoDepth = 0;   // semitones
    float vibratoSpeed = 0;   // Hz
    float vibratoDelay = 0;   // seconds into a note before vibrato starts
    bool hasSynth = false;    // set when the file has "synth"
    SoundDef synth;
    std::string root = "C4"; // the note at which "synth" plays as written

    void reflect(Reflector& r);
};

// One line of a pattern: tokens separated by spaces, one per row ('|' between bars is ignored).
//   C4, F#3, Bb2     a note (C4 is middle C); the track's previous note is released
//   C4+E4+G4         a chord
//   x                the instrument's root note (drums)
//   C4@0.6           any of the above at a velocity (0..1)
//   .                nothing new: a held note keeps sounding
//   -                release the held note
// A track shorter than its pattern repeats to fill it.
struct TrackDef {
    std::string instrument;
    std::vector<std::string> notes;
    float volume = 1;
    int transpose = 0; // semitones

    void reflect(Reflector& r);
};

struct PatternDef {
    int rows = 0; // 0 = the length of its longest track
    std::vector<TrackDef> tracks;

    void reflect(Reflector& r);
};

struct MusicDef {
    float tempo = 120; // beats per minute
    int rowsPerBeat = 4;
    std::map<std::string, InstrumentDef> instruments;
    std::map<std::string, PatternDef> patterns;
    std::vector<std::string> order;
    bool loop = true;  // looping music: note tails wrap round to the start so the loop is seamless
    float tail = 1.0f; // non-looping: seconds kept after the last row for the notes to ring out
    // A feedback echo over the whole mix.
    float echoBeats = 0.75f;
    float echoFeedback = 0; // 0 = no echo
    float echoMix = 0.3f;
    float echoLowPass = 4000; // Hz; each repeat gets darker
    float volume = 1;
    float peakDb = -3;

    void reflect(Reflector& r);
    // Checks names, instruments, order entries and every note token; reports file and pointer.
    bool validate(Diagnostics& diag, const std::string& file) const;

    double rowSeconds() const { return 60.0 / (static_cast<double>(tempo) * rowsPerBeat); }
    // Rows of a pattern (its "rows", else its longest track).
    int patternRows(const PatternDef& p) const;
    // Seconds of the order list (without the tail).
    double songSeconds() const;
    // Length of the rendered clip: the song for a loop, the song plus the tail otherwise.
    double clipSeconds() const { return songSeconds() + (loop ? 0.0 : tail); }
};

// One note token. Notes are MIDI numbers (C4 = 60); a root token ("x") has isRoot set and no notes.
struct NoteToken {
    enum class Kind { Hold, Release, Notes } kind = Kind::Hold;
    std::vector<int> notes;
    bool isRoot = false;
    float velocity = 1;
};

// Parses a note name ("C4", "F#3", "Bb2") to its MIDI number.
bool parseNoteName(const std::string& text, int& midi);
// Parses one token as described at TrackDef; on failure sets *error.
bool parseNoteToken(const std::string& text, NoteToken& out, std::string* error = nullptr);
// Splits the track's note strings into tokens (drops '|').
std::vector<std::string> splitNoteTokens(const std::vector<std::string>& lines);

} // namespace hs
