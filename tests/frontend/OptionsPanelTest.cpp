// The options panel as the menu shows it: switches stored at once and applied
// to the whole game, the joystick side, the game-speed slider and its label.
#include <filesystem>

#include "frontend/GameSpeedSlider.h"
#include "frontend/JoystickSideOption.h"
#include "frontend/OptionSwitch.h"
#include "platform/data/SettingsStore.h"
#include "platform/ui/UIWidgets.h"
#include "state/AudioOptions.h"
#include "state/Comfort.h"
#include "state/MatchFlags.h"
#include "state/SettingsKeys.h"
#include "state/SoundManager.h"
#include "support/AudioTestSupport.h"
#include "support/TempDir.h"
#include "support/UIFixture.h"

using namespace flail;
using namespace flail::test;

namespace {

// Drives the options panel as a player would, by pressing its buttons and dragging its slider,
// then compares what is shown with what PlayerPrefs holds. Stored values have to be in place
// before openPanel builds the scene, because the panel takes its starting state from them. The
// path helpers work below Canvas/OptionsPanel/Card. Tests about saving also read the settings file
// through a second store. The sound manager test builds its own small scene, and the label test
// needs no scene at all.
class OptionsPanelTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        Assets::setRoot(FLAIL_ASSETS_DIR);  // the game's own panel
        // Drops templates cached before the root was set, so the ones openPanel names are read
        // from this root.
        Template::clearCache();
    }
    // Builds two roots, AudioOptions and Canvas. Both have to be destroyed before a second call,
    // or lookups by name would meet two objects with the same name. The single frame lets the
    // components start before a test reads them.
    void openPanel() {
        build(R"({"objects": [{"template": "audio/AudioOptions"},
            {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "CanvasScaler", "referenceResolution": [1280, 720],
              "matchWidthOrHeight": 0.5}], "children": [{"template": "frontend/OptionsPanel"}]}]})");
        frames(1);
    }
    // Paths start below the Card, so "Music/Switch" means Canvas/OptionsPanel/Card/Music/Switch.
    // The result is null when nothing lies at the path; the helpers that dereference it need a
    // path that exists.
    GameObject* at(const std::string& path) {
        Transform* t = scene().Find("Canvas")->transform().Find("OptionsPanel/Card/" + path);
        return t ? &t->gameObject() : nullptr;
    }
    void click(const std::string& path) { at(path)->GetComponent<Button>()->Press(); }
    // Asks for the state in the hierarchy, so an object under a hidden parent counts as not shown
    // even if it is switched on itself.
    bool shows(const std::string& path) { return at(path)->activeInHierarchy(); }
    Slider& slider() { return *at("GameSpeed/Slider")->GetComponent<Slider>(); }
    std::string speedLabel() { return at("GameSpeed/Label")->GetComponent<Text>()->text; }
    // The point at fraction t of the slider's width, at half its height. t may pass 1: 1.5 lies
    // half a width beyond the right edge, which is how a drag past the end is made.
    Vector2 sliderPoint(float t) {
        Rect r = at("GameSpeed/Slider")->GetComponent<RectTransform>()->screenRect();
        return {r.x + r.width * t, r.y + r.height / 2};
    }
};

TEST_F(OptionsPanelTest, EachSwitchShowsTheStoredValueAndStoresItsFlipAtOnce) {
    PlayerPrefs::SetInt(Keys::MUSIC, 1);
    PlayerPrefs::SetInt(Keys::SOUND, 0);
    PlayerPrefs::SetInt(Keys::VIBRATION, 1);
    openPanel();
    // On and Off are separate objects, so both are checked: one appearing does not prove that the
    // other has gone.
    EXPECT_TRUE(shows("Music/Switch/On"));
    EXPECT_FALSE(shows("Music/Switch/Off"));
    EXPECT_TRUE(shows("Sound/Switch/Off"));
    EXPECT_TRUE(shows("Vibration/Switch/On"));

    // No frame runs between a press and its checks, so storing, showing and applying must all
    // happen within the press.
    click("Music/Switch");
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::MUSIC), 0);
    EXPECT_TRUE(shows("Music/Switch/Off"));
    EXPECT_FALSE(shows("Music/Switch/On"));
    click("Sound/Switch");
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::SOUND), 1);
    click("Vibration/Switch");
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::VIBRATION), 0);
    EXPECT_FALSE(MatchFlags::isVibration) << "vibration off stops the hits' vibrating";
    click("Vibration/Switch");
    EXPECT_TRUE(MatchFlags::isVibration);

    // The panel opened again reads what was stored.
    for (const char* root : {"Canvas", "AudioOptions"}) scene().destroy(scene().Find(root), 0);
    // Lets the destruction take effect before roots of the same names are built again.
    frames(1);
    openPanel();
    // Music and sound now hold the opposite of what the test first stored, so a panel that ignored
    // the flips would fail here.
    EXPECT_TRUE(shows("Music/Switch/Off"));
    EXPECT_TRUE(shows("Sound/Switch/On"));
}

TEST_F(OptionsPanelTest, SwitchesAreSavedToTheFile) {
    TempFolder dir("flail-options");
    std::string file = settingsFileIn(dir.string());
    PlayerPrefs::open(file);
    PlayerPrefs::SetInt(Keys::SOUND, 1);
    openPanel();
    click("Sound/Switch");
    // A second store reads the file itself, which proves that the press reached the disk and not
    // just memory. The fallback of -1 tells a missing key from a stored 0.
    EXPECT_EQ(SettingsStore(file).GetInt(Keys::SOUND, -1), 0);
    PlayerPrefs::reset();
}

TEST_F(OptionsPanelTest, MusicOffMutesTheMusicAndSoundOffMutesTheOtherSources) {
    PlayerPrefs::SetInt(Keys::MUSIC, 1);
    PlayerPrefs::SetInt(Keys::SOUND, 1);
    openPanel();
    auto* music = scene().Find("AudioOptions/MusicManager/MusicBG")->GetComponent<AudioSource>();
    auto* countdown = scene().Find("AudioOptions/MusicManager/CountTime")->GetComponent<AudioSource>();
    click("Music/Switch");
    EXPECT_TRUE(music->mute);
    EXPECT_FALSE(countdown->mute);
    click("Sound/Switch");
    EXPECT_TRUE(countdown->mute);
    // Sound is still off here, so the music coming back shows that the two switches do not affect
    // each other.
    click("Music/Switch");
    EXPECT_FALSE(music->mute);
    EXPECT_TRUE(AudioOptions::soundOff);
}

// The hit and death effects play from the sound manager that outlives the
// menu, and the body parts' impacts from the fighters of the next level.
class OptionsPanelSoundOffTest : public AudioFixture {};

TEST_F(OptionsPanelSoundOffTest, SoundOffSilencesTheEffectsOutsideTheSwitchBoard) {
    GameObject* keeper = build(R"({"objects": [{"name": "Keeper", "components": [
        {"type": "AudioSource"}, {"type": "SoundManager", "Audio_Damage": ".", "Audio_Hit": ".",
         "clipHit": "hit", "clipDamage": "hit", "clipDead_Player": "hit"}]},
        {"name": "Board", "components": [{"type": "AudioOptions"}]}]})");
    // The part starts inactive because becoming active is what plays its impact sound.
    GameObject* part = build(R"({"objects": [{"name": "Part", "active": false, "components": [{"type": "AudioSource"},
         {"type": "HitMarkSound", "hurtSound": ".", "impact": ["hit"]}]}]})");
    (void)keeper;
    frames(1);
    auto* manager = SoundManager::Instance.get();
    ASSERT_TRUE(manager);
    auto* board = scene().Find("Board")->GetComponent<AudioOptions>();
    auto* impact = part->GetComponent<AudioSource>();

    PlayerPrefs::SetInt(Keys::SOUND, 0);
    // No switch is pressed in this test, so changeInfo has to be called by hand to pass the stored
    // value on.
    board->changeInfo();
    manager->playClipHit();
    manager->playClipDamage();
    manager->playClip_Dead();
    EXPECT_FALSE(manager->Audio_Hit->isPlaying());
    part->SetActive(true);
    EXPECT_FALSE(impact->isPlaying());

    // The part has to go inactive first, so that the next SetActive(true) is a fresh activation
    // and plays the impact again.
    part->SetActive(false);
    PlayerPrefs::SetInt(Keys::SOUND, 1);
    board->changeInfo();
    part->SetActive(true);
    // The same steps are heard with sound on, so the silence above came from the setting and not
    // from a clip that could not play.
    EXPECT_TRUE(impact->isPlaying());
    manager->playClipHit();
    EXPECT_TRUE(manager->Audio_Hit->isPlaying());
}

TEST_F(OptionsPanelTest, TheJoystickSideIsStoredAndShown) {
    openPanel();
    EXPECT_FALSE(shows("JoySide")) << "the sub-panel opens on demand";
    click("Joystick");
    ASSERT_TRUE(shows("JoySide"));
    EXPECT_TRUE(shows("JoySide/TickLeft"));  // JOY_LEFT absent: the left side
    EXPECT_FALSE(shows("JoySide/TickRight"));
    EXPECT_TRUE(shows("JoySide/ChooseRight"));
    EXPECT_FALSE(shows("JoySide/ChooseLeft"));
    click("JoySide/ChooseRight");
    // Despite the key's name, 1 stands for the right side, and 0 or no value for the left.
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::JOY_LEFT), 1);
    EXPECT_TRUE(shows("JoySide/TickRight"));
    EXPECT_FALSE(shows("JoySide/TickLeft"));
    EXPECT_TRUE(shows("JoySide/ChooseLeft"));
    click("JoySide/ChooseLeft");
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::JOY_LEFT), 0);
    click("JoySide/Back");
    EXPECT_FALSE(shows("JoySide"));
    click("Back");
    // Looks the panel up directly, because at() starts below the Card and cannot return the panel
    // itself.
    EXPECT_FALSE(scene().Find("Canvas")->transform().Find("OptionsPanel")->gameObject().activeSelf());
}

// The comfort switches: a save from before them shows flashes and slow motion
// on and large text off; each flip is stored at once, and large text enlarges
// the interface's text at once.
TEST_F(OptionsPanelTest, TheComfortSwitchesStartAsTheDefaultsAndApplyAtOnce) {
    openPanel();
    EXPECT_TRUE(shows("ScreenFlashes/Switch/On"));
    EXPECT_TRUE(shows("SlowMotionZoom/Switch/On"));
    EXPECT_TRUE(shows("LargeText/Switch/Off"));
    EXPECT_FALSE(PlayerPrefs::HasKey(Keys::SCREEN_FLASHES)) << "showing writes nothing";

    struct Case { const char* path; const char* key; int stored; };
    // One press stores the opposite of each default: flashes and slow motion go to 0, large text
    // to 1.
    for (Case c : {Case{"ScreenFlashes/Switch", Keys::SCREEN_FLASHES, 0}, Case{"SlowMotionZoom/Switch", Keys::SLOW_MOTION_ZOOM, 0},
                   Case{"LargeText/Switch", Keys::LARGE_TEXT, 1}}) {
        click(c.path);
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), c.stored) << c.key;
    }
    // Large text came last in the loop and is still on; the press that follows puts the shared
    // scale back to 1.
    EXPECT_FLOAT_EQ(Text::enlargement, Comfort::kLargeTextScale);
    click("LargeText/Switch");
    EXPECT_FLOAT_EQ(Text::enlargement, 1);
}

TEST_F(OptionsPanelTest, TheJoystickSizeStepsThroughItsSizesAndIsStored) {
    openPanel();
    // Finds the label anew on each call, so it keeps working after the panel is destroyed and
    // built again.
    auto label = [&] { return at("JoystickSize/Choice/Label")->GetComponent<Text>()->text; };
    EXPECT_EQ(label(), "MEDIUM");
    click("JoystickSize/Choice");
    EXPECT_EQ(label(), "LARGE");
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::JOY_SIZE), 2);
    click("JoystickSize/Choice");
    EXPECT_EQ(label(), "SMALL");
    // The fallback of -1 matters here, since small is stored as 0 and could otherwise pass for a
    // key that was not written.
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::JOY_SIZE, -1), 0);

    // A damaged stored size reads as medium.
    PlayerPrefs::SetInt(Keys::JOY_SIZE, 9);
    for (const char* root : {"Canvas", "AudioOptions"}) scene().destroy(scene().Find(root), 0);
    frames(1);
    openPanel();
    // The stored 9 falls back to medium; clamping it to the largest size, 2, would have shown
    // LARGE.
    EXPECT_EQ(label(), "MEDIUM");
}

TEST(OptionsPanelSpeedLabelTest, RoundsToOneDecimalWithHalvesToEven) {
    struct Case { float value; const char* label; };
    // 0.25 and 0.75 are exact in binary, so they are true halves: 2.5 tenths goes to the even 2,
    // and 7.5 to the even 8. Whole results lose their decimal, so 9.96 becomes "10" and not
    // "10.0".
    for (Case c : {Case{3.26f, "gamespeed: 3.3"}, Case{5.f, "gamespeed: 5"}, Case{1.04f, "gamespeed: 1"},
                   Case{9.96f, "gamespeed: 10"}, Case{0.25f, "gamespeed: 0.2"}, Case{0.75f, "gamespeed: 0.8"},
                   Case{7.1f, "gamespeed: 7.1"}}) {
        EXPECT_EQ(GameSpeedSlider::label(GameSpeedSlider::rounded(c.value)), c.label) << c.value;
    }
}

TEST_F(OptionsPanelTest, TheSpeedSliderShowsTheStoredSpeedAndSavesWhenLetGo) {
    TempFolder dir("flail-speed");
    std::string file = settingsFileIn(dir.string());
    PlayerPrefs::open(file);
    PlayerPrefs::SetFloat(Keys::GAMESPEED, 5.f);
    // Puts 5 into the file now, so the later check that nothing is saved while the slider is held
    // has a known value to find.
    PlayerPrefs::Save();
    openPanel();
    EXPECT_FLOAT_EQ(slider().value, 5.f);
    EXPECT_EQ(speedLabel(), "gamespeed: 5");
    EXPECT_FLOAT_EQ(slider().minValue, 1.f);
    EXPECT_FLOAT_EQ(slider().maxValue, 10.f);

    // A quarter of the way from 1 to 10 is 1 + 0.25 * 9 = 3.25. The bounds of 2.5 and 4 leave room
    // for the handle not to land exactly there.
    down(1, sliderPoint(0.25f));
    float picked = GameSpeedSlider::rounded(slider().value);
    EXPECT_GT(picked, 2.5f);
    EXPECT_LT(picked, 4.f);
    EXPECT_EQ(speedLabel(), GameSpeedSlider::label(picked));
    // The finger goes beyond the right end while still down, so the value must stop at the maximum
    // of 10.
    moveTo(1, sliderPoint(1.5f));
    EXPECT_EQ(speedLabel(), "gamespeed: 10");
    EXPECT_FLOAT_EQ(SettingsStore(file).GetFloat(Keys::GAMESPEED), 5.f) << "not saved while held";
    up(1, sliderPoint(1.5f));
    EXPECT_FLOAT_EQ(SettingsStore(file).GetFloat(Keys::GAMESPEED), 10.f);
    PlayerPrefs::reset();
}

}  // namespace
