// SDL2_mixer output: device opening, clip conversion and the voice pool.
#include "engine/audio/sdl_audio_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/log.h"

namespace hs {

namespace {
// open() fixes the device format that chunkFor() converts every clip to, and play() joins the
// converted chunk to a channel from freeChannel(). Voice ids and loop flags are kept per channel
// in two parallel arrays, and a voice is found again by searching for its id. A finished sound
// leaves its id behind until the channel is reused or stopped, so playing state comes from the
// mixer. New ids overwrite old ones, which is how a stale id stops reaching a channel that has a
// new owner.
int mixVolume(float v) {
    // Clamping comes first, so 1.5 gives the mixer's full 128, and 0.3 gives 38 after rounding
    // 38.4.
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
} // namespace

SdlAudioBackend::~SdlAudioBackend() {
    close();
}

bool SdlAudioBackend::open(const Options& options, std::string* error) {
    close();
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            if (error) *error = std::string("SDL audio: ") + SDL_GetError();
            return false;
        }
        // Remembered so that close() shuts down the subsystem only if this object started it.
        startedSubsystem_ = true;
    }
    if (Mix_OpenAudioDevice(options.frequency, AUDIO_S16SYS, 2, options.chunkSize, nullptr,
                            SDL_AUDIO_ALLOW_ANY_CHANGE) != 0) {
        if (error) *error = std::string("SDL_mixer: ") + Mix_GetError();
        if (startedSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        startedSubsystem_ = false;
        return false;
    }
    int freq = 0, channels = 0;
    Uint16 format = 0;
    // The device may have opened with another rate, format or channel count than requested, so
    // conversion must use the values queried here.
    Mix_QuerySpec(&freq, &format, &channels);
    frequency_ = freq;
    format_ = format;
    outputChannels_ = channels;
    int n = Mix_AllocateChannels(std::max(1, options.mixerChannels));
    channelVoice_.assign(static_cast<size_t>(n), 0);
    channelLoops_.assign(static_cast<size_t>(n), false);
    open_ = true;
    return true;
}

void SdlAudioBackend::close() {
    if (!open_) return;
    // Channels are halted before their chunks are freed, because the mixer reads chunk memory
    // while it plays. The sample buffers go after that, with the map.
    Mix_HaltChannel(-1);
    for (auto& [id, c] : converted_)
        Mix_FreeChunk(c.chunk);
    converted_.clear();
    channelVoice_.clear();
    channelLoops_.clear();
    Mix_CloseAudio();
    if (startedSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    startedSubsystem_ = false;
    open_ = false;
}

Mix_Chunk* SdlAudioBackend::chunkFor(const AudioClip& clip) {
    if (auto it = converted_.find(clip.id()); it != converted_.end()) return it->second.chunk;
    if (clip.samples().empty()) return nullptr;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip.channels()), clip.sampleRate(), format_,
                          static_cast<Uint8>(outputChannels_), frequency_) < 0) {
        Log::warning("audio: cannot convert clip '" + clip.name() + "': " + SDL_GetError());
        return nullptr;
    }
    const size_t bytes = clip.samples().size() * sizeof(int16_t);
    Converted c;
    // SDL converts in place, so the buffer must have room for the largest intermediate size,
    // len_mult times the source.
    c.data.resize(bytes * static_cast<size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(c.data.data(), clip.samples().data(), bytes);
    cvt.buf = c.data.data();
    cvt.len = static_cast<int>(bytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        Log::warning("audio: cannot convert clip '" + clip.name() + "': " + SDL_GetError());
        return nullptr;
    }
    // Trimmed to the converted length before loading, since the chunk takes its length from the
    // vector and keeps a pointer into it.
    c.data.resize(static_cast<size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
    c.chunk = Mix_QuickLoad_RAW(c.data.data(), static_cast<Uint32>(c.data.size()));
    if (!c.chunk) {
        Log::warning("audio: cannot load clip '" + clip.name() + "': " + Mix_GetError());
        return nullptr;
    }
    // Moving the vector hands over its heap block, so the chunk's pointer stays valid inside the
    // map. Resizing the data later would break it.
    return converted_.emplace(clip.id(), std::move(c)).first->second.chunk;
}

int SdlAudioBackend::channelOf(VoiceId voice) const {
    // 0 marks a channel without a voice, so looking it up would otherwise match an unused channel.
    if (voice == 0) return -1;
    for (size_t ch = 0; ch < channelVoice_.size(); ++ch)
        if (channelVoice_[ch] == voice) return static_cast<int>(ch);
    return -1;
}

int SdlAudioBackend::freeChannel() {
    // Mix_Playing() also reports paused channels as playing, so a paused voice keeps its channel
    // here.
    for (size_t ch = 0; ch < channelVoice_.size(); ++ch)
        if (!Mix_Playing(static_cast<int>(ch))) return static_cast<int>(ch);
    // Pool full: the oldest one-shot gives way; music is never cut for an effect.
    int oldest = -1;
    // Ids rise with every start, so the smallest id among the one-shots is the oldest. The result
    // is -1 if all channels loop.
    for (size_t ch = 0; ch < channelVoice_.size(); ++ch)
        if (!channelLoops_[ch] &&
            (oldest < 0 || channelVoice_[ch] < channelVoice_[static_cast<size_t>(oldest)]))
            oldest = static_cast<int>(ch);
    if (oldest >= 0) Mix_HaltChannel(oldest);
    return oldest;
}

VoiceId SdlAudioBackend::play(const AudioClip& clip, bool loop, float volume,
                              const std::string& /*channel*/) {
    if (!open_) return 0;
    Mix_Chunk* chunk = chunkFor(clip);
    if (!chunk) return 0;
    int ch = freeChannel();
    if (ch < 0) {
        if (!warnedFull_) Log::warning("audio: every mixer channel holds looping music; a sound was dropped");
        warnedFull_ = true;
        return 0;
    }
    // Volume before start, so the first samples do not play at the previous voice's level.
    Mix_Volume(ch, mixVolume(volume));
    Mix_Resume(ch);
    // The mixer counts extra repeats: -1 repeats without end, 0 plays once.
    if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) {
        Log::warning("audio: cannot play '" + clip.name() + "': " + Mix_GetError());
        return 0;
    }
    VoiceId id = next_++;
    channelVoice_[static_cast<size_t>(ch)] = id;
    channelLoops_[static_cast<size_t>(ch)] = loop;
    return id;
}

void SdlAudioBackend::setVolume(VoiceId voice, float volume) {
    if (int ch = channelOf(voice); ch >= 0) Mix_Volume(ch, mixVolume(volume));
}

void SdlAudioBackend::stop(VoiceId voice) {
    if (int ch = channelOf(voice); ch >= 0) {
        Mix_HaltChannel(ch);
        channelVoice_[static_cast<size_t>(ch)] = 0;
    }
}

void SdlAudioBackend::setPaused(VoiceId voice, bool paused) {
    if (int ch = channelOf(voice); ch >= 0) {
        if (paused)
            Mix_Pause(ch);
        else
            Mix_Resume(ch);
    }
}

bool SdlAudioBackend::isPlaying(VoiceId voice) const {
    int ch = channelOf(voice);
    return ch >= 0 && Mix_Playing(ch);
}

void SdlAudioBackend::stopAll() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    // Clearing the ids makes earlier voices unreachable. Converted clips stay cached for the next
    // play().
    std::fill(channelVoice_.begin(), channelVoice_.end(), 0);
}

} // namespace hs
