// Clips, sources and the listener pause, without a device: nothing is heard,
// but sources keep their state on the engine's (virtual) clock.
#include "support/AudioTestSupport.h"

#include "platform/app/Application.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/internal/ClipSamples.h"

using namespace flail;
using namespace flail::test;

namespace {

// Checks how clips load and how sources report playing when there is no sound device, and how
// scene data and the audio subsystem feed into that. The playback tests share one path: source()
// makes a speaker with a clip, the test starts it, seconds() moves the clock, and isPlaying() is
// read shortly before or after the expected end. The time scale, asset root and listener pause
// outlive a single call, so tests that change them set them back.
class AudioTest : public AudioFixture {
protected:
    // Each call makes a new object, so two calls give independent sources. The clip is set after
    // the component is added, and the source comes back idle: tests start it themselves.
    AudioSource* source(const std::string& clipName = "hit") {
        GameObject* go = scene().CreateObject("Speaker");
        auto* s = go->AddComponent<AudioSource>();
        s->clip = AudioClip::load(clipName);
        return s;
    }
};

// --- clips ---------------------------------------------------------------------

TEST_F(AudioTest, ManifestNamesGiveLengthAndKind) {
    AudioClip hit = AudioClip::load("hit");
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.name(), "hit");
    EXPECT_FLOAT_EQ(hit.length(), 0.5f);
    EXPECT_FALSE(hit.isMusic());
    AudioClip theme = AudioClip::load("theme");
    ASSERT_TRUE(theme);
    EXPECT_TRUE(theme.isMusic());
    EXPECT_FLOAT_EQ(theme.length(), 2.f);
    EXPECT_TRUE(AudioClip::load("hit") == hit) << "loaded once";
    EXPECT_EQ(internal::ClipSamples::of(hit), nullptr) << "no samples without a device";
}

TEST_F(AudioTest, FilePathsUnderGeneratedAudioAreMeasured) {
    writeWav(generated_ / "audio" / "extra" / "beep.wav", 8000, 2000);  // 0.25 s
    std::string error;
    AudioClip beep = AudioClip::load("extra/beep.wav", &error);
    ASSERT_TRUE(beep) << error;
    EXPECT_NEAR(beep.length(), 0.25f, 1e-6);
    EXPECT_FALSE(beep.isMusic());
}

TEST_F(AudioTest, FilePathsUnderAssetsAudio) {
    std::filesystem::path root = generated_ / "root";
    std::filesystem::create_directories(root);
    std::filesystem::copy_file(FLAIL_TEST_DATA_DIR "/assets/project.json", root / "project.json");
    writeWav(root / "audio" / "click.wav", 8000, 800);  // 0.1 s
    Assets::setRoot(root);
    AudioClip click = AudioClip::load("click.wav");
    // Put back before the assertion, which leaves the test at once when it fails and would
    // otherwise leave the temporary root set for later tests.
    Assets::setRoot(FLAIL_TEST_DATA_DIR "/assets");
    ASSERT_TRUE(click);
    EXPECT_NEAR(click.length(), 0.1f, 1e-6);
}

TEST_F(AudioTest, BadNamesAreRefused) {
    // This file exists one level above the audio folder, so "../outside.wav" can be refused only
    // for where it points, not for being absent. "extra/../../outside.wav" ends at the same file
    // by way of a subfolder.
    writeWav(generated_ / "outside.wav", 8000, 100);
    struct Case { const char* name; const char* inError; };
    for (Case c : {Case{"", "no clip"}, Case{"nosuch", "unknown clip \"nosuch\""},
                   Case{"../outside.wav", "inside the audio folders"},
                   Case{"extra/../../outside.wav", "inside the audio folders"},
                   Case{"/etc/passwd", "inside the audio folders"},
                   Case{"gone", "missing"}}) {
        std::string error;
        EXPECT_FALSE(AudioClip::load(c.name, &error)) << c.name;
        EXPECT_NE(error.find(c.inError), std::string::npos) << c.name << ": " << error;
    }
}

TEST_F(AudioTest, ManifestEntriesReachingOutsideAreSkipped) {
    EXPECT_FALSE(AudioClip::load("escape"));
    EXPECT_TRUE(Log::contains("outside the audio folder"));
}

// --- sources --------------------------------------------------------------------

TEST_F(AudioTest, SilentSourcePlaysForTheClipLength) {
    AudioSource* s = source("hit");  // 0.5 s
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    // 0.4 s is inside the 0.5 s clip and 0.4 + 0.2 = 0.6 s is past it; the 0.1 s margins keep
    // frame rounding from deciding the result.
    seconds(0.4);
    EXPECT_TRUE(s->isPlaying());
    seconds(0.2);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, TimedInRealSecondsWhateverTheTimeScale) {
    AudioSource* s = source("hit");
    // At scale 0 game time stands still, so only a source timed in real seconds can get past 0.5 s
    // in the wait below.
    Time::setTimeScale(0);
    s->Play();
    seconds(0.6);
    EXPECT_FALSE(s->isPlaying());
    Time::setTimeScale(1);
}

TEST_F(AudioTest, PlayAgainRestartsTheClip) {
    AudioSource* s = source("hit");
    s->Play();
    seconds(0.3);
    s->Play();
    // 0.7 s after the first Play but only 0.4 s after the second: still playing proves the
    // restart. Another 0.2 s makes 0.6 s and ends it.
    seconds(0.4);
    EXPECT_TRUE(s->isPlaying());
    seconds(0.2);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, LoopPlaysUntilStopped) {
    AudioSource* s = source("hit");
    s->loop = true;
    s->Play();
    seconds(5);
    EXPECT_TRUE(s->isPlaying());
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    seconds(1);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, PlayWithoutAClipDoesNothing) {
    AudioSource* s = source("hit");
    s->clip = AudioClip{};
    s->Play();
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, OneShotsCountAsPlayingAndStopEndsThem) {
    AudioSource* s = source("theme");
    AudioClip hit = AudioClip::load("hit");
    s->PlayOneShot(hit, 0.5f);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_TRUE(s->clip == AudioClip::load("theme")) << "a one-shot leaves the clip alone";
    seconds(0.6);
    EXPECT_FALSE(s->isPlaying()) << "ends after the one-shot's own length";

    s->PlayOneShot(hit);
    seconds(0.3);
    s->PlayOneShot(hit);  // overlapping: playing until the later one ends
    // Now at 0.6 s: the first one-shot ended at 0.5 s, the second runs from 0.3 to 0.8 s, so Stop
    // still has something to end.
    seconds(0.3);
    EXPECT_TRUE(s->isPlaying());
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, SkipWhilePlayingDropsTheRepeat) {
    // How the game plays hit effects: only when the source is free.
    AudioSource* s = source("hit");
    int played = 0;
    auto hitEffect = [&] {
        if (s->isPlaying()) return;
        s->PlayOneShot(s->clip, 1);
        ++played;
    };
    hitEffect();
    // The first effect runs to 0.5 s. The call at 0.2 s is dropped and the one at 0.6 s finds the
    // source free, hence two.
    seconds(0.2);
    hitEffect();
    EXPECT_EQ(played, 1);
    seconds(0.4);
    hitEffect();
    EXPECT_EQ(played, 2);
}

TEST_F(AudioTest, PausedSourceIsNotPlayingAndKeepsItsPlace) {
    AudioSource* s = source("hit");
    s->Play();
    seconds(0.3);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    // Longer than the whole clip, so counting paused time would end it here. With 0.3 s already
    // played, 0.1 s more gives 0.4 s and the last 0.15 s gives 0.55 s.
    seconds(2);
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    seconds(0.1);
    EXPECT_TRUE(s->isPlaying());
    seconds(0.15);
    EXPECT_FALSE(s->isPlaying()) << "0.3 + 0.25 s played";
}

TEST_F(AudioTest, PlayResumesAPausedClip) {
    AudioSource* s = source("hit");
    s->Play();
    seconds(0.3);
    s->Pause();
    seconds(1);
    s->Play();
    // Resuming gives 0.3 + 0.25 = 0.55 s, past the end; a restart would be at 0.25 s and still
    // playing.
    seconds(0.25);
    EXPECT_FALSE(s->isPlaying()) << "resumed, not restarted";
}

TEST_F(AudioTest, ListenerPauseFreezesEverySource) {
    AudioSource* a = source("hit");
    AudioSource* b = source("hit");
    a->Play();
    seconds(0.3);
    AudioListener::setPause(true);
    EXPECT_TRUE(AudioListener::pause());
    b->Play();  // started during the pause: waits for it
    seconds(3);
    // Under the listener's pause a source still reports playing, unlike one paused by its own
    // Pause().
    EXPECT_TRUE(a->isPlaying());
    EXPECT_TRUE(b->isPlaying());
    AudioListener::setPause(false);
    seconds(0.25);
    EXPECT_FALSE(a->isPlaying()) << "0.3 + 0.25 s played";
    EXPECT_TRUE(b->isPlaying()) << "0.25 s played";
    seconds(0.3);
    EXPECT_FALSE(b->isPlaying());
}

TEST_F(AudioTest, ListenerAndSourcePauseTogether) {
    AudioSource* s = source("hit");
    s->Play();
    seconds(0.1);
    AudioListener::setPause(true);
    s->Pause();
    seconds(1);
    AudioListener::setPause(false);
    seconds(1);
    EXPECT_FALSE(s->isPlaying()) << "still paused by the source";
    s->UnPause();
    // 0.1 s was played before the pauses, so this makes 0.45 s and the next step 0.55 s.
    seconds(0.35);
    EXPECT_TRUE(s->isPlaying());
    seconds(0.1);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, MutedSourceKeepsPlaying) {
    AudioSource* s = source("hit");
    // Set before Play to show that muting neither blocks the start nor changes the timing: the
    // source still ends after the clip's 0.5 s.
    s->setMute(true);
    s->Play();
    EXPECT_TRUE(s->mute);
    EXPECT_TRUE(s->isPlaying());
    seconds(0.6);
    EXPECT_FALSE(s->isPlaying());
    s->setMute(false);
    EXPECT_FALSE(s->mute);
}

TEST_F(AudioTest, DisablingStopsAndEnablingPlaysOnAwake) {
    AudioSource* s = source("hit");
    // Looping rules out the clip's end as the reason the source stops, leaving the deactivation.
    s->loop = true;
    s->Play();
    s->gameObject().SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    s->gameObject().SetActive(true);
    EXPECT_TRUE(s->isPlaying()) << "playOnAwake";
    s->setEnabled(false);
    s->playOnAwake = false;
    s->setEnabled(true);
    EXPECT_FALSE(s->isPlaying());
}

// --- scene data -------------------------------------------------------------------

TEST_F(AudioTest, SceneDataNamesClips) {
    GameObject* music = build(R"({"objects": [{"name": "Music", "components": [
        {"type": "AudioSource", "clip": "theme", "loop": true, "volume": 0.5, "mute": true}]}]})");
    ASSERT_NE(music, nullptr);
    auto* s = music->GetComponent<AudioSource>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->clip.name(), "theme");
    EXPECT_FLOAT_EQ(s->volume, 0.5f);
    EXPECT_TRUE(s->mute);
    EXPECT_TRUE(s->isPlaying()) << "plays on awake";
    // Five times the 2 s of "theme", so `loop` must have been read from the data as well.
    seconds(10);
    EXPECT_TRUE(s->isPlaying());

    // A null clip is accepted and gives a source without one, whereas an unknown name refuses the
    // whole build.
    GameObject* quiet = build(R"({"objects": [{"name": "Q", "components": [
        {"type": "AudioSource", "clip": null, "playOnAwake": false}]}]})");
    ASSERT_NE(quiet, nullptr);
    EXPECT_FALSE(quiet->GetComponent<AudioSource>()->clip);
}

TEST_F(AudioTest, SceneDataWithABadClipIsRefused) {
    std::string error = buildError(R"({"objects": [{"name": "M", "components": [
        {"type": "AudioSource", "clip": "nosuch"}]}]})");
    EXPECT_NE(error.find("nosuch"), std::string::npos) << error;
    error = buildError(R"({"objects": [{"name": "M", "components": [{"type": "AudioSource", "clip": 3}]}]})");
    EXPECT_NE(error.find("clip"), std::string::npos) << error;
}

// --- the subsystem ------------------------------------------------------------------

TEST_F(AudioTest, HeadlessNeverOpensADevice) {
    AudioSystem system(true);
    EXPECT_TRUE(system.silent());
    EXPECT_FALSE(AudioDevice::isOpen());
    EXPECT_TRUE(Log::contains("audio: no device, running silent"));
}

TEST_F(AudioTest, TheInstalledSubsystemIsSilentWhenHeadless) {
    CommandLine options;
    options.headless = true;
    installEngineSubsystems(*engine, options);
    auto* audio = engine->subsystem<AudioSystem>();
    ASSERT_NE(audio, nullptr);
    EXPECT_TRUE(audio->silent());
    AudioSource* s = source("hit");
    s->Play();
    EXPECT_TRUE(s->isPlaying());
}

// --- the game's own clips -------------------------------------------------------------

// Every clip the synthesizer wrote loads by its name, with the manifest's
// length, and that length matches the file itself.
TEST_F(AudioTest, TheGeneratedClipsLoad) {
    std::filesystem::path manifestFile = std::filesystem::path(FLAIL_GENERATED_DIR) / "audio" / "clips.json";
    std::ifstream in(manifestFile);
    ASSERT_TRUE(in) << manifestFile << " is missing: build the flail_audio target";
    nlohmann::json manifest = nlohmann::json::parse(in);
    Assets::setGenerated(FLAIL_GENERATED_DIR);
    // Clips are cached by name, so without this a name already loaded from the test data would
    // hide the generated clip of that name.
    AudioClip::clearCache();
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(manifest["clips"].empty());
    bool anyMusic = false;
    for (const auto& entry : manifest["clips"]) {
        std::string name = entry["name"], file = entry["file"];
        std::string error;
        AudioClip byName = AudioClip::load(name, &error);
        ASSERT_TRUE(byName) << error;
        EXPECT_FLOAT_EQ(byName.length(), entry["duration"].get<float>()) << name;
        EXPECT_EQ(byName.isMusic(), entry["kind"] == "music") << name;
        anyMusic = anyMusic || byName.isMusic();
        AudioClip byFile = AudioClip::load(file, &error);
        ASSERT_TRUE(byFile) << error;
        // Loading by path measures the file, so this compares the manifest's duration with the
        // sound itself, allowing 1 ms.
        EXPECT_NEAR(byFile.length(), byName.length(), 0.001) << name;
    }
    EXPECT_TRUE(anyMusic);
}

}  // namespace
