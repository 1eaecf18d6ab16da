// The sequencer: turns the order list into note events, renders each note's voice into one buffer,
// folds the tails of a loop back onto its start, then adds the echo.
#include "engine/audio/music_renderer.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/audio/dsp.h"
#include "engine/audio/sound_synth.h"
#include "engine/core/random.h"

namespace hs {

namespace {

// Renders a music definition to one mono buffer. collectEvents walks the order list and turns
// tokens into notes with a start, a held length and a gain; renderMusicSignal sizes the buffer for
// the longest note tail and adds every note into it, from a cached synth signal or from
// renderOscillatorNote. Only then is the buffer brought to its final length and given echo, offset
// removal and, without a loop, an end fade. Positions are in frames counted from the start of the
// song.
constexpr float kMinAttack = 0.002f;  // seconds; no note starts with a click
constexpr float kMinRelease = 0.006f; // seconds; nor stops with one
constexpr float kEndFade = 0.02f;     // seconds faded at the very end of a jingle

struct NoteEvent {
    // Points into the MusicDef being rendered, which must outlive the event.
    const InstrumentDef* instrument = nullptr;
    int midi = 60;
    bool isRoot = false;
    int64_t start = 0;
    int64_t held = 0; // frames until the release
    float gain = 1;
    uint64_t seed = 0;
};

// Rounds from the song's start instead of adding up rounded rows, so errors do not accumulate. At
// tempo 130, 4 rows per beat and 44100 Hz a row is about 5088.46 frames; row 1000 starts at
// 5088462, whereas 1000 rounded rows would fall 462 frames short.
int64_t rowStart(int64_t row, const MusicDef& def, int sampleRate) {
    return std::llround(static_cast<double>(row) * def.rowSeconds() * sampleRate);
}

std::vector<NoteEvent> collectEvents(const MusicDef& def, int sampleRate) {
    std::vector<NoteEvent> events;
    int64_t baseRow = 0;
    for (auto& name : def.order) {
        auto pit = def.patterns.find(name);
        if (pit == def.patterns.end()) continue;
        const PatternDef& pattern = pit->second;
        const int rows = def.patternRows(pattern);
        // Notes still held when the pattern ends are released here, so none is carried into the
        // next pattern.
        const int64_t patternEnd = rowStart(baseRow + rows, def, sampleRate);
        for (auto& track : pattern.tracks) {
            auto iit = def.instruments.find(track.instrument);
            if (iit == def.instruments.end()) continue;
            const InstrumentDef& inst = iit->second;
            std::vector<std::string> tokens = splitNoteTokens(track.notes);
            if (tokens.empty()) continue;
            std::vector<size_t> sounding; // indices into events of the track's held notes
            auto releaseAll = [&](int64_t at) {
                // The held length is known only once a later token or the pattern's end releases
                // the note, so it is filled in afterwards through the saved indices. Indices stay
                // valid when events grows; pointers would not.
                for (size_t e : sounding)
                    events[e].held = std::max<int64_t>(0, at - events[e].start);
                sounding.clear();
            };
            for (int r = 0; r < rows; ++r) {
                NoteToken tok;
                // The modulo repeats a short track until the pattern is full. A token that does
                // not parse acts like a hold.
                if (!parseNoteToken(tokens[static_cast<size_t>(r) % tokens.size()], tok)) continue;
                const int64_t at = rowStart(baseRow + r, def, sampleRate);
                if (tok.kind == NoteToken::Kind::Hold) continue;
                releaseAll(at);
                if (tok.kind == NoteToken::Kind::Release) continue;
                std::vector<int> notes = tok.notes;
                // -1 marks the root note; it cannot clash with a parsed one, since parseNoteName
                // accepts nothing below 0. For such an event midi carries just the track's
                // transposition.
                if (tok.isRoot) notes = {-1};
                for (int n : notes) {
                    NoteEvent e;
                    e.instrument = &inst;
                    e.isRoot = n < 0;
                    e.midi = (n < 0 ? 0 : n) + track.transpose;
                    e.start = at;
                    e.gain = tok.velocity * track.volume * inst.volume;
                    // The event's index gives each note its own noise sequence, yet the same
                    // definition produces the same seeds on every render.
                    e.seed = 0x51ED270Bull + events.size() * 0x9E3779B97F4A7C15ull;
                    sounding.push_back(events.size());
                    events.push_back(e);
                }
            }
            releaseAll(patternEnd);
        }
        baseRow += rows;
    }
    return events;
}

// Level of an ADSR envelope t seconds into a note that is still held.
float heldLevel(float attack, float decay, float sustain, float t) {
    if (t < attack) return t / attack;
    t -= attack;
    // A decay of 0 skips this branch, so the division is never by zero. With sustain 0.5, halfway
    // through the decay gives 0.5 + 0.5 * 0.25 = 0.625.
    if (t < decay) {
        float x = t / decay;
        // Eases into the sustain level rather than hitting it with a corner.
        return sustain + (1.0f - sustain) * (1.0f - x) * (1.0f - x);
    }
    return sustain;
}

void renderOscillatorNote(const NoteEvent& e, int sampleRate, std::vector<float>& out) {
    const InstrumentDef& in = *e.instrument;
    WaveShape shape = WaveShape::Triangle;
    parseWaveShape(in.oscillator, shape);
    // Locals, not fields: the compiler cannot tell the output buffer from the definition's floats and
    // would reload every field on every sample.
    const float sr = static_cast<float>(sampleRate);
    const float attack = std::max(kMinAttack, in.attack), decay = in.decay, sustain = in.sustain;
    const float release = std::max(kMinRelease, in.release);
    const float duty = in.duty, gain = e.gain;
    const float vibratoDepth = in.vibratoDepth, vibratoDelay = in.vibratoDelay,
                vibratoSpeed = in.vibratoSpeed;
    const float lowPass = in.lowPass, filterEnvelope = in.filterEnvelope;
    const int64_t held = e.held;
    const int64_t releaseFrames = std::llround(release * sr);
    const int64_t length = held + releaseFrames;
    const float baseHz = dsp::noteFrequency(static_cast<float>(e.midi));

    const int voices = in.detune > 0 ? 2 : 1;
    const float voiceGain = 1.0f / static_cast<float>(voices);
    // The second voice starts at another point of its cycle, so the pair does not begin in step.
    float phase[2] = {0.0f, 0.37f};
    float ratio[2] = {1.0f, 1.0f};
    if (voices == 2) {
        // Each voice takes half the detune: 12 cents moves one down 6 and the other up 6, as 2400
        // is twice the 1200 cents of an octave.
        ratio[0] = std::exp2(-in.detune / 2400.0f);
        ratio[1] = std::exp2(in.detune / 2400.0f);
    }
    Random rng(e.seed);
    const bool useFilter = lowPass < 20000 || filterEnvelope > 0;
    dsp::StateVariableFilter filter;
    // Resonance 0 gives damping 2 and 0.95 gives 0.1; the floor keeps some damping in the filter.
    const float damping = std::max(0.05f, 2.0f * (1.0f - in.resonance));
    // The release starts from the level reached at that moment, so a note let go during its attack
    // or decay does not jump.
    const float releaseFrom = heldLevel(attack, decay, sustain, static_cast<float>(held) / sr);

    // A note with no sustain level is silent once its decay is over, however long it is held.
    const int64_t audible =
        sustain <= 0 ? std::min(length, static_cast<int64_t>(std::ceil((attack + decay) * sr)) + 1) : length;
    // Also stops at the end of the buffer, whose size renderMusicSignal worked out from the same
    // release length.
    const int64_t end = std::min<int64_t>(audible, static_cast<int64_t>(out.size()) - e.start);
    float* dst = out.data() + e.start;

    for (int64_t i = 0; i < end; ++i) {
        const float t = static_cast<float>(i) / sr;
        float env;
        if (i < held) {
            env = heldLevel(attack, decay, sustain, t);
        } else {
            float x = 1.0f - static_cast<float>(i - held) / static_cast<float>(releaseFrames);
            env = releaseFrom * x * x;
        }

        float hz = baseHz;
        if (vibratoDepth > 0 && t > vibratoDelay) {
            // Vibrato grows to its full depth over 0.3 s, so the pitch does not lurch when the
            // delay ends.
            float fadeIn = std::min(1.0f, (t - vibratoDelay) / 0.3f);
            hz *= std::exp2(vibratoDepth * fadeIn / 12.0f * std::sin(2.0f * kPi * vibratoSpeed * t));
        }
        float s = 0;
        for (int v = 0; v < voices; ++v) {
            // The cap keeps very high notes below half the sample rate. It also keeps the two edge
            // zones in polyBlep from overlapping and lets a single subtraction wrap the phase
            // below.
            const float dt = std::min(0.45f, hz * ratio[v] / sr);
            float p = phase[v];
            float o = 0;
            switch (shape) {
            case WaveShape::Square: {
                o = p < duty ? 1.0f : -1.0f;
                o += dsp::polyBlep(p, dt);
                // The wave rises at phase 0 and falls at duty, and both edges need smoothing. This
                // is the phase counted from the falling edge, wrapped into 0..1.
                float fall = p - duty;
                if (fall < 0) fall += 1.0f;
                o -= dsp::polyBlep(fall, dt);
                break;
            }
            case WaveShape::Sawtooth:
                o = 2.0f * p - 1.0f - dsp::polyBlep(p, dt);
                break;
            case WaveShape::Sine:
                o = std::sin(2.0f * kPi * p);
                break;
            case WaveShape::Triangle:
                o = 4.0f * std::fabs(p - 0.5f) - 1.0f;
                break;
            case WaveShape::Noise:
                o = rng.range(-1.0f, 1.0f);
                break;
            }
            s += o * voiceGain;
            p += dt;
            phase[v] = p >= 1.0f ? p - 1.0f : p;
        }
        if (useFilter) {
            // The cutoff follows the envelope in steps of 16 samples, which saves a tan and an
            // exp2 on the others. Sample 0 is included, so the filter is set before its first use.
            // A 500 Hz low-pass opening by 2 octaves reaches 2000 Hz at the envelope's peak.
            if (i % 16 == 0) filter.set(lowPass * std::exp2(filterEnvelope * env), damping, sr);
            s = filter.process(s);
        }
        dst[i] += s * env * gain;
    }
}

// Loop: the part past the end is added onto the start. Otherwise it is cut.
void finishLength(std::vector<float>& buf, int64_t frames, bool loop) {
    if (loop && frames > 0) {
        // The modulo lets a tail longer than the song wrap more than once: with 1000 frames,
        // sample 2300 lands on 300. Writes stay below frames, so no folded sample is read again.
        for (size_t i = static_cast<size_t>(frames); i < buf.size(); ++i)
            buf[i % static_cast<size_t>(frames)] += buf[i];
    }
    buf.resize(static_cast<size_t>(frames), 0.0f);
}

void fadeEnd(std::vector<float>& buf, int sampleRate) {
    // A clip shorter than the fade is faded over its whole length. The last sample is multiplied
    // by 0, so playback ends in silence.
    const size_t fade = std::min(buf.size(), static_cast<size_t>(std::llround(kEndFade * sampleRate)));
    for (size_t i = 0; i < fade; ++i)
        buf[buf.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
}

// A feedback echo with darker repeats. For a loop it runs round the buffer a few times so that the
// echoes of the end are heard at the start, as they would be in an endless playback.
void applyEcho(const MusicDef& def, std::vector<float>& buf, int sampleRate) {
    const size_t n = buf.size();
    // 0.75 beats at tempo 120 is 0.375 s, or 18000 frames at 48000 Hz. A delay as long as the
    // buffer or longer gives no echo.
    const size_t delay = static_cast<size_t>(std::llround(def.echoBeats * 60.0 / def.tempo * sampleRate));
    if (def.echoFeedback <= 0 || def.echoMix <= 0 || delay == 0 || delay >= n) return;
    std::vector<float> line(n, 0.0f), wet(n, 0.0f);
    dsp::StateVariableFilter tone;
    tone.set(def.echoLowPass, 1.414f, static_cast<float>(sampleRate));
    // line and the filter state carry over between passes. In a loop the first delay samples read
    // the end of line as the previous pass left it, which is still zero on the first pass.
    const int passes = def.loop ? 3 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        for (size_t i = 0; i < n; ++i) {
            float back = 0;
            if (i >= delay)
                back = line[i - delay];
            else if (def.loop)
                back = line[i + n - delay];
            float d = tone.process(back);
            // wet takes only the filtered repeat, without the dry signal, and is overwritten on
            // each pass, so the last lap is the one heard.
            line[i] = buf[i] + def.echoFeedback * d;
            wet[i] = d;
        }
    }
    // Mixed in after all passes, because each pass reads buf as the dry input and would otherwise
    // echo the echo again.
    for (size_t i = 0; i < n; ++i)
        buf[i] += def.echoMix * wet[i];
}

void removeOffset(std::vector<float>& buf, bool loop, int sampleRate) {
    dsp::DcBlocker dc(static_cast<float>(sampleRate));
    if (loop) // settle the filter on one lap so the loop point has no step
        for (float s : buf)
            dc.process(s);
    for (float& s : buf)
        s = dc.process(s);
}

} // namespace

// The length of the finished signal. Unknown patterns are skipped as in collectEvents, so both
// count the same rows.
int64_t musicFrames(const MusicDef& def, int sampleRate) {
    int64_t rows = 0;
    for (auto& name : def.order)
        if (auto it = def.patterns.find(name); it != def.patterns.end()) rows += def.patternRows(it->second);
    int64_t frames = rowStart(rows, def, sampleRate);
    if (!def.loop) frames += std::llround(static_cast<double>(def.tail) * sampleRate);
    return frames;
}

std::vector<float> renderMusicSignal(const MusicDef& def, int sampleRate) {
    const int64_t frames = musicFrames(def, sampleRate);
    std::vector<NoteEvent> events = collectEvents(def, sampleRate);

    // Synthesised instruments: one rendering per instrument and pitch.
    std::map<std::pair<const InstrumentDef*, int>, std::vector<float>> synthCache;
    auto synthFor = [&](const NoteEvent& e) -> const std::vector<float>& {
        // One signal serves all notes of the same instrument and pitch. Root events are moved down
        // by 1000 to keep their transpositions apart from real note numbers.
        auto key = std::make_pair(e.instrument, e.isRoot ? -1000 + e.midi : e.midi);
        auto it = synthCache.find(key);
        if (it != synthCache.end()) return it->second;
        int root = 60;
        parseNoteName(e.instrument->root, root);
        // A C5 on an instrument with root C4 is 72 - 60 = 12 semitones up, a pitch ratio of 2. A
        // root event is shifted by its transposition alone.
        float semis = e.isRoot ? static_cast<float>(e.midi) : static_cast<float>(e.midi - root);
        auto sig = synthesizeSignal(e.instrument->synth, sampleRate, std::exp2(semis / 12.0f));
        for (float& s : sig)
            s *= e.instrument->synth.volume;
        // The returned reference stays valid because std::map does not move its elements on later
        // insertions.
        return synthCache.emplace(key, std::move(sig)).first->second;
    };

    int64_t needed = frames;
    for (auto& e : events) {
        // The synth loop below writes without a bound of its own, so it relies on this length
        // covering the whole signal.
        int64_t len = e.instrument->hasSynth
                          ? soundFrames(e.instrument->synth, sampleRate)
                          : e.held + std::llround(std::max(kMinRelease, e.instrument->release) * sampleRate);
        needed = std::max(needed, e.start + len);
    }
    std::vector<float> buf(static_cast<size_t>(needed), 0.0f);
    for (auto& e : events) {
        if (e.instrument->hasSynth) {
            const auto& sig = synthFor(e);
            for (size_t i = 0; i < sig.size(); ++i)
                buf[static_cast<size_t>(e.start) + i] += sig[i] * e.gain;
        } else {
            renderOscillatorNote(e, sampleRate, buf);
        }
    }
    // The order matters: tails are folded first so the echo hears them at the loop's start, the
    // offset filter runs over the echoed mix, and the fade comes last so that nothing after it
    // lifts the final sample from zero.
    finishLength(buf, frames, def.loop);
    applyEcho(def, buf, sampleRate);
    removeOffset(buf, def.loop, sampleRate);
    if (!def.loop) fadeEnd(buf, sampleRate);
    return buf;
}

// Normalises the peak to peakDb and then applies the volume: -3 dB is about 0.708, so a volume of
// 0.5 peaks near 0.354, while a volume of 2 would pass full scale and is limited by toClip.
AudioClip renderMusic(const MusicDef& def, std::string name, int sampleRate) {
    return dsp::toClip(std::move(name), sampleRate, renderMusicSignal(def, sampleRate), true, def.peakDb,
                       def.volume);
}

} // namespace hs
