// The on-screen joystick: named axes, touch events and the touches it tells, two fingers.
#include "platform/ui/Joystick.h"
#include "support/UIFixture.h"

using namespace flail;
using namespace flail::test;

namespace {
// A 200 x 200 touch zone with its lower-left corner at (x, 100) and a base of
// radius 50 in its middle.
std::string joystick(const std::string& name, float x, const std::string& axes, bool dynamic = false) {
    // The base gives no anchors and so sits in the zone's middle, at (x + 100, 200). The zone's
    // image is fully transparent yet catches touches. `axes` is spliced in as it stands: key and
    // value pairs without a closing comma. The scene needs a root object Events with a Recorder,
    // the target of the touch-down call.
    return R"({"name": ")" + name + R"(", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
         "anchoredPosition": [)" + std::to_string(x) + R"(, 100], "sizeDelta": [200, 200]},
        {"type": "Image", "color": [1, 1, 1, 0]},
        {"type": "Joystick", "base": "Base", "knob": "Base/Knob", )" + axes +
           (dynamic ? R"(, "dynamic": true)" : "") + R"(,
         "onTouchDown": [{"target": "/Events", "operation": "ping"}]}],
      "children": [{"name": "Base", "components": [{"type": "RectTransform", "sizeDelta": [100, 100]},
          {"type": "Image", "sprite": "ring"}],
        "children": [{"name": "Knob", "components": [{"type": "RectTransform", "sizeDelta": [40, 40]},
            {"type": "Image", "sprite": "circle"}]}]}]})";
}

// The left zone spans x 100..300 with its centre at (200, 200), the right one 980..1180 with its
// centre at (1080, 200). With ConstantPixelSize a canvas unit is a screen unit, so touches use the
// same numbers.
const std::string kTwoSticks = R"({"objects": [{"name": "Events", "components": [{"type": "Recorder"}]},
    {"name": "C", "components": [{"type": "Canvas"}, {"type": "CanvasScaler", "uiScaleMode": "ConstantPixelSize"}],
     "children": [)" + joystick("Left", 100, R"("horizontalAxis": "Horizontal", "verticalAxis": "Vertical")") + "," +
                               joystick("Right", 980, R"("horizontalAxis": "Horizontal2", "verticalAxis": "Vertical2")") +
                               "]}]}";

// Every touch the joysticks tell (Joystick::onAnyTouch), in order.
std::vector<bool>& told() {
    // Lives as long as the process and is shared by the tests of this fixture, so SetUp empties
    // it.
    static std::vector<bool> touches;
    return touches;
}

class UIJoystickTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        told().clear();
        // One static hook for all joysticks. It outlives the scene, so TearDown takes it off
        // again, before the base class tears down, and nothing that happens there is recorded.
        Joystick::onAnyTouch = [](bool down) { told().push_back(down); };
    }
    void TearDown() override {
        Joystick::onAnyTouch = nullptr;
        UITest::TearDown();
    }
};
}  // namespace


TEST_F(UIJoystickTest, TwoJoysticksFollowTwoFingersAndTellEachTouch) {
    build(kTwoSticks);
    auto* left = scene().Find("C/Left")->GetComponent<Joystick>();
    auto* right = scene().Find("C/Right")->GetComponent<Joystick>();
    int ups = 0;
    left->onTouchUp.AddListener([&] { ++ups; });
    right->onTouchUp.AddListener([&] { ++ups; });
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0);

    // A touch right on the centre is a hold although the axes read 0.
    down(1, {200, 200});  // the left base's centre
    EXPECT_TRUE(left->isHeld());
    EXPECT_EQ(told(), std::vector<bool>{true});
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0);
    moveTo(1, {250, 200});  // one base radius to the right
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0);
    EXPECT_EQ(scene().Find("C/Left/Base/Knob")->GetComponent<RectTransform>()->anchoredPosition, (Vector2{50, 0}));

    down(2, {1080, 200});  // second finger on the right joystick
    // 25 units up, with a radius of 50, is 0.5.
    moveTo(2, {1080, 225});
    EXPECT_TRUE(right->isHeld());
    EXPECT_EQ(told(), (std::vector<bool>{true, true}));
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical2"), 0.5f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal2"), 0);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1);  // each joystick follows its own finger

    // The offset (100, 100) is (2, 2) in radii, with length 2.83. Cut to length 1 it keeps its
    // direction, 0.7071 on both axes; limiting each axis by itself would give 1 and 1.
    moveTo(1, {300, 300});  // far out: the offset is cut to length 1
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.70710678f, 1e-5);
    EXPECT_NEAR(Input::GetAxis("Vertical"), 0.70710678f, 1e-5);

    up(1, {300, 300});
    EXPECT_EQ(told(), (std::vector<bool>{true, true, false}));
    EXPECT_FALSE(left->isHeld());
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0);
    EXPECT_TRUE(right->isHeld());
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical2"), 0.5f);
    EXPECT_EQ(scene().Find("C/Left/Base/Knob")->GetComponent<RectTransform>()->anchoredPosition, Vector2{});

    // The left stick is taken again while the second finger still holds the right one; letting go
    // of finger 2 must then free the right stick and leave the left one held.
    down(1, {200, 200});
    up(2, {1080, 225});
    EXPECT_EQ(told(), (std::vector<bool>{true, true, false, true, false}));
    EXPECT_FALSE(right->isHeld());
    EXPECT_TRUE(left->isHeld());
    EXPECT_EQ(Input::GetAxis("Vertical2"), 0);
    up(1, {200, 200});
    // Three touch-downs, left, right and left again, and as many releases; moves add to neither
    // count.
    EXPECT_EQ(scene().Find("Events")->GetComponent<Recorder>()->pings, 3);  // configured touch-down calls
    EXPECT_EQ(ups, 3);
}

TEST_F(UIJoystickTest, ASecondFingerDoesNotTakeAHeldJoystick) {
    build(kTwoSticks);
    auto* left = scene().Find("C/Left")->GetComponent<Joystick>();
    down(1, {200, 200});
    moveTo(1, {200, 150});
    // The point lies inside the left zone (100..300), but the joystick keeps finger 1. Had it
    // followed finger 2 to (260, 260), both axes would read 0.7071.
    down(2, {250, 200});  // also on the left zone
    moveTo(2, {260, 260});
    EXPECT_EQ(left->pointerId(), 1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), -1);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
    up(2, {260, 260});
    EXPECT_TRUE(left->isHeld());
    EXPECT_EQ(told(), std::vector<bool>{true}) << "the second finger's touches are not the joystick's";
    up(1, {200, 150});
    EXPECT_EQ(told(), (std::vector<bool>{true, false}));
}

TEST_F(UIJoystickTest, HiddenJoystickStopsFeedingItsAxes) {
    build(kTwoSticks);
    down(1, {200, 200});
    moveTo(1, {150, 200});
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -1);
    GameObject* left = scene().Find("C/Left");
    // Hidden while finger 1 holds it at full left: the axis must be cleared or it would stay at
    // -1. Showing it again does not resume the hold, though the finger is still down.
    left->SetActive(false);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
    left->SetActive(true);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0);  // re-registered, released
    up(1, {150, 200});
    EXPECT_EQ(told(), std::vector<bool>{true}) << "a hidden joystick tells no release, as it gets none";
}

TEST_F(UIJoystickTest, DynamicJoystickBaseJumpsToTheFinger) {
    build(R"({"objects": [{"name": "Events", "components": [{"type": "Recorder"}]},
        {"name": "C", "components": [{"type": "Canvas"}, {"type": "CanvasScaler", "uiScaleMode": "ConstantPixelSize"}],
         "children": [)" + joystick("Left", 100, R"("horizontalAxis": "Horizontal")", true) + "]}]}");
    auto* base = scene().Find("C/Left/Base")->GetComponent<RectTransform>();
    down(1, {170, 240});
    EXPECT_EQ(base->screenRect().center(), (Vector2{170, 240}));
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0);  // the finger is on the base's centre
    moveTo(1, {195, 240});
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.5f);
    up(1, {195, 240});
    EXPECT_EQ(base->screenRect().center(), (Vector2{200, 200}));  // back home
    // Centred on (105, 105) the base would reach down to 55, but the zone begins at 100, so its
    // centre is held at 100 + 50 = 150 both ways.
    down(1, {105, 105});  // near the zone's corner: the base stays inside the zone
    EXPECT_EQ(base->screenRect().center(), (Vector2{150, 150}));
    up(1, {105, 105});
}

// A thumb resting near the centre does not steer; past the dead zone the
// value grows from 0, and the rim still reads 1.
TEST_F(UIJoystickTest, TheDeadZoneKeepsARestingThumbFromSteering) {
    build(R"({"objects": [{"name": "Events", "components": [{"type": "Recorder"}]},
        {"name": "C", "components": [{"type": "Canvas"}, {"type": "CanvasScaler", "uiScaleMode": "ConstantPixelSize"}],
         "children": [)" + joystick("Stick", 100, R"("horizontalAxis": "Horizontal", "verticalAxis": "Vertical", "deadZone": 0.2)") +
          "]}]}");
    down(1, {200, 200});  // the base's centre; its radius is 50
    struct Case { float dx, expected; };
    // Past the dead zone the stretch from 0.2 to 1 is spread over 0 to 1: 30 / 50 = 0.6 gives (0.6
    // - 0.2) / 0.8 = 0.5. An offset of 10 is exactly 0.2, the edge, and gives 0; 90 / 50 = 1.8 is
    // cut to 1.
    for (Case c : {Case{5, 0}, Case{-10, 0}, Case{30, 0.5f}, Case{-30, -0.5f}, Case{50, 1}, Case{90, 1}}) {
        moveTo(1, {200 + c.dx, 200});
        EXPECT_NEAR(Input::GetAxis("Horizontal"), c.expected, 1e-5) << "offset " << c.dx;
    }
    EXPECT_TRUE(scene().Find("C/Stick")->GetComponent<Joystick>()->isHeld()) << "the stick is held all the same";
}

// Sized before its object was ever active (a level sizes its sticks at its
// start, hidden ones too), a stick keeps the scene's size times the scale.
TEST_F(UIJoystickTest, AStickSizedBeforeItFirstShowsKeepsItsSize) {
    std::string hidden = joystick("Stick", 100, R"("horizontalAxis": "Horizontal", "verticalAxis": "Vertical")");
    // The first comma follows the stick's own name, so the flag lands on the stick's object and
    // not on one of its parts.
    hidden.insert(hidden.find(',') + 1, R"( "active": false,)");
    build(R"({"objects": [{"name": "Events", "components": [{"type": "Recorder"}]},
        {"name": "C", "components": [{"type": "Canvas"}, {"type": "CanvasScaler", "uiScaleMode": "ConstantPixelSize"}],
         "children": [)" + hidden + "]}]}");
    // Reached through the transform, since scene().Find passes over inactive objects.
    Transform& stick = *scene().Find("C")->transform().Find("Stick");
    ASSERT_FALSE(stick.gameObject().activeSelf());
    auto* base = stick.Find("Base")->gameObject().GetComponent<RectTransform>();
    auto* knob = stick.Find("Base/Knob")->gameObject().GetComponent<RectTransform>();
    for (float scale : {1.25f, 0.8f}) {
        // The second scale applies to the scene's size, not to what the first one left: 100 x 0.8
        // = 80, where compounding would give 125 x 0.8 = 100.
        stick.gameObject().GetComponent<Joystick>()->setSize(scale);
        EXPECT_EQ(base->sizeDelta, (Vector2{100, 100}) * scale);
        EXPECT_EQ(knob->sizeDelta, (Vector2{40, 40}) * scale);
    }
    stick.gameObject().SetActive(true);
    frames(1);
    EXPECT_EQ(base->sizeDelta, (Vector2{80, 80})) << "showing it keeps the size it was given";
}
