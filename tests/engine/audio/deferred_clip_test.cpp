// Clips whose samples are made later: the same samples whoever makes them and whenever, nothing made
// until asked, and a channel on a real device that starts its clip once the worker has made it.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/audio/audio_channel.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_library.h"
#include "engine/audio/music_renderer.h"
#include "engine/audio/sound_synth.h"

namespace hs {
namespace {

// Renders one short tune by every route a clip's samples can take and compares the results with a
// clip made at load. A deferred clip knows its length from the start, and its samples come either
// from the first call to samples() or from a ClipWorker that prepare() sets going. The later tests
// put such clips on channels: the null backend never needs samples, while a real device makes the
// channel wait until a tick finds them ready.
const char* kTune = R"({"tempo": 240, "instruments": {"lead": {}}, "patterns": {"A": {"tracks": [
    {"instrument": "lead", "notes": ["C4 . E4 .", "G4 . C5 ."]}]}}, "order": ["A", "A"]})";

MusicDef tune() {
    MusicDef def;
    Diagnostics diag;
    EXPECT_TRUE(readMusicDef(Json::parse(kTune), def, diag, "tune.json")) << diag.toString();
    return def;
}

TEST(DeferredClip, SamplesAreTheSameMadeAtLoadOnFirstUseOrByTheWorker) {
    const MusicDef def = tune();
    // The reference for the comparisons below, rendered before the call returns.
    const AudioClip atLoad = makeMusicClip(def, "tune", {.deferred = false});
    ASSERT_FALSE(atLoad.samples().empty());

    // Empty options mean deferred with no worker, so the samples() call below does the rendering
    // itself.
    AudioClip onUse = makeMusicClip(def, "tune", {});
    EXPECT_FALSE(onUse.ready()) << "nothing is made before it is asked for";
    EXPECT_EQ(onUse.frames(), atLoad.frames()) << "the length is known before the samples";
    EXPECT_FALSE(onUse.isPlaceholder());
    EXPECT_EQ(onUse.samples(), atLoad.samples());
    EXPECT_TRUE(onUse.ready());

    auto worker = std::make_shared<ClipWorker>();
    AudioClip ahead = makeMusicClip(def, "tune", {.worker = worker});
    SoundDef blip;
    blip.sustain = 0.1f;
    AudioClip sound = makeSoundClip(blip, "blip", {.worker = worker});
    EXPECT_FALSE(worker->running()) << "the worker waits for the first clip to be asked for";
    ahead.prepare();
    // Blocks until the worker has nothing left to do; without it the ready() checks would race
    // with its thread.
    worker->waitIdle();
    EXPECT_TRUE(ahead.ready());
    EXPECT_TRUE(sound.ready()) << "the rest of the worker's clips follow the one asked for";
    EXPECT_EQ(ahead.samples(), atLoad.samples());
    EXPECT_EQ(sound.samples(), synthesizeSound(blip, "blip").samples());

    AudioClip copy = onUse; // copies share the made samples
    EXPECT_TRUE(copy.ready());
    // Sharing samples does not mean sharing identity: a copy gets an id of its own.
    EXPECT_NE(copy.id(), onUse.id());
}

TEST(DeferredClip, WorkerGoneLeavesFirstUse) {
    const MusicDef def = tune();
    AudioClip clip;
    {
        // The clip must not keep the worker alive. This block holds the only other shared pointer,
        // so the worker is gone at its end and the clip has to manage alone.
        auto worker = std::make_shared<ClipWorker>();
        clip = makeMusicClip(def, "tune", {.worker = worker});
    }
    clip.prepare(); // no worker any more: nothing happens now
    EXPECT_FALSE(clip.ready());
    EXPECT_EQ(clip.samples(), makeMusicClip(def, "tune", {.deferred = false}).samples());
}

TEST(DeferredClip, HeadlessChannelNeverWaits) {
    AudioDevice device;
    ASSERT_TRUE(device.open({.headless = true}));
    AudioChannel bgm(device, "BGM", MixerGroup::Music);
    AudioClip clip = makeMusicClip(tune(), "tune", {});
    bgm.setClip(&clip);
    EXPECT_TRUE(bgm.play());
    EXPECT_FALSE(bgm.waiting());
    EXPECT_FALSE(clip.ready()) << "the null backend plays by length and makes no samples";
}

TEST(DeferredClip, ChannelOnARealDeviceStartsTheClipWhenItIsReady) {
    // SDL reads the hint when it opens audio, so it has to be set before device.open.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    AudioDevice device;
    ASSERT_TRUE(device.open({}));
    ASSERT_FALSE(device.isNull());
    AudioChannel bgm(device, "BGM", MixerGroup::Music);
    auto worker = std::make_shared<ClipWorker>();
    AudioClip clip = makeMusicClip(tune(), "tune", {.worker = worker});
    bgm.setClip(&clip);
    bgm.setLoop(true);
    EXPECT_TRUE(bgm.play()) << "a clip being made counts as started";
    EXPECT_TRUE(bgm.waiting());
    EXPECT_TRUE(bgm.isPlaying());
    worker->waitIdle();
    // The worker only makes the samples; the channel notices and starts the voice in a tick, so
    // both steps are needed.
    device.tick(1 / 60.0f);
    EXPECT_FALSE(bgm.waiting());
    EXPECT_TRUE(bgm.isPlaying());
    bgm.stop();
    EXPECT_FALSE(bgm.isPlaying());
    device.close();
}

} // namespace
} // namespace hs
