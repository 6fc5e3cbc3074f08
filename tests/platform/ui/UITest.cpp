// Interface layout, images, buttons and click routing, sliders, scroll views, notices.
#include "platform/device/Toast.h"
#include "platform/render/Screen.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UIWidgets.h"
#include "support/UIFixture.h"

using namespace flail;
using namespace flail::test;

namespace {
// A canvas of one unit per screen unit (1280 x 720) with the given children.
std::string canvas(const std::string& name, int order, const std::string& children) {
    // `children` is spliced between the brackets as it stands: objects separated by commas, or
    // nothing. The constant pixel size keeps the canvas at factor 1, which lets the tests work out
    // screen positions by hand.
    return R"({"name": ")" + name + R"(", "components": [
        {"type": "Canvas", "sortingOrder": )" + std::to_string(order) + R"(},
        {"type": "CanvasScaler", "uiScaleMode": "ConstantPixelSize"}], "children": [)" + children + "]}";
}
// Gives no anchors or pivot, so the rectangle is placed by its centre, measured from the parent's
// centre. On the 1280 x 720 canvas (100, 50, 400, 200) starts at 640 + 100 - 200 = 540 and 360 +
// 50 - 100 = 310.
std::string rect(float x, float y, float w, float h) {
    return R"({"type": "RectTransform", "anchoredPosition": [)" + std::to_string(x) + ", " + std::to_string(y) +
           R"(], "sizeDelta": [)" + std::to_string(w) + ", " + std::to_string(h) + "]}";
}
// A button at (x, y) from the screen centre that pings the Recorder labelled `receiver`.
std::string button(const std::string& name, float x, float y, const std::string& receiver) {
    // The button reaches 100 to either side of (x, y) and 50 up and down. The target is a path
    // from the root, so the scene must hold a root object named `receiver`, or the build fails.
    return R"({"name": ")" + name + R"(", "components": [)" + rect(x, y, 200, 100) +
           R"(, {"type": "Image"}, {"type": "Button", "onClick": [{"target": "/)" + receiver +
           R"(", "operation": "ping"}]}]})";
}
// The Recorder counts the "ping" operations it gets in `pings`, which is what the click tests
// read.
std::string receiver(const std::string& name) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "Recorder"}]})";
}
// Turns an offset from the middle of the 1280 x 720 screen into a screen position, matching the
// offsets given to rect() and button().
Vector2 centre(float dx, float dy) { return {640 + dx, 360 + dy}; }
}  // namespace

// --- layout ------------------------------------------------------------------------------

struct LayoutCase {
    // The cases below are filled in this order. `position` and `size` go to anchoredPosition and
    // sizeDelta; `expected` is in screen units, from the lower-left corner with y pointing up.
    Vector2 anchorMin, anchorMax, pivot, position, size;
    Rect expected;
};

TEST_F(UITest, RectTransformsPlaceThemselvesInTheParentRectangle) {
    GameObject* root = build("{\"objects\": [" + canvas("C", 0, R"({"name": "Panel", "components": [)" +
                                                                    rect(100, 50, 400, 200) + "]}") + "]}");
    Transform* panel = root->transform().Find("Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->gameObject().GetComponent<RectTransform>()->screenRect(), (Rect{540, 310, 400, 200}));
    // The parent is the panel, x 540..940 and y 310..510. For the right edge the anchor is (940,
    // 410), the pivot lands at 935 and the left side at 935 - 60 = 875. For the middle half the
    // anchors span 640..840, so the width is 200 + 0, and the height is 200 - 40 = 160.
    const LayoutCase cases[] = {
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {540, 310, 400, 200}},           // stretched
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {550, 320, 380, 180}},       // with a margin
        {{0, 1}, {0, 1}, {0, 1}, {10, -10}, {50, 30}, {550, 470, 50, 30}},              // top-left corner
        {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-5, 0}, {60, 40}, {875, 390, 60, 40}},      // right edge
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {10, 10}, {740, 410, 10, 10}},    // pivot at its corner
        {{0.25f, 0}, {0.75f, 1}, {0.5f, 0.5f}, {0, 0}, {0, -40}, {640, 330, 200, 160}},  // middle half
    };
    GameObject* child = scene().CreateObject("Child", panel);
    auto* rt = child->AddComponent<RectTransform>();
    // One child goes through all the cases. The fields are written directly and no frame runs, so
    // screenRect() has to take in the new values when it is asked.
    for (const auto& c : cases) {
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->anchoredPosition = c.position;
        rt->sizeDelta = c.size;
        Rect r = rt->screenRect();
        EXPECT_NEAR(r.x, c.expected.x, 1e-3) << "anchors " << c.anchorMin.x << "," << c.anchorMin.y;
        EXPECT_NEAR(r.y, c.expected.y, 1e-3) << "anchors " << c.anchorMin.x << "," << c.anchorMin.y;
        EXPECT_NEAR(r.width, c.expected.width, 1e-3);
        EXPECT_NEAR(r.height, c.expected.height, 1e-3);
    }
    // The transform's local position shifts and its scale grows it around the pivot, children too.
    rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
    // The anchor is the panel's centre, (740, 410). The local position moves the pivot to (770,
    // 410) and the scale makes 50 x 50 into 100 x 100 around it, so the corner is at (720, 360).
    rt->anchoredPosition = {};
    rt->sizeDelta = {50, 50};
    child->transform().setLocalPosition({30, 0, 0});
    child->transform().setLocalScale({2, 2, 1});
    EXPECT_EQ(rt->screenRect(), (Rect{720, 360, 100, 100}));
    GameObject* grandchild = scene().CreateObject("Grandchild", &child->transform());
    auto* inner = grandchild->AddComponent<RectTransform>();
    inner->anchorMin = {0, 0};
    inner->anchorMax = {1, 1};
    // Worked out in the parent's own units first: 50 - 10 = 40, with a margin of 5 on each side.
    // The parent's scale of 2 then makes that 80 with a margin of 10, hence (730, 370).
    inner->sizeDelta = {-10, -10};
    EXPECT_EQ(inner->screenRect(), (Rect{730, 370, 80, 80}));
    // The way back: a wanted screen position has to be turned into the rectangle's own units
    // through the parent's scale and place, or reading it again would not give 100.
    inner->setScreenPosition({100, 100});
    EXPECT_NEAR(inner->screenPosition().x, 100, 1e-3);
    EXPECT_NEAR(inner->screenPosition().y, 100, 1e-3);
}

// A rectangle keeps what it found of its canvas and parent until the
// hierarchy changes: moved under another panel, given a rect transform of its
// own parent, it follows at once.
TEST_F(UITest, RectTransformFollowsANewParentRectangle) {
    GameObject* root = build("{\"objects\": [" + canvas("C", 0, R"({"name": "Left", "components": [)" +
        rect(-300, 0, 200, 200) + R"(]}, {"name": "Right", "components": [)" + rect(300, 0, 200, 200) + "]}") + "]}");
    Transform* left = root->transform().Find("Left");
    Transform* right = root->transform().Find("Right");
    // The holder has no rect transform, so the item stretches over the next one up, Left, which
    // spans x 240..440 and y 260..460. With 50 taken off each side that leaves 290..390 and
    // 310..410.
    GameObject* holder = scene().CreateObject("Holder", left);
    GameObject* item = scene().CreateObject("Item", &holder->transform());
    auto* rt = item->AddComponent<RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {-100, -100};  // stretched over its parent rectangle, 50 in from each side
    EXPECT_EQ(rt->screenRect(), (Rect{290, 310, 100, 100}));
    holder->transform().SetParent(right, false);  // an ancestor moves: the item goes with it
    EXPECT_EQ(rt->screenRect(), (Rect{890, 310, 100, 100}));
    auto* between = holder->AddComponent<RectTransform>();  // a nearer parent rectangle appears
    // Centred on Right's centre, (940, 360), the holder spans 880..1000 by 300..420. Stretched
    // over it with 50 in from each side, the item keeps 20 x 20. If it still used Right as its
    // parent it would stay at 100 x 100.
    between->anchorMin = between->anchorMax = {0.5f, 0.5f};
    between->sizeDelta = {120, 120};
    EXPECT_EQ(rt->screenRect(), (Rect{930, 350, 20, 20}));
}

struct ScalerCase {
    // The screen size in pixels.
    int w, h;
    // `match` runs from 0, which goes by the width alone, to 1, which goes by the height alone.
    float match, factor;
};

TEST_F(UITest, CanvasScalerMatchesWidthOrHeight) {
    // The two ratios are w / 1280 and h / 720. At 1280 x 1440 they are 1 and 2, and a match of 0.5
    // gives their geometric mean, the root of 1 x 2 = 1.414, not the average 1.5. At 2400 x 1080
    // they are 1.875 and 1.5.
    const ScalerCase cases[] = {
        {1280, 720, 0, 1},      {2560, 1440, 0, 2},     {2560, 1440, 1, 2},
        {1280, 1440, 0, 1},     {1280, 1440, 1, 2},     {1280, 1440, 0.5f, 1.41421356f},
        {2400, 1080, 0, 1.875f}, {2400, 1080, 1, 1.5f},
    };
    // Belongs to no object: factorFor() works from the scaler's own fields and the size passed in,
    // not from the current screen.
    CanvasScaler scaler;
    for (const auto& c : cases) {
        scaler.matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler.factorFor({float(c.w), float(c.h)}), c.factor, 1e-4) << c.w << "x" << c.h << " match " << c.match;
    }
    GameObject* root = build(R"({"objects": [{"name": "C", "components": [{"type": "Canvas"},
        {"type": "CanvasScaler", "referenceResolution": [1280, 720], "matchWidthOrHeight": 1}],
        "children": [{"name": "Bar", "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1],
            "pivot": [0, 1], "anchoredPosition": [30, -30], "sizeDelta": [300, 20]}]}]}]})");
    // Matching the height gives 1080 / 720 = 1.5, so the offset of 30 becomes 45 and the bar 450 x
    // 30. The size is changed after the build, so the canvas must take it in later.
    Screen::setSize(2400, 1080);  // a wide phone: the bar keeps its share of the height
    EXPECT_EQ(root->transform().Find("Bar")->gameObject().GetComponent<RectTransform>()->screenRect(),
              (Rect{45, 1080 - 45 - 30, 450, 30}));
}

TEST_F(UITest, ACanvasFollowsItsScalerComingAndGoing) {
    GameObject* root = build(R"({"objects": [{"name": "C", "components": [{"type": "Canvas"},
        {"type": "CanvasScaler", "uiScaleMode": "ConstantPixelSize", "scaleFactor": 2}],
        "children": [{"name": "Bar", "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1],
            "pivot": [0, 1], "anchoredPosition": [30, -30], "sizeDelta": [300, 20]}]}]}]})");
    Screen::setSize(1280, 720);
    auto* bar = root->transform().Find("Bar")->gameObject().GetComponent<RectTransform>();
    EXPECT_EQ(bar->screenRect(), (Rect{60, 720 - 60 - 40, 600, 40}));
    // No frame runs before the next check: the scaler stops counting as soon as it is marked, and
    // a canvas without one has factor 1.
    Destroy(root->GetComponent<CanvasScaler>());
    EXPECT_EQ(bar->screenRect(), (Rect{30, 720 - 30 - 20, 300, 20})) << "the removed scaler still counts";
    // Added while no frame has passed since the first one was destroyed. The canvas must pick the
    // new scaler and also the fields set after it was added: 30 x 3 = 90 and 300 x 3 = 900.
    auto* bigger = root->AddComponent<CanvasScaler>();
    bigger->uiScaleMode = ScaleMode::ConstantPixelSize;
    bigger->scaleFactor = 3;
    EXPECT_EQ(bar->screenRect(), (Rect{90, 720 - 90 - 60, 900, 60})) << "the new scaler is not seen";
}

// --- images ---------------------------------------------------------------------------------

TEST_F(UITest, FillAmountStaysWithinZeroAndOneAndCutsTheImage) {
    // Both images are 400 x 40 and span x 440..840, Bar around y 360 and Back around y 460. The
    // pixels are read on either side of the cut, in the filled part and where the black background
    // must show.
    GameObject* root = build("{\"objects\": [" + canvas("C", 0, R"(
        {"name": "Bar", "components": [)" + rect(0, 0, 400, 40) + R"(, {"type": "Image", "color": [0, 1, 0], "fillAmount": 0.25}]},
        {"name": "Back", "components": [)" + rect(0, 100, 400, 40) + R"(, {"type": "Image", "color": [1, 0, 0], "fillAmount": 0.5, "fillOrigin": "Right"}]})") + "]}");
    auto* bar = root->transform().Find("Bar")->gameObject().GetComponent<Image>();
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.25f);
    draw();
    // The bar spans x 440..840: a quarter is 440..540.
    EXPECT_TRUE(pixel(450, 360).near({0, 255, 0, 255})) << pixel(450, 360);
    EXPECT_TRUE(pixel(530, 360).near({0, 255, 0, 255}));
    EXPECT_TRUE(pixel(560, 360).near({0, 0, 0, 255})) << pixel(560, 360);
    EXPECT_TRUE(pixel(600, 460).near({0, 0, 0, 255}));  // filled from the right: 640..840
    EXPECT_TRUE(pixel(700, 460).near({255, 0, 0, 255}));

    // The limit is applied on assignment: the field reads back 1 for 1.5 and 0 for 1 - 2.5 = -1.5,
    // so drawing gets a share between 0 and 1.
    bar->fillAmount = 1.5f;
    EXPECT_FLOAT_EQ(bar->fillAmount, 1);
    bar->fillAmount = 1 - 2.5f;
    EXPECT_FLOAT_EQ(bar->fillAmount, 0);
    draw();
    EXPECT_TRUE(pixel(450, 360).near({0, 0, 0, 255}));  // empty: nothing drawn
}

// --- buttons and routing ------------------------------------------------------------------------

TEST_F(UITest, ClickGoesToTheTopmostWidget) {
    // Under spans x 540..740 and Over 640..840, so they overlap between 640 and 740. TopButton and
    // Hidden share 140..340 on two canvases. The caption, 490..890, lies above both buttons in
    // Low, and the taps below work only if text lets them through.
    build("{\"objects\": [" + receiver("under") + "," + receiver("over") + "," + receiver("top") + "," +
          canvas("High", 5, button("TopButton", -400, 0, "top")) + "," +
          canvas("Low", 0, button("Under", 0, 0, "under") + "," + button("Over", 100, 0, "over") + "," +
                               button("Hidden", -400, 0, "under") + "," +
                               R"({"name": "Caption", "components": [)" + rect(50, 0, 400, 100) +
                               R"(, {"type": "Text", "text": "labels let presses through"}]})") +
          "]}");
    auto pings = [&](const char* label) { return scene().Find(label)->GetComponent<Recorder>()->pings; };
    tap(centre(50, 0));   // both buttons: the later sibling is on top
    EXPECT_EQ(pings("over"), 1);
    EXPECT_EQ(pings("under"), 0);
    tap(centre(-50, 0));  // only the first one
    EXPECT_EQ(pings("under"), 1);
    tap(centre(-400, 0));  // the canvas with the higher order wins, though built first
    EXPECT_EQ(pings("top"), 1);
    EXPECT_EQ(pings("under"), 1);
    tap(centre(0, 300));  // nothing there
    // The sum catches a click that went to any of the three by mistake, whichever it was.
    EXPECT_EQ(pings("over") + pings("under") + pings("top"), 3);
}

TEST_F(UITest, ReleasingOutsideTheButtonCancelsTheClick) {
    GameObject* root = build("{\"objects\": [" + receiver("r") + "," + receiver("other") + "," +
                             canvas("C", 0, button("B", 0, 0, "r") + "," + button("B2", 0, 200, "other")) + "]}");
    auto* b = scene().Find("C/B")->GetComponent<Button>();
    auto* image = scene().Find("C/B")->GetComponent<Image>();
    (void)root;
    // The button spans x 540..740, and the finger leaves it for x = 940 before it lets go.
    // Pressing gives the feedback, a tint and a scale; the release takes it back without running
    // the click.
    down(1, centre(0, 0));
    EXPECT_TRUE(b->isPressed());
    frames(1);  // the feedback shows at the end of the frame
    EXPECT_EQ(image->tint, b->pressedColor);
    EXPECT_FLOAT_EQ(b->GetComponent<RectTransform>()->pressScale.x, b->pressedScale);
    up(1, centre(300, 0));
    EXPECT_FALSE(b->isPressed());
    EXPECT_EQ(image->tint, Color::white());
    EXPECT_EQ(scene().Find("r")->GetComponent<Recorder>()->pings, 0);
    // B2 is at y 510..610. A click needs the press and the release on the same button, so ending
    // on another one counts for neither.
    down(1, centre(0, 0));  // released over another button: neither is clicked
    up(1, centre(0, 200));
    EXPECT_EQ(scene().Find("r")->GetComponent<Recorder>()->pings, 0);
    EXPECT_EQ(scene().Find("other")->GetComponent<Recorder>()->pings, 0);
}

TEST_F(UITest, NonInteractableButtonsIgnoreClicksButStillCoverWhatIsBelow) {
    build("{\"objects\": [" + receiver("under") + "," + receiver("over") + "," +
          canvas("C", 0, button("Under", 0, 0, "under") + "," + button("Over", 0, 0, "over")) + "]}");
    auto* over = scene().Find("C/Over")->GetComponent<Button>();
    int listened = 0;
    // Listeners added in code and the calls configured in the data both run on a click, so one tap
    // raises `listened` and the ping count of "over".
    over->onClick.AddListener([&] { ++listened; });
    tap(centre(0, 0));
    EXPECT_EQ(listened, 1);
    over->interactable = false;
    frames(1);
    EXPECT_EQ(scene().Find("C/Over")->GetComponent<Image>()->tint, over->disabledColor);
    tap(centre(0, 0));
    // Press() obeys the flag as a tap does, so code cannot click a disabled button this way. The
    // button under it gets nothing either, as Over still takes the touch.
    over->Press();
    EXPECT_EQ(listened, 1);
    EXPECT_EQ(scene().Find("over")->GetComponent<Recorder>()->pings, 1);
    EXPECT_EQ(scene().Find("under")->GetComponent<Recorder>()->pings, 0);
    scene().Find("C/Over")->SetActive(false);  // hidden: the one below takes the click
    tap(centre(0, 0));
    EXPECT_EQ(scene().Find("under")->GetComponent<Recorder>()->pings, 1);
}

TEST_F(UITest, FullScreenBlockerSwallowsPresses) {
    // The blocker comes after the button and so lies on top, stretched over the whole canvas. An
    // alpha of 0 does not let touches through; turning raycastTarget off does.
    build("{\"objects\": [" + receiver("r") + "," +
          canvas("C", 0, button("B", 0, 0, "r") + R"(, {"name": "Blocker", "components": [
              {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
              {"type": "Image", "color": [0, 0, 0, 0]}]})") + "]}");
    EXPECT_NE(UISystem::raycast(centre(0, 0)), nullptr);
    tap(centre(0, 0));
    EXPECT_EQ(scene().Find("r")->GetComponent<Recorder>()->pings, 0);
    scene().Find("C/Blocker")->GetComponent<Image>()->raycastTarget = false;
    tap(centre(0, 0));
    EXPECT_EQ(scene().Find("r")->GetComponent<Recorder>()->pings, 1);
}

TEST_F(UITest, BadClickTargetsAreCaughtWhenTheSceneLoads) {
    // No object is named Nobody. The build must refuse the scene, and the text must name both the
    // field and the missing target so that the entry can be found in the data.
    std::string error = buildError("{\"objects\": [" + canvas("C", 0, button("B", 0, 0, "Nobody")) + "]}");
    EXPECT_NE(error.find("Button.onClick"), std::string::npos) << error;
    EXPECT_NE(error.find("Nobody"), std::string::npos) << error;
}

// --- sliders --------------------------------------------------------------------------------------

struct StepCase {
    // `whole` goes to wholeNumbers and `step` to the slider's step, where 0 means no snapping;
    // `input` is what setValue() gets.
    bool whole;
    float step, input, expected;
};

TEST_F(UITest, SliderValuesSnapToTheirStepAndRange) {
    GameObject* root = build("{\"objects\": [" + canvas("C", 0, R"({"name": "S", "components": [)" +
                                                                    rect(0, 0, 200, 20) +
                                                                    R"(, {"type": "Image"}, {"type": "Slider", "maxValue": 10}]})") +
                             "]}");
    auto* s = root->transform().Find("S")->gameObject().GetComponent<Slider>();
    std::vector<float> told;
    s->onValueChanged.AddListener([&](float v) { told.push_back(v); });
    // The value goes to the nearest multiple of the step and stays within 0..10: 3.26 / 0.5 = 6.52
    // rounds to 7 steps, 3.5, and 7.75 is 15.5 steps and goes up to 8. Whole numbers take the
    // place of the step: 7.3 becomes 7, while steps of 0.5 would give 7.5.
    const StepCase cases[] = {
        {false, 0.5f, 3.26f, 3.5f}, {false, 0.5f, 3.2f, 3}, {false, 0.5f, 7.75f, 8}, {false, 0.5f, -4, 0},
        {false, 0.5f, 12, 10},      {false, 0, 3.26f, 3.26f}, {true, 0, 2.6f, 3},     {true, 0, 2.4f, 2},
        {true, 0.5f, 7.3f, 7},
    };
    for (const auto& c : cases) {
        s->wholeNumbers = c.whole;
        s->step = c.step;
        // None of the cases ends at 5, so starting there makes each setValue() a real change, and
        // a result cannot be left over from the case before.
        s->SetValueWithoutNotify(5);
        s->setValue(c.input);
        EXPECT_FLOAT_EQ(s->value, c.expected) << c.input << (c.whole ? " whole" : "") << " step " << c.step;
    }
    told.clear();
    s->wholeNumbers = false;
    s->step = 0.5f;
    // The slider stands at 7 from the last case, so 4 is a change and is told. After that 4.1 is
    // 8.2 steps, rounds to 8 and gives 4 again.
    s->setValue(4);
    s->setValue(4.1f);  // snaps to the same value: no news
    EXPECT_EQ(told, (std::vector<float>{4}));
}

TEST_F(UITest, SliderFollowsThePointer) {
    build("{\"objects\": [" + receiver("r") + "," + canvas("C", 0, R"({"name": "S", "components": [)" +
        rect(0, 0, 200, 20) + R"(, {"type": "Image"}, {"type": "Slider", "maxValue": 10, "step": 0.5,
            "fillRect": "Fill", "handleRect": "Handle", "onValueChanged": [{"target": "/r", "operation": "ping"}]}],
        "children": [{"name": "Fill", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1]}]},
                     {"name": "Handle", "components": [{"type": "RectTransform"}]}]})") + "]}");
    auto* s = scene().Find("C/S")->GetComponent<Slider>();
    auto* fill = scene().Find("C/S/Fill")->GetComponent<RectTransform>();
    auto* handle = scene().Find("C/S/Handle")->GetComponent<RectTransform>();
    // The press alone sets the value: 52 / 200 of 10 is 2.6, which is 5.2 steps and snaps to 2.5.
    down(1, {540 + 52, 360});  // 26 % of 540..740
    EXPECT_FLOAT_EQ(s->value, 2.5f);
    moveTo(1, {900, 370});  // dragging past the end
    EXPECT_FLOAT_EQ(s->value, 10);
    // The fill shows the value through its right anchor and the handle through its own anchors, as
    // a share of the range: 10 of 10 is 1.
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 1);
    EXPECT_FLOAT_EQ(handle->anchorMin.x, 1);
    up(1, {900, 370});
    // Two changes, from 0 to 2.5 and from 2.5 to 10; the release changes nothing and is not told.
    EXPECT_EQ(scene().Find("r")->GetComponent<Recorder>()->pings, 2);
    s->interactable = false;
    // This point would stand for 1, so a slider that still listened would leave 10.
    tap({560, 360});
    EXPECT_FLOAT_EQ(s->value, 10);
}

// --- scroll views ----------------------------------------------------------------------------------

namespace {
// A 400 x 100 view at the centre over 1000 units of content, with a button at its left end.
std::string scrollScene(const std::string& extra = "") {
    // `extra` goes into the ScrollRect after "vertical" and must begin with a comma. The view
    // spans x 440..840; its content is 1000 wide and held at its left end, so its position runs
    // from 0 to 400 - 1000 = -600. The button is centred 60 into the content and spans 450..550 at
    // rest.
    return "{\"objects\": [" + receiver("clicks") + "," + receiver("drags") + "," +
           canvas("C", 0, R"({"name": "View", "components": [)" + rect(0, 0, 400, 100) +
                              R"(, {"type": "Image"}, {"type": "RectMask2D"},
                {"type": "ScrollRect", "content": "Content", "vertical": false)" + extra + R"(,
                 "onBeginDrag": [{"target": "/drags", "operation": "ping"}]}],
              "children": [{"name": "Content", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
                  "anchorMax": [0, 1], "pivot": [0, 0.5], "sizeDelta": [1000, 0]}],
                "children": [)" + R"({"name": "Level1", "components": [{"type": "RectTransform", "anchorMin": [0, 0.5],
                    "anchorMax": [0, 0.5], "anchoredPosition": [60, 0], "sizeDelta": [100, 80]}, {"type": "Image"},
                    {"type": "Button", "onClick": [{"target": "/clicks", "operation": "ping"}]}]}]}]})") + "]}";
}
}  // namespace

TEST_F(UITest, ScrollDragEventsComeInOrderAndCancelTheButtonPress) {
    build(scrollScene());
    auto* scroll = scene().Find("C/View")->GetComponent<ScrollRect>();
    auto* content = scene().Find("C/View/Content")->GetComponent<RectTransform>();
    std::vector<std::string> events;
    scroll->onBeginDrag.AddListener([&](const PointerEventData& e) { events.push_back("begin@" + std::to_string(int(e.position.x))); });
    scroll->onDrag.AddListener([&](const PointerEventData& e) { events.push_back("drag@" + std::to_string(int(e.position.x))); });
    scroll->onEndDrag.AddListener([&](const PointerEventData&) { events.push_back("end"); });
    down(1, {500, 360});   // on the level button (440 + 60 = 500)
    moveTo(1, {505, 360});  // under the drag threshold: still a press
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(scene().Find("C/View/Content/Level1")->GetComponent<Button>()->isPressed());
    // 30 away from the press, which is past the threshold: the scroll view takes the touch over,
    // the button is released, and begin and drag both come at this position. The content is
    // measured from 470, so 420 gives -50; measured from the press at 500 it would be -80.
    moveTo(1, {470, 360});
    moveTo(1, {420, 360});
    EXPECT_FALSE(scene().Find("C/View/Content/Level1")->GetComponent<Button>()->isPressed());
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, -50);  // follows the finger from where the drag began
    up(1, {420, 360});
    EXPECT_EQ(events, (std::vector<std::string>{"begin@470", "drag@470", "drag@420", "end"}));
    EXPECT_EQ(scene().Find("clicks")->GetComponent<Recorder>()->pings, 0);
    EXPECT_EQ(scene().Find("drags")->GetComponent<Recorder>()->pings, 1);
    // Let go while moving: it glides on and slows down.
    float released = content->anchoredPosition.x;
    // No finger is down any more, so whatever moves the content now is the speed left from the
    // drag. After 300 more frames, five seconds, it must have come to a full stop.
    frames(10);
    EXPECT_LT(content->anchoredPosition.x, released);
    frames(300);
    EXPECT_EQ(scroll->velocity, Vector2{});
    EXPECT_GE(content->anchoredPosition.x, -600 - 1);  // no further than the content's end (elastic)
}

TEST_F(UITest, ElasticEdgesStretchAndSpringBack) {
    build(scrollScene(R"(, "inertia": false)"));
    auto* content = scene().Find("C/View/Content")->GetComponent<RectTransform>();
    down(1, {600, 360});
    moveTo(1, {620, 360});
    // The drag began at 620, so the finger is 100 further right while the content already stood at
    // its left end. Elastic content follows, but by less than the finger: more than 20 and less
    // than 100.
    moveTo(1, {720, 360});  // 100 past the left edge
    float stretched = content->anchoredPosition.x;
    EXPECT_GT(stretched, 20);
    EXPECT_LT(stretched, 100);
    up(1, {720, 360});
    // With inertia off there is no glide; the pull back to the edge alone brings the content home
    // within a second.
    frames(60);
    EXPECT_NEAR(content->anchoredPosition.x, 0, 0.5);
}

TEST_F(UITest, ClampedContentStopsAtItsEdges) {
    build(scrollScene(R"(, "movementType": "Clamped")"));
    auto* content = scene().Find("C/View/Content")->GetComponent<RectTransform>();
    down(1, {600, 360});
    moveTo(1, {620, 360});
    moveTo(1, {720, 360});
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, 0);
    // The drag asks for -900 - 620 = -1520, and the content is held at -600, the view's 400 less
    // its own 1000.
    moveTo(1, {-900, 360});  // far to the left: stops with the content's right end at the view's
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, -600);
    up(1, {-900, 360});
}

TEST_F(UITest, MaskedContentIsNeitherDrawnNorClickedOutsideTheView) {
    build(scrollScene());
    auto* content = scene().Find("C/View/Content")->GetComponent<RectTransform>();
    content->anchoredPosition.x = -150;  // the button now spans 340..440, left of the view
    tap({400, 360});
    EXPECT_EQ(scene().Find("clicks")->GetComponent<Recorder>()->pings, 0);
    draw();
    EXPECT_TRUE(pixel(400, 360).near({0, 0, 0, 255})) << pixel(400, 360);
    // The button's centre is now at 440 - 60 + 60 = 440 and it spans 390..490, so 430 is on the
    // part cut off and 450 inside the view.
    content->anchoredPosition.x = -60;  // across the view's left edge at 440: cut there
    draw();
    EXPECT_TRUE(pixel(430, 360).near({0, 0, 0, 255})) << pixel(430, 360);
    EXPECT_FALSE(pixel(450, 360).near({0, 0, 0, 255})) << pixel(450, 360);
    // Back at rest the button is centred on 500 again, and the same kind of tap reaches it.
    content->anchoredPosition.x = 0;
    tap({500, 360});
    EXPECT_EQ(scene().Find("clicks")->GetComponent<Recorder>()->pings, 1);
}

// --- notices ----------------------------------------------------------------------------------------

TEST_F(UITest, ToastShowsForTwoSecondsThenFades) {
    // The white background gives the dark notice something to stand out from, and shows again once
    // it has gone.
    build(R"({"objects": [{"name": "Cam", "components": [{"type": "Camera", "backgroundColor": [1, 1, 1]}]}]})");
    Toast::show("No video available");
    EXPECT_EQ(Toast::current(), "No video available");
    EXPECT_FLOAT_EQ(Toast::alpha(), 1);
    draw();
    EXPECT_LT(pixel(640, 40).r, 100) << "a dark notice near the bottom: " << pixel(640, 40);
    EXPECT_TRUE(pixel(640, 400).near({255, 255, 255, 255}));
    // Two seconds in full and then 0.25 s of fading leave half, so the fade takes 0.5 s. The 20
    // frames after that end at 155/60 = 2.58 s, past the end at 2.5 s.
    frames(135);  // 2.25 s
    EXPECT_NEAR(Toast::alpha(), 0.5f, 0.02);
    frames(20);
    EXPECT_EQ(Toast::current(), "");
    draw();
    EXPECT_TRUE(pixel(640, 40).near({255, 255, 255, 255}));
}

TEST_F(UITest, VerticalListScrollsOnlyUpAndDown) {
    // The content is stretched over the view's width and held at its top, 1200 high in a view of
    // 400. Its position therefore runs from 0, the top of the list, to 1200 - 400 = 800.
    build("{\"objects\": [" + canvas("C", 0, R"({"name": "View", "components": [)" + rect(0, 0, 100, 400) +
                                             R"(, {"type": "Image"}, {"type": "ScrollRect", "content": "Content",
            "horizontal": false, "movementType": "Clamped", "inertia": false}],
          "children": [{"name": "Content", "components": [{"type": "RectTransform", "anchorMin": [0, 1],
              "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 1200]}]}]})") + "]}");
    auto* content = scene().Find("C/View/Content")->GetComponent<RectTransform>();
    down(1, {640, 300});
    moveTo(1, {700, 320});
    // The drag began at (700, 320), so the finger has gone 60 sideways and 300 up. The sideways
    // part is dropped because horizontal is off.
    moveTo(1, {760, 620});  // up by 300 from where the drag began, and sideways
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 300);
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, 0);
    moveTo(1, {760, 2000});  // the list ends 800 further down
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 800);
    up(1, {760, 2000});
    // Without inertia and at a clamped edge nothing may move the list after the release.
    frames(10);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 800);
}
