// The mixer path, on SDL's dummy audio driver: sources claim channels, and
// mute, pauses and stops reach exactly their own channels.
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/internal/ClipSamples.h"
#include "support/AudioTestSupport.h"

using namespace flail;
using namespace flail::test;

namespace {

class AudioDeviceTest : public AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        // The 0 keeps a driver already named in the environment. This must come before open(),
        // since SDL picks its driver when audio starts.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // Skipping in SetUp leaves out the test body, but TearDown still runs and calls close().
        if (!AudioDevice::open()) GTEST_SKIP() << "no audio driver";
    }
    void TearDown() override {
        AudioDevice::close();
        AudioFixture::TearDown();
    }
    AudioSource* source(const char* clipName) {
        auto* s = scene().CreateObject("Speaker")->AddComponent<AudioSource>();
        s->clip = AudioClip::load(clipName);
        // Looping keeps a short clip from running out on the mixer in the middle of a test.
        s->loop = true;
        return s;
    }
    // Lists channels in rising order. The tests take channels[0] to be the source started first,
    // which holds as long as the lowest free channel is claimed.
    static std::vector<int> playingChannels() {
        std::vector<int> list;
        for (int c = 0; c < AudioDevice::kChannels; ++c)
            if (Mix_Playing(c)) list.push_back(c);
        return list;
    }
};

TEST_F(AudioDeviceTest, ClipsAreDecodedAndMeasured) {
    AudioClip hit = AudioClip::load("hit");
    ASSERT_TRUE(hit);
    EXPECT_NE(internal::ClipSamples::of(hit), nullptr);
    EXPECT_NEAR(hit.length(), 0.5f, 0.01f);
}

TEST_F(AudioDeviceTest, SourcesPlayOnTheirOwnChannels) {
    AudioSource* music = source("theme");
    AudioSource* effects = source("hit");
    music->Play();
    effects->PlayOneShot(AudioClip::load("hit"), 0.5f);
    auto channels = playingChannels();
    ASSERT_EQ(channels.size(), 2u);
    // A volume of -1 only asks for the current one. The one-shot's scale of 0.5 shows up as half
    // of the mixer's maximum.
    EXPECT_EQ(Mix_Volume(channels[0], -1), MIX_MAX_VOLUME);
    EXPECT_EQ(Mix_Volume(channels[1], -1), MIX_MAX_VOLUME / 2);

    music->setMute(true);
    EXPECT_EQ(Mix_Volume(channels[0], -1), 0);
    EXPECT_TRUE(Mix_Playing(channels[0])) << "muted, still playing";
    music->mute = false;  // set directly, as game code may
    music->volume = 0.25f;
    // Fields set directly reach the mixer on the next frame, whereas setMute above took effect at
    // once.
    frames(1);
    EXPECT_EQ(Mix_Volume(channels[0], -1), MIX_MAX_VOLUME / 4);

    music->Stop();
    EXPECT_EQ(playingChannels(), std::vector<int>{channels[1]});
}

TEST_F(AudioDeviceTest, PausesReachTheMixer) {
    AudioSource* a = source("theme");
    AudioSource* b = source("theme");
    a->Play();
    b->Play();
    auto channels = playingChannels();
    ASSERT_EQ(channels.size(), 2u);
    // b now has a pause of its own, and the listener's pause comes on top. Lifting the listener's
    // must free only a's channel.
    b->Pause();
    EXPECT_TRUE(Mix_Paused(channels[1]));
    AudioListener::setPause(true);
    EXPECT_TRUE(Mix_Paused(channels[0]));
    AudioListener::setPause(false);
    EXPECT_FALSE(Mix_Paused(channels[0]));
    EXPECT_TRUE(Mix_Paused(channels[1])) << "the source's own pause outlasts the listener's";
    b->UnPause();
    EXPECT_FALSE(Mix_Paused(channels[1]));
}

TEST_F(AudioDeviceTest, AStaleVoiceLeavesAReusedChannelAlone) {
    AudioSource* first = source("theme");
    first->Play();
    auto channels = playingChannels();
    ASSERT_EQ(channels.size(), 1u);
    // Halting the channel behind the source's back leaves first with a record of a channel it no
    // longer owns.
    Mix_HaltChannel(channels[0]);  // as if the sound had run out
    AudioSource* second = source("theme");
    second->Play();
    ASSERT_EQ(playingChannels(), channels) << "the free channel is taken again";
    // Neither call may touch the channel, which now carries second's sound: it must go on playing
    // at full volume.
    first->Stop();
    first->setMute(true);
    EXPECT_EQ(playingChannels(), channels);
    EXPECT_EQ(Mix_Volume(channels[0], -1), MIX_MAX_VOLUME);
}

TEST_F(AudioDeviceTest, DestroyedSourcesFallSilent) {
    AudioSource* s = source("theme");
    s->Play();
    ASSERT_EQ(playingChannels().size(), 1u);
    Destroy(&s->gameObject());
    // Gives the destruction a frame to take effect, after which the looping sound must have let go
    // of its channel.
    frames(1);
    EXPECT_TRUE(playingChannels().empty());
}

TEST_F(AudioDeviceTest, ClipsFromAnEarlierOpeningAreNotPlayed) {
    AudioClip hit = AudioClip::load("hit");
    // Closing the device ends the life of the decoded samples. The old clip must then report none,
    // while a new load by the same name decodes again.
    AudioDevice::close();
    ASSERT_TRUE(AudioDevice::open());
    EXPECT_EQ(internal::ClipSamples::of(hit), nullptr);
    EXPECT_NE(internal::ClipSamples::of(AudioClip::load("hit")), nullptr);
}

}  // namespace
