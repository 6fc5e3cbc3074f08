// The level puts its joystick on the side the options stored.
#include "platform/data/SettingsStore.h"
#include "platform/ui/UILayout.h"
#include "state/SettingsKeys.h"
#include "support/LevelFixture.h"

using namespace flail;
using namespace flail::test;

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
