// RIFF/WAVE writer for 16-bit clips.
#include "engine/audio/wav_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace hs {

namespace {

// Low byte first, as WAV requires, whatever the machine's own byte order: 0x1234 is written as 34
// 12.
void put16(std::string& out, uint16_t v) {
    out += static_cast<char>(v & 0xff);
    out += static_cast<char>(v >> 8);
}

void put32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xff);
}

bool fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

} // namespace

bool writeWav(const std::string& path, const AudioClip& clip, std::string* error) {
    if (clip.isPlaceholder())
        return fail(error, "clip '" + clip.name() + "' has no samples (it was not synthesised)");
    const auto& samples = clip.samples();
    const uint64_t dataBytes = samples.size() * 2;
    // The RIFF size field has 32 bits and must hold 36 + dataBytes; a longer clip would wrap
    // around in the casts below.
    if (dataBytes > 0xFFFFFFFFull - 36)
        return fail(error, "clip '" + clip.name() + "' is too long for a WAV file");

    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The size counts what follows its own field: the 44 header bytes less the first 8, plus the
    // samples.
    put32(out, static_cast<uint32_t>(36 + dataBytes));
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, static_cast<uint16_t>(clip.channels()));
    put32(out, static_cast<uint32_t>(clip.sampleRate()));
    // Bytes per second: 44100 Hz in stereo gives 44100 × 2 × 2 = 176400.
    put32(out, static_cast<uint32_t>(clip.sampleRate() * clip.channels() * 2));
    put16(out, static_cast<uint16_t>(clip.channels() * 2));
    put16(out, 16);
    out += "data";
    put32(out, static_cast<uint32_t>(dataBytes));
    // The cast keeps the bit pattern of negative samples: -2 becomes 0xFFFE, written as FE FF.
    for (int16_t s : samples)
        put16(out, static_cast<uint16_t>(s));

    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) return fail(error, "cannot open " + path + " for writing: " + std::strerror(errno));
    f.write(out.data(), static_cast<std::streamsize>(out.size()));
    // Closing flushes the buffer, so a late write error still shows in the check below.
    f.close();
    if (!f) return fail(error, "cannot write " + path);
    return true;
}

} // namespace hs
