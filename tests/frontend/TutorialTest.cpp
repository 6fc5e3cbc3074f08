// The level's tutorial: it waits for the player, its two pages, the side
// choice, and "never show again".
#include "frontend/TutorialManager.h"
#include "match/LevelScreens.h"
#include "platform/data/SettingsStore.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UILayout.h"
#include "state/SettingsKeys.h"
#include "support/LevelFixture.h"

using namespace flail;
using namespace flail::test;

// Loads whole levels and checks how the tutorial card and the level briefing take turns: the
// briefing stays hidden until the card is closed. Pressing the card's buttons also writes
// settings, which the tests read back and then follow into the joystick's place on screen or into
// the next level loaded.
class TutorialTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        // Runs after the base set-up so that it has the last word. A stored 1 would keep the
        // tutorial out of the level and leave these tests nothing to press.
        PlayerPrefs::DeleteKey(Keys::NEVERSHOWAGAIN);
    }
    bool briefingShows() const { return visible(kBriefing); }
    bool tutorialShows() const { return visible("canvasTutorial/Card"); }
    bool stickOnRight() {
        Rect r = objectAt(kJoystickZone)->GetComponent<RectTransform>()->screenRect();
        // Compares the middle of the joystick zone with 640, the centre of a screen 1280 wide;
        // another test screen width would need another number.
        return r.x + r.width / 2 > 640;
    }
};

TEST_F(TutorialTest, ItStaysUntilClosedThenTheBriefingShows) {
    load("Classic_1");
    EXPECT_TRUE(tutorialShows());
    EXPECT_FALSE(briefingShows()) << "the briefing waits for the tutorial";
    realSeconds(5);
    EXPECT_TRUE(tutorialShows()) << "still there seconds later";
    press("canvasTutorial/Card/Done");
    frames(1);
    EXPECT_FALSE(tutorialShows());
    EXPECT_TRUE(briefingShows());
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::NEVERSHOWAGAIN), 0);
    // Loading the same level again shows that Done closes the card for this visit only.
    load("Classic_1");
    EXPECT_TRUE(tutorialShows()) << "done is not never";
}

TEST_F(TutorialTest, ItsPagesTurnAndShowWhichPageIsOpen) {
    load("Classic_1");
    auto* tutorial = scene().Find("canvasTutorial")->GetComponent<TutorialManager>();
    auto* dotA = objectAt("canvasTutorial/Card/Dots/StatusA")->GetComponent<Image>();
    // An assertion that stops the test, because both entries are indexed below.
    ASSERT_EQ(tutorial->spr.size(), 2u);
    EXPECT_TRUE(visible("canvasTutorial/Card/JoystickTip"));
    EXPECT_FALSE(visible("canvasTutorial/Card/ControlTip"));
    EXPECT_EQ(dotA->sprite, tutorial->spr[0]);
    press("canvasTutorial/Card/Next");
    EXPECT_FALSE(visible("canvasTutorial/Card/JoystickTip"));
    EXPECT_TRUE(visible("canvasTutorial/Card/ControlTip"));
    EXPECT_FALSE(visible("canvasTutorial/Card/Next"));
    EXPECT_EQ(dotA->sprite, tutorial->spr[1]);
    press("canvasTutorial/Card/ControlTip/Back");
    EXPECT_TRUE(visible("canvasTutorial/Card/JoystickTip"));
    EXPECT_EQ(dotA->sprite, tutorial->spr[0]);
}

TEST_F(TutorialTest, TheSideChoiceIsStoredAndMovesTheStick) {
    load("Classic_1");
    EXPECT_FALSE(stickOnRight());
    press("canvasTutorial/Card/Next");
    // A block covers the side that is not in use, so BlockLeft is hidden while the stick is on the
    // left.
    EXPECT_FALSE(visible("canvasTutorial/Card/ControlTip/BlockLeft")) << "left is the chosen side";
    press("canvasTutorial/Card/ControlTip/Right");
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::JOY_LEFT), 1);
    EXPECT_TRUE(visible("canvasTutorial/Card/ControlTip/BlockLeft"));
    EXPECT_FALSE(visible("canvasTutorial/Card/ControlTip/BlockRight"));
    // The flag follows the stored 1 and so is true with the stick on the right, the reverse of how
    // its name reads.
    EXPECT_TRUE(screens().joystickIsLeft);
    EXPECT_TRUE(stickOnRight());
    press("canvasTutorial/Card/ControlTip/Left");
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::JOY_LEFT), 0);
    EXPECT_FALSE(stickOnRight());
}

TEST_F(TutorialTest, NeverShowAgainIsStoredAndKeepsLaterLevelsOnTheBriefing) {
    load("Classic_1");
    press("canvasTutorial/Card/NeverShowAgain");
    frames(1);
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::NEVERSHOWAGAIN), 1);
    EXPECT_FALSE(tutorialShows());
    EXPECT_TRUE(briefingShows());
    // Another level is loaded, to show that the choice is not tied to the one where it was made.
    load("Classic_2");
    // The tutorial object is absent altogether here, not merely hidden.
    EXPECT_EQ(scene().Find("canvasTutorial"), nullptr);
    EXPECT_TRUE(briefingShows());
}

TEST_F(TutorialTest, AFightCanBeStartedThroughIt) {
    load("Classic_1");
    // Called with the tutorial still open, so the fixture's way into a fight has to get past it.
    startFight();
    EXPECT_TRUE(screens().ready());
}
