// Channels on the null backend: plays are recorded, one-shots overlap and end, fades run on real time,
// and the mixer levels multiply into every voice.
#include <gtest/gtest.h>

#include "engine/audio/audio_channel.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/world.h"

namespace hs {
namespace {

// Runs channels against a device opened headless, whose null backend keeps a record of plays,
// voices and volumes for the tests to query. The fixture opens a fresh device for each of its
// tests, and time passes in them through ticks of 1/60 s, either from run, by hand or through
// World frames. Channels are built on that device inside the test, so they are gone before it is.
// The sample values do not matter to these checks; the clip names and lengths do.
AudioClip makeClip(const std::string& name, double seconds) {
    // The clip is mono, so samples equal frames: 0.5 s gives 22050 of them.
    return AudioClip(name, 44100, 1, std::vector<int16_t>(static_cast<size_t>(seconds * 44100), 1000));
}

class AudioChannelTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(device.open({.headless = true})); }
    // Converts seconds to whole ticks. Rounding matters: 1/60 as a float is slightly too large, so
    // 0.2 / dt falls just under 12 and truncating it would lose a tick.
    void run(double seconds, float dt = 1.0f / 60) {
        for (int i = 0, n = static_cast<int>(std::lround(seconds / dt)); i < n; ++i)
            device.tick(dt);
    }
    NullAudioBackend& out() { return *device.nullBackend(); }

    AudioDevice device;
    // The backend's records are looked up by these names, and the run times in the tests are
    // chosen around these lengths of 0.5 and 2 s.
    AudioClip build = makeClip("build", 0.5), music = makeClip("map", 2.0);
};

TEST_F(AudioChannelTest, OneShotsOverlapAreRecordedAndEnd) {
    AudioChannel se(device, "SE", MixerGroup::Effects);
    EXPECT_TRUE(se.playOneShot(build));
    run(0.2);
    EXPECT_TRUE(se.playOneShot(build, 0.5f));
    EXPECT_EQ(se.oneShotCount(), 2);
    EXPECT_EQ(out().playCount("build", "SE"), 2);
    EXPECT_FALSE(out().played("build", "UI"));
    EXPECT_FLOAT_EQ(out().plays()[1].volume, 0.5f);
    // The clock is now at 0.6 s: the first play ended at 0.5 s, while the second, begun at 0.2 s,
    // lasts until 0.7 s.
    run(0.4);
    EXPECT_EQ(se.oneShotCount(), 1) << "the first has ended after its 0.5 s";
    run(0.2);
    EXPECT_EQ(se.oneShotCount(), 0);
    EXPECT_EQ(out().activeVoices(), 0);
}

TEST_F(AudioChannelTest, ClipPlaysOnceOrLoopsStopsAndPauses) {
    AudioChannel bgm(device, "BGM", MixerGroup::Music);
    EXPECT_FALSE(bgm.play()) << "no clip";
    bgm.setClip(&music);
    EXPECT_TRUE(bgm.play());
    run(2.5);
    EXPECT_FALSE(bgm.isPlaying()) << "a clip without loop ends";

    bgm.setLoop(true);
    bgm.play();
    // Two and a half rounds of the 2 s clip, so a voice that did not loop would have ended.
    run(5);
    EXPECT_TRUE(bgm.isPlaying());
    EXPECT_TRUE(out().plays().back().loop);

    AudioClip jingle = makeClip("win", 0.5);
    bgm.pause();
    EXPECT_FALSE(bgm.playOneShot(jingle)) << "a paused channel drops one-shots";
    // The refused jingle must leave no record, so the last play is still the looping music.
    EXPECT_TRUE(out().voicePaused(out().plays().back().voice));
    bgm.unpause();
    bgm.playOneShot(jingle);
    // One stop has to end both the looping clip and the jingle started over it.
    bgm.stop();
    EXPECT_FALSE(bgm.isPlaying());
    EXPECT_EQ(bgm.oneShotCount(), 0);
    EXPECT_EQ(out().activeVoices(), 0);
}

TEST_F(AudioChannelTest, EffectiveVolumeIsMasterTimesGroupTimesChannel) {
    AudioChannel bgm(device, "BGM", MixerGroup::Music), ui(device, "UI", MixerGroup::Interface);
    bgm.setClip(&music);
    bgm.setLoop(true);
    bgm.play();
    ui.playOneShot(build, 0.5f);
    // Plays are recorded in the order they were made: the music first, then the one-shot.
    VoiceId musicVoice = out().plays()[0].voice, uiVoice = out().plays()[1].voice;

    struct Case {
        float master, music, interface, channel;
    } cases[] = {
        {1, 1, 1, 1}, {0.5f, 1, 1, 1}, {0.5f, 0.4f, 0.8f, 0.5f}, {1, 0, 1, 1}, {0.8f, 0.25f, 1, 0.6f}};
    // In the third case the music comes to 0.5 * 0.4 * 0.5 = 0.1 and the interface one-shot to 0.5
    // * 0.8 * 0.5 = 0.2.
    for (auto& c : cases) {
        device.setMasterVolume(c.master);
        device.setGroupVolume(MixerGroup::Music, c.music);
        device.setGroupVolume(MixerGroup::Interface, c.interface);
        bgm.setVolume(c.channel);
        EXPECT_FLOAT_EQ(bgm.effectiveVolume(), c.master * c.music * c.channel);
        // Live voices follow at once, one-shots keeping their own scale.
        EXPECT_FLOAT_EQ(out().voiceVolume(musicVoice), c.master * c.music * c.channel);
        // The 0.5 is the scale given to playOneShot; the interface channel's own volume is never
        // changed here.
        EXPECT_FLOAT_EQ(out().voiceVolume(uiVoice), c.master * c.interface * 0.5f);
    }
    device.setGroupVolume(MixerGroup::Music, 7);
    EXPECT_FLOAT_EQ(device.levels().group(MixerGroup::Music), 1) << "levels are clamped to 0..1";
}

TEST(MixerLevels, DecibelsOfTheSettings) {
    struct Case {
        float db, volume;
    } cases[] = {{0, 1}, {-6.0206f, 0.5f}, {-20, 0.1f}, {-80, 0}, {-100, 0}, {6, 1}};
    // Volume is 10^(dB / 20), so -20 dB gives 0.1. A setting of +6 dB would be about 2 and is held
    // at 1.
    for (auto& c : cases)
        EXPECT_NEAR(MixerLevels::decibelsToVolume(c.db), c.volume, 1e-4) << c.db;
    EXPECT_NEAR(MixerLevels::volumeToDecibels(0.5f), -6.0206f, 1e-3);
    // Zero has no logarithm, so silence maps to a fixed floor value instead of minus infinity.
    EXPECT_EQ(MixerLevels::volumeToDecibels(0), MixerLevels::kSilentDb);
}

TEST_F(AudioChannelTest, FadesReachTheirTargetInTheirRealTime) {
    AudioChannel bgm(device, "BGM", MixerGroup::Music);
    bool done = false;
    bgm.fadeTo(0, 1.0f, [&] { done = true; });
    run(0.5);
    EXPECT_NEAR(bgm.volume(), 0.5f, 1e-4);
    // With the 30 ticks already run this makes 59 of 60, so the volume is still about 1/60.
    for (int i = 0; i < 29; ++i)
        device.tick(1.0f / 60);
    EXPECT_GT(bgm.volume(), 0) << "one frame short of the second";
    EXPECT_FALSE(done);
    device.tick(1.0f / 60);
    // Compared exactly, so the last step must land on the target and not merely come close through
    // added-up steps.
    EXPECT_EQ(bgm.volume(), 0);
    EXPECT_TRUE(done);
    EXPECT_FALSE(bgm.fading());

    // Changing music: fade out, switch in the callback, fade back in; twice the duration in all.
    bgm.setVolume(0.8f);
    bgm.fadeTo(0, 0.5f, [&] {
        bgm.setClip(&music);
        bgm.setLoop(true);
        bgm.play();
        bgm.fadeTo(1, 0.5f);
    });
    // Half of the 0.5 s fade from 0.8 has passed, which leaves 0.4.
    run(0.25);
    // A new fade replaces the running one and starts from the volume reached (0.4), its callback dropped.
    bgm.fadeTo(0, 0.5f, [&] { bgm.fadeTo(1, 0.5f); });
    EXPECT_NEAR(bgm.volume(), 0.4f, 1e-4);
    run(0.25);
    EXPECT_NEAR(bgm.volume(), 0.2f, 1e-4);
    run(0.25);
    EXPECT_EQ(bgm.volume(), 0);
    // The callback of the second fade began a new one from inside the tick that ended it; its 30
    // ticks bring the volume from 0 to 1.
    run(0.5);
    EXPECT_EQ(bgm.volume(), 1);
    EXPECT_FALSE(out().played("map")) << "the replaced fade's callback never ran";

    bool instant = false;
    bgm.fadeTo(0.3f, 0, [&] { instant = true; });
    EXPECT_FLOAT_EQ(bgm.volume(), 0.3f) << "a zero-length fade sets at once";
    // No tick lies between the call and this check, so the callback must run inside fadeTo.
    EXPECT_TRUE(instant);
}

TEST_F(AudioChannelTest, TheWorldDrivesFadesOnRealTimeWhilePaused) {
    World world;
    world.addSystem<AudioSystem>(device);
    // A fade that followed scaled game time would stay at full volume for the whole test.
    world.time().setTimeScale(0);
    AudioChannel bgm(device, "BGM", MixerGroup::Music);
    bgm.fadeTo(0, 2.0f);
    for (int i = 0; i < 60; ++i)
        world.frame(1.0f / 60);
    EXPECT_NEAR(bgm.volume(), 0.5f, 1e-3) << "one real second of two, with game time stopped";
    for (int i = 0; i < 60; ++i)
        world.frame(1.0f / 60);
    EXPECT_EQ(bgm.volume(), 0);
}

TEST(AudioDevice, ChannelsSurviveAClosedOrVanishedDevice) {
    AudioClip clip = makeClip("x", 0.1);
    // Held by pointer so that the device can be destroyed while the channel built on it lives on.
    auto device = std::make_unique<AudioDevice>();
    AudioChannel se(*device, "SE", MixerGroup::Effects);
    EXPECT_FALSE(se.playOneShot(clip)) << "not opened yet";
    device->open({.headless = true});
    EXPECT_TRUE(se.playOneShot(clip));
    EXPECT_EQ(device->findChannel("SE"), &se);
    device->close();
    EXPECT_EQ(se.oneShotCount(), 0);
    device->open({.headless = true});
    // The same channel object works again after close and open, without being built anew.
    EXPECT_TRUE(se.playOneShot(clip));
    device.reset();
    EXPECT_FALSE(se.playOneShot(clip));
    se.stop(); // no device: nothing to do, nothing to crash
}

} // namespace
} // namespace hs
