// The definition of a synthesised sound: oscillator, envelope, pitch movement and filters, in seconds,
// hertz and octaves. Read from content/audio/sounds/*.json; see content/audio/README.md for the fields.
#pragma once

#include <string>
#include <vector>

#include "engine/core/diagnostics.h"
#include "engine/core/reflect.h"

namespace hs {

enum class WaveShape { Square, Sawtooth, Sine, Noise, Triangle };

// Parses "square", "sawtooth" (or "saw"), "sine", "noise", "triangle". False for anything else.
bool parseWaveShape(const std::string& name, WaveShape& out);

struct SoundDef {
    std::string wave = "square";
    // Envelope, seconds; the sound lasts delay + attack + sustain + decay.
    float delay = 0; // silence before this voice starts (used by layers)
    float attack = 0.005f;
    float sustain = 0.1f;
    float punch = 0; // extra level at the start of the sustain, falling to none at its end
    float decay = 0.2f;
    float decayCurve = 1.5f; // exponent of the decay: 1 is linear, larger falls away faster
    // Pitch.
    float frequency = 440;  // Hz at the start
    float minFrequency = 0; // Hz; a downward slide holds here
    float slide = 0;        // octaves per second
    float deltaSlide = 0;   // octaves per second, per second
    float vibratoDepth = 0; // semitones
    float vibratoSpeed = 0; // Hz
    float arpeggio = 0;     // semitones the pitch jumps by at arpeggioTime
    float arpeggioTime = 0; // seconds after the start (of each repeat); 0 = no jump
    float duty = 0.5f;      // square wave: fraction of the period spent high
    float dutySweep = 0;    // change of duty per second
    float repeat = 0;       // every this many seconds pitch, slide, arpeggio and duty start over; 0 = never
    // Filters.
    float phaserOffset = 0;  // milliseconds of the comb delay; 0 with no sweep = off
    float phaserSweep = 0;   // milliseconds per second
    float lowPass = 22050;   // Hz; 20000 or more with no sweep = off
    float lowPassSweep = 0;  // octaves per second
    float resonance = 0;     // 0 (none) to 0.95 (ringing)
    float highPass = 0;      // Hz; 0 = off
    float highPassSweep = 0; // octaves per second
    // Level.
    float volume = 1;      // top level: the gain after normalising; in a layer: its share of the mix
    bool normalize = true; // top level only: scale the peak to peakDb before the volume
    float peakDb = -3;
    int seed = 1; // noise generator seed
    // More voices mixed with this one (their own layers, normalize and peakDb are ignored).
    std::vector<SoundDef> layers;

    void reflect(Reflector& r);
    // Checks what ranges alone do not: the wave name and a non-zero length. Reports under file/pointer.
    bool validate(Diagnostics& diag, const std::string& file, const std::string& pointer = "") const;

    // Length of this voice alone and of the whole sound with its layers, in seconds.
    double voiceSeconds() const { return static_cast<double>(delay) + attack + sustain + decay; }
    double totalSeconds() const;
};

} // namespace hs
