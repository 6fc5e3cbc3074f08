// The first level steered as a player's finger steers it: an --input script
// closes the tutorial, starts the fight and drags the level's joystick, and
// the player's driver takes the stick up.
#include <gtest/gtest.h>

#include "app/Game.h"
#include "fighter/Movement.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "state/JoystickHold.h"
#include "support/EngineFixture.h"

namespace flail::test {
namespace {

class JoystickInLevelTest : public EngineTest {
protected:
    // The engine as `flail --headless --input` sets it up.
    void play(const std::string& script) {
        std::string error;
        auto parsed = InputScript::parse("test.json", script, error);
        ASSERT_TRUE(parsed) << error;
        CommandLine options;
        options.headless = true;
        options.input = std::make_shared<const InputScript>(*parsed);
        Application::installSubsystems(*engine, options, game);
    }
    // Runs frames until the real clock reaches `seconds`.
    void until(double seconds) {
        while (Time::unscaledTime() < seconds - 1e-9 && !engine->quitRequested()) engine->tick();
    }

    FlailGame game;
};

TEST_F(JoystickInLevelTest, ADragOnTheLevelsJoystickSteersThePlayer) {
    Assets::setRoot(FLAIL_ASSETS_DIR);
    Template::clearCache();
    ASSERT_TRUE(engine->loadScene("Classic_1"));
    // A first play opens on the tutorial, then the briefing: close the one,
    // press the other's play control, wait through the countdown, then steer.
    const char* done = "/canvasTutorial/Card/Done";
    const char* play_ = "/LevelScreens/ScreensCanvas/MissionPanel/Card/PlayButton";
    const char* stick = "/Canvas/GUIPlay/JoystickZone";
    play(std::string(R"([{"time": 1.0, "action": "down", "object": ")") + done + R"("},
             {"time": 1.1, "action": "up", "object": ")" + done + R"("},
             {"time": 2.0, "action": "down", "object": ")" + play_ + R"("},
             {"time": 2.1, "action": "up", "object": ")" + play_ + R"("},
             {"time": 8.5, "action": "down", "object": ")" + stick + R"("},
             {"time": 8.6, "action": "move", "object": ")" + stick + R"(", "offset": [40, 0]},
             {"time": 8.7, "action": "move", "object": ")" + stick + R"(", "offset": [150, 0]},
             {"time": 10.0, "action": "up", "object": ")" + stick + R"(", "offset": [150, 0]}])");
    until(8.4);
    EXPECT_FALSE(JoystickHold::held);
    until(9.0);
    EXPECT_TRUE(JoystickHold::held);
    EXPECT_GT(Input::GetAxis("Horizontal"), 0.9f);
    EXPECT_NEAR(Input::GetAxis("Vertical"), 0, 0.05f);
    auto* movement = scene().FindWithTag("Player")->GetComponent<Movement>();
    EXPECT_GT(movement->h, 0.9f);  // the fighter's driver took it up
    until(10.1);
    EXPECT_FALSE(JoystickHold::held);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
}

}  // namespace
}  // namespace flail::test
