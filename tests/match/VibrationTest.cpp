// Vibration in a fight: with the option on, a hit on the player's fighter
// vibrates the device and rumbles the first player's pad, briefly; the end
// of the level vibrates the device always and the pad only with the option on.
#include "support/LevelFixture.h"

#include "fighter/BodyPart.h"
#include "match/LevelScreens.h"
#include "platform/data/SettingsStore.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "state/AudioOptions.h"
#include "state/SettingsKeys.h"

using namespace flail;
using namespace flail::test;

namespace {

class VibrationTest : public LevelTest {};

TEST_F(VibrationTest, ThePlayersPadRumblesWithVibrationOnAndNotOff) {
    struct Case {
        bool option;
        int rumblesAfterHit, rumblesAfterLoss;
        int shakesAfterHit, shakesAfterLoss;
    };
    const Case cases[] = {{true, 1, 2, 1, 2}, {false, 0, 0, 0, 1}};
    long long pad = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option ? "vibration on" : "vibration off");
        PlayerPrefs::SetInt(Keys::NEVERSHOWAGAIN, 1);
        PlayerPrefs::SetInt(Keys::VIBRATION, c.option ? 1 : 0);
        AudioOptions::applyToGame();
        long long first = ++pad, second = ++pad;
        Input::gamepadAdded(first);
        Input::gamepadAdded(second);
        int shakes = 0;
        Device::onVibrate = [&](float) { ++shakes; };
        load("Classic_1");
        startFight();

        BodyPart* part = FindObject("Player")->GetComponentInChildren<BodyPart>();
        ASSERT_NE(part, nullptr);
        ASSERT_TRUE(part->isPlayer);
        part->changeHealth(1);
        EXPECT_EQ(Input::gamepadRumbles(first), c.rumblesAfterHit);
        EXPECT_EQ(shakes, c.shakesAfterHit);

        killPlayer();
        realSeconds(7);
        ASSERT_EQ(screens().loseScreenOpenings(), 1);
        EXPECT_EQ(Input::gamepadRumbles(first), c.rumblesAfterLoss);
        EXPECT_EQ(shakes, c.shakesAfterLoss);
        EXPECT_EQ(Input::gamepadRumbles(second), 0) << "the second player was not concerned";
        Input::gamepadRemoved(first);
        Input::gamepadRemoved(second);
    }
}

}  // namespace
