// --input: scripts of timed pointer and key actions played through the input
// layer: a button clicked and a joystick dragged by their paths, a key held,
// a missing object stopping the run, and files that are refused with a clear
// message.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/EngineFixture.h"
#include "support/TempDir.h"
#include "platform/app/Application.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/ui/Joystick.h"

using namespace flail;
using namespace flail::test;

namespace {

// A canvas of one unit per screen unit with two buttons that ping their own
// Recorder; "Stay" lies over the lower-left corner of "Go".
const std::string kButtons = R"({"objects": [
    {"name": "Pressed", "components": [{"type": "Recorder"}]},
    {"name": "Missed", "components": [{"type": "Recorder"}]},
    {"name": "C", "components": [{"type": "Canvas"}, {"type": "CanvasScaler", "uiScaleMode": "ConstantPixelSize"}],
     "children": [
       {"name": "Go", "components": [{"type": "RectTransform", "anchoredPosition": [-300, 0], "sizeDelta": [200, 100]},
         {"type": "Image"}, {"type": "Button", "onClick": [{"target": "/Pressed", "operation": "ping"}]}]},
       {"name": "Stay", "components": [{"type": "RectTransform", "anchoredPosition": [-450, -75], "sizeDelta": [200, 100]},
         {"type": "Image"}, {"type": "Button", "onClick": [{"target": "/Missed", "operation": "ping"}]}]}]}]})";

// A script that fails to parse is reported with the parser's message and replaced by an empty one,
// so the test goes on with nothing to play and does not dereference an empty result.
InputScript scriptOf(const std::string& text) {
    std::string error;
    auto script = InputScript::parse("test.json", text, error);
    EXPECT_TRUE(script) << error;
    return script ? *script : InputScript{};
}

}  // namespace

class InputScriptTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Input::reset();
    }
    void TearDown() override {
        EngineTest::TearDown();
        Input::reset();
    }
    // The engine as `flail --headless --input` sets it up.
    void play(const std::string& script) {
        CommandLine options;
        options.headless = true;
        options.input = std::make_shared<const InputScript>(scriptOf(script));
        installEngineSubsystems(*engine, options);
    }
    // Runs frames until the real clock reaches `seconds`.
    void until(double seconds) {
        while (Time::unscaledTime() < seconds - 1e-9 && !engine->quitRequested()) engine->tick();
    }
};

TEST_F(InputScriptTest, APressAndReleaseOnAButtonsPathClicksIt) {
    // Both buttons are 200 by 100 and Stay's centre lies 150 left of and 75 below Go's, so they
    // share only a strip 50 wide and 25 high at Go's corner. A press aimed at Go's centre misses
    // Stay; one aimed at the corner would ping Missed.
    build(kButtons);
    play(R"([{"time": 0.2, "action": "down", "object": "/C/Go"},
             {"time": 0.3, "action": "up", "object": "/C/Go"},
             {"time": 0.5, "action": "down", "at": [640, 600]},
             {"time": 0.6, "action": "up", "at": [640, 600]}])");
    auto pings = [](const std::string& label) {
        auto e = eventsOf(label);
        return std::count(e.begin(), e.end(), "ping");
    };
    // Falls between the press at 0.2 and the release at 0.3. The loop in until also ends early
    // once the engine is asked to quit, which is why the test checks for that at the end.
    until(0.25);
    EXPECT_EQ(pings("Pressed"), 0) << "no click before the release";
    until(1);
    EXPECT_EQ(pings("Pressed"), 1);
    EXPECT_EQ(pings("Missed"), 0);  // the press on empty screen clicked nothing
    EXPECT_FALSE(engine->quitRequested());
}

TEST_F(InputScriptTest, ADragOnAJoysticksPathSteersItsAxes) {
    build(R"({"objects": [{"name": "C", "components": [{"type": "Canvas"},
        {"type": "CanvasScaler", "uiScaleMode": "ConstantPixelSize"}], "children": [
      {"name": "Stick", "components": [{"type": "RectTransform", "anchoredPosition": [-400, -200],
         "sizeDelta": [200, 200]}, {"type": "Image", "color": [1, 1, 1, 0]}, {"type": "Joystick"}]}]}]})");
    auto* stick = scene().Find("/C/Stick")->GetComponent<Joystick>();
    play(R"([{"time": 0.5, "action": "down", "object": "/C/Stick"},
             {"time": 0.6, "action": "move", "object": "/C/Stick", "offset": [40, 0]},
             {"time": 0.7, "action": "move", "object": "/C/Stick", "offset": [150, 0]},
             {"time": 1.0, "action": "up", "object": "/C/Stick", "offset": [150, 0]}])");
    until(0.45);
    EXPECT_FALSE(stick->isHeld());
    until(0.65);
    EXPECT_TRUE(stick->isHeld());
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.4f, 0.01f);  // 40 of the zone's radius of 100
    until(0.8);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1);  // cut to length 1
    EXPECT_NEAR(Input::GetAxis("Vertical"), 0, 0.01f);
    until(1.1);
    EXPECT_FALSE(stick->isHeld());
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
}

TEST_F(InputScriptTest, AKeyIsHeldForItsTimeThenLetGo) {
    play(R"([{"time": 0.1, "action": "key", "key": "d", "hold": 0.5}])");
    // Stops short of the press on purpose. The loop below then goes one frame at a time and ends
    // on the very frame the key goes down, the only one in which GetKeyDown is true.
    until(0.08);
    EXPECT_FALSE(Input::GetKey("D"));
    for (int i = 0; i < 5 && !Input::GetKey("D"); ++i) engine->tick();
    EXPECT_NEAR(Time::unscaledTime(), 0.1, 0.01);
    EXPECT_TRUE(Input::GetKeyDown("D"));  // the frame it went down
    EXPECT_GT(Input::GetAxis("Horizontal"), 0.9f);
    // The key goes down at 0.1 and is held for 0.5, so it comes up at about 0.6: 0.5 is still
    // inside the hold and 0.7 is past it.
    until(0.5);
    EXPECT_TRUE(Input::GetKey("D"));
    EXPECT_FALSE(Input::GetKeyDown("D"));
    until(0.7);
    EXPECT_FALSE(Input::GetKey("D"));
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
}

// Held keys are let go by their own times, whatever order they were pressed in.
TEST_F(InputScriptTest, KeysPressedTogetherAreEachLetGoAtTheirOwnTime) {
    play(R"([{"time": 0.1, "action": "key", "key": "A", "hold": 0.5},
             {"time": 0.1, "action": "key", "key": "S", "hold": 0.2},
             {"time": 0.1, "action": "key", "key": "D"},
             {"time": 0.2, "action": "key", "key": "W", "hold": 0.05},
             {"time": 0.2, "action": "key", "key": "D", "hold": 0.3}])");
    auto held = [] {
        std::string keys;
        for (const char* key : {"A", "S", "D", "W"})
            if (Input::GetKey(key)) keys += key;
        return keys;
    };
    until(0.09);
    for (int i = 0; i < 5 && held().empty(); ++i) engine->tick();
    EXPECT_EQ(held(), "ASD");
    engine->tick();
    EXPECT_EQ(held(), "AS") << "D is held for one frame";
    until(0.22);
    EXPECT_EQ(held(), "ASDW");
    until(0.32);
    EXPECT_EQ(held(), "AD");
    until(0.55);
    EXPECT_EQ(held(), "A");
    until(0.65);
    EXPECT_EQ(held(), "");
}

TEST_F(InputScriptTest, AnActionOnAMissingObjectStopsTheRunNamingIt) {
    build(kButtons);
    // The second and third actions would click Go if they were played, so the ping count at the
    // end shows that the run really stopped at the first.
    play(R"([{"time": 0.1, "action": "down", "object": "/C/Nope"},
             {"time": 0.2, "action": "down", "object": "/C/Go"},
             {"time": 0.3, "action": "up", "object": "/C/Go"}])");
    // Capturing starts before the frames run, since the message is written while the failing
    // action is played.
    testing::internal::CaptureStderr();
    until(1);
    std::string said = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(engine->quitRequested());
    // The request carries the exit code, so the run ends with 1 and not as a normal quit.
    EXPECT_EQ(*engine->quitRequested(), 1);
    EXPECT_NE(said.find("\"/C/Nope\""), std::string::npos) << said;
    EXPECT_NE(said.find("action 1"), std::string::npos) << said;
    auto e = eventsOf("Pressed");
    EXPECT_EQ(std::count(e.begin(), e.end(), "ping"), 0);  // nothing after it was played
}

TEST_F(InputScriptTest, AnActionMayWaitForItsObjectAndMovesTheRestByAsMuch) {
    build(kButtons);
    // The pointer is taken while the object is active and kept, so the object can be switched on
    // again later without another lookup.
    GameObject* go = scene().Find("/C/Go");
    go->SetActive(false);
    // The first action is due at 0.1 but its object appears only at about 1.0, so the script runs
    // 0.9 s late from there on. The release moves from 0.2 to 1.1 and the last press from 0.3 to
    // 1.2; with its own wait of 0.5 that one gives up at 1.7.
    play(R"([{"time": 0.1, "action": "down", "object": "/C/Go", "wait": 2},
             {"time": 0.2, "action": "up", "object": "/C/Go"},
             {"time": 0.3, "action": "down", "object": "/C/Nope", "wait": 0.5}])");
    auto pings = [] {
        auto e = eventsOf("Pressed");
        return std::count(e.begin(), e.end(), "ping");
    };
    until(1.0);
    EXPECT_FALSE(engine->quitRequested()) << "still waiting for Go";
    go->SetActive(true);
    until(1.05);
    EXPECT_EQ(pings(), 0) << "the release comes 0.1 s after the late press";
    until(1.2);
    EXPECT_EQ(pings(), 1);
    testing::internal::CaptureStderr();
    until(1.65);
    EXPECT_FALSE(engine->quitRequested()) << "Nope may wait until 1.7 s";
    until(2.0);
    std::string said = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(engine->quitRequested());
    EXPECT_NE(said.find("\"/C/Nope\""), std::string::npos) << said;
}

// Pairs a script with a piece of the message it must produce. Actions are numbered from 1, as the
// row with a bad second time shows. Time 0 is accepted: the rows using it are refused for a later
// field.
TEST(InputScriptFile, BadScriptsAreRefusedNamingWhatIsWrong) {
    const std::pair<const char*, const char*> cases[] = {
        {"[{\"time\": 1, ", "not valid JSON"},
        {R"({"steps": []})", "only \"actions\""},
        {R"("down")", "a list of actions"},
        {R"([5])", "action 1: must be an object"},
        {R"([{"action": "down", "at": [1, 2]}])", "action 1: \"time\""},
        {R"([{"time": 0, "action": "down", "at": [1, 2]}, {"time": -1, "action": "up", "at": [1, 2]}])",
         "action 2: \"time\""},
        {R"([{"time": 0, "action": "tap", "at": [1, 2]}])", "\"action\" must be one of"},
        {R"([{"time": 0, "action": "down"}])", "either \"at\" or \"object\""},
        {R"([{"time": 0, "action": "down", "at": [1, 2], "object": "/C"}])", "either \"at\" or \"object\""},
        {R"([{"time": 0, "action": "move", "at": [1]}])", "\"at\" must be [x, y]"},
        {R"([{"time": 0, "action": "move", "object": ""}])", "\"object\" must be"},
        {R"([{"time": 0, "action": "up", "object": "/C", "offset": "left"}])", "\"offset\""},
        {R"([{"time": 0, "action": "up", "at": [1, 2], "finger": -2}])", "\"finger\""},
        {R"([{"time": 0, "action": "key", "key": "NoSuchKey"}])", "unknown key \"NoSuchKey\""},
        {R"([{"time": 0, "action": "key", "key": "A", "hold": -1}])", "\"hold\""},
        {R"([{"time": 0, "action": "key", "key": "A", "at": [1, 2]}])", "a key action has no \"at\""},
        {R"([{"time": 0, "action": "down", "at": [1, 2], "key": "A"}])", "a pointer action has no \"key\""},
        {R"([{"time": 0, "action": "down", "at": [1, 2], "tiem": 3}])", "unknown field \"tiem\""},
        {R"([{"time": 0, "action": "down", "at": [1, 2], "wait": 3}])", "only an action on an \"object\""},
        {R"([{"time": 0, "action": "down", "object": "/C", "wait": -3}])", "\"wait\" must be"},
    };
    for (auto& [text, fragment] : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::parse("s.json", text, error)) << text;
        // The name passed to the parser has to appear in the message too, so a user can tell which
        // file to correct.
        EXPECT_NE(error.find("s.json"), std::string::npos) << error;
        EXPECT_NE(error.find(fragment), std::string::npos) << text << " -> " << error;
    }
}

// A script is read whole into memory and played each frame: its size is capped.
TEST(InputScriptFile, TooBigOrTooLongScriptsAreRefused) {
    auto keys = [](size_t count) {
        std::string text = "[";
        for (size_t i = 0; i < count; ++i) text += std::string(i ? "," : "") + R"({"time":0,"action":"key","key":"A"})";
        return text + "]";
    };
    std::string error;
    EXPECT_TRUE(InputScript::parse("s.json", keys(InputScript::kMaxActions), error)) << error;
    EXPECT_FALSE(InputScript::parse("s.json", keys(InputScript::kMaxActions + 1), error));
    EXPECT_EQ(error, "input script s.json: more than 50000 actions");

    auto dir = uniqueTempDir("flail-input");
    std::filesystem::create_directories(dir);
    const std::string big = (dir / "big.json").string();
    std::ofstream(big) << "[" << std::string(InputScript::kMaxBytes, ' ') << "]";
    EXPECT_FALSE(InputScript::load(big, error));
    EXPECT_EQ(error, "the input script " + big + " is larger than 4 MB");
    std::filesystem::remove_all(dir);
}

TEST(InputScriptFile, TheGameRefusesABadScriptAsABadOption) {
    TempFolder dir("flail-input");
    std::string bad = (dir / "bad.json").string();
    std::ofstream(bad) << R"([{"time": 0, "action": "down", "at": [1, 2]}, {"time": "soon"}])";
    std::string good = (dir / "good.json").string();
    std::ofstream(good) << R"({"actions": [{"time": 2, "action": "up", "at": [1, 2]},
                                           {"time": 1, "action": "down", "at": [1, 2]}]})";
    std::string missing = (dir / "none.json").string();
    for (const std::string& path : {bad, missing, dir.string()}) {
        std::string arg0 = "flail", arg1 = "--input", arg2 = path;
        char* argv[] = {arg0.data(), arg1.data(), arg2.data()};
        testing::internal::CaptureStderr();
        Game game;
        EXPECT_EQ(Application::main(3, argv, game), 2) << path;
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(path), std::string::npos) << said;
    }
    std::string error;
    auto options = CommandLine::parse({"--input", good}, error);
    ASSERT_TRUE(options && options->input) << error;
    ASSERT_EQ(options->input->actions.size(), 2u);
    EXPECT_EQ(options->input->actions[0].kind, InputAction::Kind::Down);  // put in time order
    EXPECT_EQ(options->input->actions[1].time, 2);
}
