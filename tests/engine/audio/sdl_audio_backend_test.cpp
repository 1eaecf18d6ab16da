// The SDL2_mixer backend on SDL's dummy audio driver: clips convert to the device format and voices
// start, report and stop.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/audio/audio_channel.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/sdl_audio_backend.h"
#include "engine/audio/sound_synth.h"

namespace hs {
namespace {

// SDL's dummy driver plays into nothing on every machine, so these run everywhere.
class SdlAudioOnDummy : public ::testing::Test {
  protected:
    void SetUp() override { SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy"); }
};

TEST_F(SdlAudioOnDummy, PlaysStopsAndStealsTheOldestOneShot) {
    SdlAudioBackend backend;
    std::string error;
    ASSERT_TRUE(backend.open({.frequency = 48000, .mixerChannels = 2, .chunkSize = 512}, &error)) << error;
    EXPECT_GT(backend.sampleRate(), 0);

    SoundDef def;
    def.sustain = 2;
    AudioClip longClip = synthesizeSound(def, "long"); // 44.1 kHz mono, converted to the device's format
    AudioClip stereo("stereo", 22050, 2, std::vector<int16_t>(22050 * 2, 500));

    VoiceId a = backend.play(longClip, false, 0.5f, "SE");
    VoiceId b = backend.play(stereo, true, 0.5f, "BGM");
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_TRUE(backend.isPlaying(a));
    backend.setPaused(a, true);
    EXPECT_TRUE(backend.isPlaying(a)) << "paused still counts as playing";

    // Both channels busy: the next one-shot takes the oldest one-shot's channel, never the loop's.
    VoiceId c = backend.play(longClip, false, 1, "SE");
    ASSERT_NE(c, 0u);
    EXPECT_FALSE(backend.isPlaying(a));
    EXPECT_TRUE(backend.isPlaying(b));
    EXPECT_TRUE(backend.isPlaying(c));
    EXPECT_EQ(backend.play(AudioClip::placeholder("none", 44100, 1, 100), false, 1, "SE"), 0u)
        << "a clip without samples cannot play";

    backend.stop(c);
    EXPECT_FALSE(backend.isPlaying(c));
    backend.stopAll();
    EXPECT_FALSE(backend.isPlaying(b));
    backend.close();
    EXPECT_FALSE(backend.isPlaying(b));
}

TEST_F(SdlAudioOnDummy, DeviceOpensTheOutputUnlessHeadless) {
    AudioDevice device;
    ASSERT_TRUE(device.open({}));
    EXPECT_FALSE(device.isNull());
    AudioClip clip("c", 44100, 1, std::vector<int16_t>(4410, 100));
    AudioChannel ui(device, "UI", MixerGroup::Interface);
    EXPECT_TRUE(ui.playOneShot(clip));
    device.close();
}

} // namespace
} // namespace hs
