// The level puts its joystick on the side the options stored.
#include "platform/data/SettingsStore.h"
#include "platform/ui/UILayout.h"
#include "state/SettingsKeys.h"
#include "support/LevelFixture.h"

using namespace flail;
using namespace flail::test;

// Stores a side, loads a level and checks that the joystick's zone covers the matching half of the
// screen.
class JoystickSideTest : public LevelTest {};

TEST_F(JoystickSideTest, TheStoredSideFlipsTheJoystickInALevel) {
    struct Case { int joyLeft; float minX, maxX; };
    for (Case c : {Case{1, 0.5f, 1.f}, Case{0, 0.f, 0.5f}, Case{1, 0.5f, 1.f}}) {
        SCOPED_TRACE(c.joyLeft);
        PlayerPrefs::SetInt(Keys::JOY_LEFT, c.joyLeft);
        load("Classic_1");
        auto* zone = objectAt(kJoystickZone)->GetComponent<RectTransform>();
        EXPECT_FLOAT_EQ(zone->anchorMin.x, c.minX);
        EXPECT_FLOAT_EQ(zone->anchorMax.x, c.maxX);
        Rect onScreen = zone->screenRect();
        EXPECT_EQ(onScreen.x + onScreen.width / 2 > 640, c.joyLeft == 1) << "the stick's half of a 1280-wide screen";
    }
}

// On the right, the stick rests as far from the right edge as it does from the
// left edge on the left; two players keep their sticks at opposite edges
// whatever the option says.
TEST_F(JoystickSideTest, TheStickRestsMirroredAndTwoPlayersKeepOppositeEdges) {
    auto restsAt = [&](const char* stick) {
        return objectAt(std::string("Canvas/") + stick + "/Base")->GetComponent<RectTransform>()->screenRect().center().x;
    };
    PlayerPrefs::SetInt(Keys::JOY_LEFT, 0);
    load("Classic_1");
    realSeconds(0.5f);
    float left = restsAt("GUIPlay/JoystickZone");
    PlayerPrefs::SetInt(Keys::JOY_LEFT, 1);
    load("Classic_1");
    realSeconds(0.5f);
    EXPECT_NEAR(restsAt("GUIPlay/JoystickZone"), 1280 - left, 1);

    load("2 Player");
    realSeconds(6);
    EXPECT_NEAR(restsAt("GUIPlay/JoystickZone"), left, 1) << "player 1 on the left";
    EXPECT_NEAR(restsAt("CanvasPlayer2/JoystickZone2"), 1280 - left, 1) << "player 2 on the right";
}

// The booster column keeps to the side the stick leaves free, its counts on
// the side towards the middle; it stays clear of the stick's zone.
TEST_F(JoystickSideTest, TheBoosterColumnMovesToTheOtherSide) {
    struct Case { int joyLeft; bool boostersLeft; };
    for (Case c : {Case{1, true}, Case{0, false}}) {
        SCOPED_TRACE(c.joyLeft);
        PlayerPrefs::SetInt(Keys::JOY_LEFT, c.joyLeft);
        load("Classic_1");
        realSeconds(0.5f);
        Rect zone = objectAt("Canvas/GUIPlay/JoystickZone")->GetComponent<RectTransform>()->screenRect();
        for (const char* booster : {"Strength", "KillAll", "KillAllB"}) {
            SCOPED_TRACE(booster);
            GameObject* button = objectAt(std::string("Canvas/GUIPlay/") + booster);
            Rect r = button->GetComponent<RectTransform>()->screenRect();
            EXPECT_EQ(r.center().x < 640, c.boostersLeft);
            EXPECT_GE(r.x, 0);
            EXPECT_LE(r.xMax(), 1280);
            EXPECT_FALSE(r.x < zone.xMax() && zone.x < r.xMax() && r.y < zone.yMax() && zone.y < r.yMax())
                << "over the stick's zone";
            Rect count = button->transform().Find("Count")->gameObject().GetComponent<RectTransform>()->screenRect();
            EXPECT_EQ(count.center().x > r.center().x, c.boostersLeft) << "the count sits towards the middle";
        }
    }
}

// The joystick's size option scales the stick's base and knob.
TEST_F(JoystickSideTest, TheSizeOptionScalesTheStick) {
    struct Case { int size; float scale; };
    float medium = 0;
    for (Case c : {Case{1, 1}, Case{0, 0.8f}, Case{2, 1.25f}, Case{7, 1}}) {
        SCOPED_TRACE(c.size);
        PlayerPrefs::SetInt(Keys::JOY_SIZE, c.size);
        load("Classic_1");
        float width = objectAt("Canvas/GUIPlay/JoystickZone/Base")->GetComponent<RectTransform>()->screenRect().width;
        if (c.size == 1) medium = width;
        EXPECT_NEAR(width, medium * c.scale, 0.5f);
    }
    // Both sticks of a two-player level, the second one's too.
    PlayerPrefs::SetInt(Keys::JOY_SIZE, 2);
    load("2 Player");
    realSeconds(6);
    for (const char* base : {"Canvas/GUIPlay/JoystickZone/Base", "Canvas/CanvasPlayer2/JoystickZone2/Base"})
        EXPECT_NEAR(objectAt(base)->GetComponent<RectTransform>()->screenRect().width, medium * 1.25f, 0.5f) << base;
}
