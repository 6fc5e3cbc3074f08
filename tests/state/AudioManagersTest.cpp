// The music manager, the sound manager and the options switch-board, on the
// game's generated clips. Headless, nothing is heard, but sources report
// playing for their clip's length on the virtual clock.
#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "state/AudioOptions.h"
#include "state/MatchFlags.h"
#include "state/MusicManager.h"
#include "state/SettingsKeys.h"
#include "state/SoundManager.h"
#include "support/FighterFixture.h"

using namespace flail;
using namespace flail::test;

namespace {

// The fighter fixture's engine is a headless game engine on the virtual clock.
class AudioManagersTest : public FighterTest {
protected:
    // These statics outlive a test, so a manager or clip left by the previous one would otherwise
    // be seen here. The base SetUp runs first because it brings up the engine.
    void SetUp() override {
        FighterTest::SetUp();
        AudioListener::setPause(false);
        MusicManager::Instance = nullptr;
        SoundManager::Instance = nullptr;
        AudioOptions::Instance = nullptr;
        SoundManager::deadenemy = AudioClip{};
        SoundManager::audioDemo = nullptr;
    }
    // Rounds to the nearest frame, so a wait can be off by half a frame, about 8 ms. The margins
    // of 0.05 s used below are three frames and cover that.
    void seconds(double s) { frames(int(std::lround(s * 60))); }

    // The argument is the text of a JSON array and sets the template's clipsBG. Each call builds a
    // further manager and leaves earlier ones in the scene.
    MusicManager& music(const std::string& tracks = R"(["music_fight_1", "music_fight_2", "music_fight_3"])") {
        GameObject* o = build(R"({"objects": [{"template": "audio/MusicManager",
            "components": [{"type": "MusicManager", "clipsBG": )" + tracks + "}]}]}");
        return *o->GetComponent<MusicManager>();
    }
    SoundManager& sound() {
        GameObject* o = build(R"({"objects": [{"template": "audio/SoundManager"}]})");
        return *o->GetComponent<SoundManager>();
    }
    // A failed load is reported but does not stop the test, which then goes on with the empty
    // clip.
    static AudioClip clip(const char* name) {
        std::string error;
        AudioClip c = AudioClip::load(name, &error);
        EXPECT_TRUE(c) << error;
        return c;
    }
};

// --- music -------------------------------------------------------------------------

TEST_F(AudioManagersTest, TheLastOfSeveralTracksIsNeverChosen) {
    // With three tracks, indices 0 and 1 may come up but never 2. A single track is the exception,
    // as its only index is also its last.
    struct Case {
        const char* tracks;
        std::vector<int> chosen;  // every index that comes up
    };
    const Case cases[] = {
        {R"(["music_menu"])", {0}},
        {R"(["music_fight_1", "music_fight_2"])", {0}},
        {R"(["music_fight_1", "music_fight_2", "music_fight_3"])", {0, 1}},
        {R"(["music_fight_1", "music_fight_2", "music_fight_3", "music_fight_3"])", {0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tracks);
        // The fixed seed makes the draws repeatable. With 3000 draws over at most three indices,
        // one that can be chosen does not stay at zero by chance.
        Random::seed(2024);
        MusicManager& m = music(c.tracks);
        std::vector<int> counts(m.clipsBG.size());
        for (int i = 0; i < 3000; ++i) {
            // The range is asserted before the index is used on counts, so a bad value ends the
            // test and does not write past the vector.
            int k = m.randomIndex();
            ASSERT_GE(k, 0);
            ASSERT_LT(k, int(counts.size()));
            ++counts[size_t(k)];
        }
        for (size_t k = 0; k < counts.size(); ++k) {
            // Works both ways: a missing index fails, and so does a single appearance of the
            // excluded one. Indices are compared and not clips, because the last case lists the
            // same clip at 2 and 3.
            bool expected = std::find(c.chosen.begin(), c.chosen.end(), int(k)) != c.chosen.end();
            EXPECT_EQ(counts[k] > 0, expected) << "index " << k << " came up " << counts[k] << " times";
        }
    }
}

TEST_F(AudioManagersTest, BackgroundMusicLoopsARandomTrackAndStops) {
    Random::seed(7);
    MusicManager& m = music();
    ASSERT_NE(m.admusicBG, nullptr);
    const AudioClip third = clip("music_fight_3");
    // If all three tracks were drawn evenly, forty starts without the third would happen less than
    // once in ten million runs.
    for (int i = 0; i < 40; ++i) {
        m.playClipBG();
        EXPECT_TRUE(m.admusicBG->isPlaying());
        EXPECT_TRUE(m.admusicBG->loop);
        EXPECT_TRUE(m.admusicBG->clip == clip("music_fight_1") || m.admusicBG->clip == clip("music_fight_2"));
        EXPECT_FALSE(m.admusicBG->clip == third);
    }
    seconds(60);  // longer than any track: looping
    EXPECT_TRUE(m.admusicBG->isPlaying());
    m.stopMusic();
    EXPECT_FALSE(m.admusicBG->isPlaying());
}

TEST_F(AudioManagersTest, TheCountdownStartsAgainFromTheBeginning) {
    MusicManager& m = music();
    const float length = m.adCountTime->clip.length();
    // The steps below need a clip longer than the 1.5 seconds waited after the restart, and a
    // positive wait before it.
    ASSERT_GT(length, 2.f);
    m.PlayClip();
    // For a clip of 3 s, the restart comes at 2 s. At 3.5 s the first showing would be over, yet
    // the source still plays. The restarted one ends at 5 s and is checked at 5.1 s.
    seconds(length - 1);
    m.PlayClip();
    seconds(1.5);  // past the first showing's end
    EXPECT_TRUE(m.adCountTime->isPlaying());
    seconds(length - 1.5 + 0.1);
    EXPECT_FALSE(m.adCountTime->isPlaying());
}

TEST_F(AudioManagersTest, TheLastMusicManagerEnabledIsTheInstance) {
    MusicManager& first = music();
    EXPECT_EQ(MusicManager::Instance, &first);
    MusicManager& second = music();
    EXPECT_EQ(MusicManager::Instance, &second);
    // Switching the object off and on enables the component again, which is enough to take the
    // instance back from the newer manager.
    first.gameObject().SetActive(false);
    first.gameObject().SetActive(true);
    EXPECT_EQ(MusicManager::Instance, &first);
}

// --- sound effects -----------------------------------------------------------------

TEST_F(AudioManagersTest, TheSoundManagerOutlivesSceneLoads) {
    SoundManager& s = sound();
    EXPECT_TRUE(s.gameObject().persistent());
    // The two static sound references are set as soon as the object is built, a frame before
    // Instance is.
    EXPECT_TRUE(SoundManager::deadenemy == s.clipDead_Player);
    EXPECT_EQ(SoundManager::audioDemo, s.Audio_Damage);
    EXPECT_EQ(SoundManager::Instance, nullptr) << "published on its first update";
    frames(1);
    EXPECT_EQ(SoundManager::Instance, &s);

    // A Ref turns null when its object is destroyed, so it can show whether the manager survived
    // the load. A plain pointer could not.
    Ref<SoundManager> kept = &s;
    std::string error;
    ASSERT_TRUE(engine->loadScene("Sample", &error)) << error;
    frames(1);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(SoundManager::Instance, kept);
    EXPECT_NE(kept->Audio_Hit, nullptr) << "its sources came along";
}

TEST_F(AudioManagersTest, ANewerSoundManagerReplacesTheOneBeforeIt) {
    SoundManager& older = sound();
    frames(1);
    // Taken while the older manager is alive. After the next frame the plain reference to it must
    // not be used.
    Ref<GameObject> olderObject = &older.gameObject();
    SoundManager& newer = sound();
    // The damage source already belongs to the newer manager here, while the older object goes
    // only with the next frame.
    EXPECT_EQ(SoundManager::audioDemo, newer.Audio_Damage);
    frames(1);
    EXPECT_EQ(SoundManager::Instance, &newer);
    EXPECT_EQ(olderObject, nullptr) << "one sound manager at a time, not one more per scene load";
}

TEST_F(AudioManagersTest, AHitSoundWhileOnePlaysIsDropped) {
    SoundManager& s = sound();
    const float length = s.clipHit.length();
    // The second hit comes at 0.1 s, so the clip must be longer for the two to overlap.
    ASSERT_GT(length, 0.15f);
    s.playClipHit();
    EXPECT_TRUE(s.Audio_Hit->isPlaying());
    seconds(0.1);
    s.playClipHit();
    // The check falls 0.05 s after the first hit's end. Had the second hit restarted the source,
    // it would play until 0.1 s after that end and still be heard here.
    seconds(length - 0.1 + 0.05);  // just past the first one's end
    EXPECT_FALSE(s.Audio_Hit->isPlaying()) << "the second hit was not queued or stacked";
    s.playClipHit();
    EXPECT_TRUE(s.Audio_Hit->isPlaying());
}

TEST_F(AudioManagersTest, DamageCutsWhatTheDamageSourcePlays) {
    SoundManager& s = sound();
    const float damage = s.clipDamage.length(), dead = s.clipDead_Player.length();
    // The death sound must be clearly longer than the damage effect. The check comes 0.15 s plus
    // the damage length after its start, when an uncut death sound would still be playing.
    ASSERT_GT(dead, damage + 0.5f);
    // A death sound is cut by a damage effect, which then ends on its own time.
    s.playClip_Dead();
    seconds(0.1);
    s.playClipDamage();
    seconds(damage + 0.05);
    EXPECT_FALSE(s.Audio_Damage->isPlaying());

    // Damage restarts: a second one cuts the first and runs its full length.
    s.playClipDamage();
    // In lengths of the damage clip: the restart is at 0.5, the first check at 1.1, past the first
    // one's end at 1.0. The restarted clip ends at 1.5 and the last check is at 1.6.
    seconds(damage * 0.5);
    s.playClipDamage();
    seconds(damage * 0.6);  // past the first one's end
    EXPECT_TRUE(s.Audio_Damage->isPlaying());
    seconds(damage * 0.5);
    EXPECT_FALSE(s.Audio_Damage->isPlaying());
}

TEST_F(AudioManagersTest, TheDeathSoundPlaysOverTheDamageEffect) {
    SoundManager& s = sound();
    s.clipDamage = clip("damage_1");             // 0.256 s
    s.clipDead_Player = clip("hit_punch_5");   // 0.086 s: shorter, so only the damage is left
    s.playClipDamage();
    // The death sound starts at 0.05 s and ends near 0.136 s, and the check is at 0.15 s. The
    // damage effect runs to 0.256 s, so the source is still playing only if the death sound did
    // not take its place.
    seconds(0.05);
    s.playClip_Dead();
    seconds(0.1);  // the death sound is over, the damage effect is not
    EXPECT_TRUE(s.Audio_Damage->isPlaying());
}

// --- options -----------------------------------------------------------------------

class AudioManagersOptionsTest : public AudioManagersTest {
protected:
    void SetUp() override {
        AudioManagersTest::SetUp();
        GameObject* root = build(R"({"objects": [{"template": "audio/AudioOptions"}]})");
        board = root->GetComponent<AudioOptions>();
        // Both sources are found by their path and not through the board's list, so the checks do
        // not depend on what the board collected.
        musicSource = root->transform().Find("MusicManager/MusicBG")->gameObject().GetComponent<AudioSource>();
        countdown = root->transform().Find("MusicManager/CountTime")->gameObject().GetComponent<AudioSource>();
    }
    void setOptions(int musicOn, int soundOn, int vibration = 0) {
        PlayerPrefs::SetInt(Keys::MUSIC, musicOn);
        PlayerPrefs::SetInt(Keys::SOUND, soundOn);
        PlayerPrefs::SetInt(Keys::VIBRATION, vibration);
    }

    AudioOptions* board = nullptr;
    AudioSource* musicSource = nullptr;
    AudioSource* countdown = nullptr;
};

TEST_F(AudioManagersOptionsTest, MusicTaggedSourcesFollowMusicAndTheOthersSound) {
    ASSERT_EQ(AudioOptions::Instance, board);
    ASSERT_EQ(board->AD.size(), 2u);
    ASSERT_TRUE(musicSource->CompareTag("MUSIC"));
    // Only a stored 1 switches a group on. The case with 2 for both options is muted just like 0.
    struct Case {
        int music, sound;
        bool musicMuted, othersMuted;
    };
    for (Case c : {Case{0, 1, true, false}, Case{1, 0, false, true}, Case{1, 1, false, false}, Case{0, 0, true, true},
                   Case{2, 2, true, true}}) {
        SCOPED_TRACE(testing::Message() << "MUSIC " << c.music << ", SOUND " << c.sound);
        setOptions(c.music, c.sound);
        board->changeInfo();
        EXPECT_EQ(musicSource->mute, c.musicMuted);
        EXPECT_EQ(countdown->mute, c.othersMuted);
        EXPECT_EQ(board->isMusic, !c.musicMuted);
        EXPECT_EQ(board->isSound, !c.othersMuted);
    }
}

TEST_F(AudioManagersOptionsTest, OnlySourcesEnabledWhenTheBoardWasEnabledAreSet) {
    auto* late = board->gameObject().AddComponent<AudioSource>();  // added after the collection
    countdown->setEnabled(false);
    board->gameObject().SetActive(false);
    board->gameObject().SetActive(true);  // collects again: the countdown is off now
    // The count is unchanged but the members are not: the new source came in and the disabled
    // countdown dropped out.
    EXPECT_EQ(board->AD.size(), 2u);
    // Sound is off, so every collected source without the music tag is muted. The countdown has no
    // such tag either and would be muted too if it were still in the list.
    setOptions(1, 0);
    board->changeInfo();
    EXPECT_TRUE(late->mute);
    EXPECT_FALSE(countdown->mute) << "disabled when collected";
    EXPECT_FALSE(musicSource->mute);

    // changeInfo() works on the list as it stands and does not search again, so this source keeps
    // its own mute setting.
    auto* later = board->gameObject().AddComponent<AudioSource>();
    board->changeInfo();
    EXPECT_FALSE(later->mute) << "created after the last collection";
}

TEST_F(AudioManagersOptionsTest, VibrationFollowsItsOption) {
    // The 1 comes back at the end to check that vibration can be switched on again after being
    // off.
    for (int stored : {1, 0, 2, 1}) {
        SCOPED_TRACE(stored);
        MatchFlags::isVibration = stored != 1;  // the opposite, so a missed write shows
        setOptions(1, 1, stored);
        board->changeInfo();
        EXPECT_EQ(MatchFlags::isVibration, stored == 1);
    }
    // The flag is static and would carry over into later tests.
    MatchFlags::isVibration = false;
}

}  // namespace
