// Fitting the game to the screen: the background covers the view and very
// wide screens fit the interface by height, at any window size, resized or not.
#include "camera/BackgroundFit.h"
#include "camera/CanvasOnWorldCamera.h"
#include "camera/OldTvOverlay.h"
#include "camera/WideScreenFit.h"
#include "platform/render/Render.h"
#include "platform/render/Screen.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UILayout.h"
#include "support/FighterFixture.h"
#include "support/UIFixture.h"

using namespace flail;
using namespace flail::test;

class ScreenFitTest : public FighterTest {
protected:
    void TearDown() override {
        Screen::resetToDefault();
        FighterTest::TearDown();
    }
    void makeScene(const std::string& background = R"("size": [10, 5])") {
        build(R"({"objects": [{"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera", "orthographicSize": 30}]},
            {"name": "Back", "components": [{"type": "SpriteRenderer", )" + background + R"(}, {"type": "BackgroundFit"}]},
            {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "CanvasScaler", "matchWidthOrHeight": 0.5},
              {"type": "WideScreenFit", "canvasObj1": ["."]}]}]})");
        frames(1);
        back = scene().Find("Back");
        scaler = scene().Find("Canvas")->GetComponent<CanvasScaler>();
    }
    Vector3 scale() const { return back->transform().localScale(); }
    // How much of the view the background covers, width and height (1 = exactly).
    Vector2 coverage() const {
        float viewH = 2 * 30.f, viewW = viewH * float(Screen::width()) / float(Screen::height());
        return {10 * scale().x / viewW, 5 * scale().y / viewH};
    }

    GameObject* back = nullptr;
    CanvasScaler* scaler = nullptr;
};

TEST_F(ScreenFitTest, TheBackgroundCoversTheViewAtEveryAspect) {
    struct Case { int w, h; float xScale; };
    for (Case c : {Case{1920, 1080, 10.667f}, Case{1280, 720, 10.667f}, Case{1024, 768, 8.f}, Case{2560, 1080, 14.222f},
                   Case{2400, 1080, 13.333f}}) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        Screen::setSize(c.w, c.h);
        makeScene();
        EXPECT_NEAR(scale().x, c.xScale, 0.001f);
        EXPECT_NEAR(scale().y, 12.f, 0.001f);
        EXPECT_NEAR(coverage().x, 1.f, 1e-4f);
        EXPECT_NEAR(coverage().y, 1.f, 1e-4f);
        scene().destroy(back, 0);
        scene().destroy(scene().Find("Canvas"), 0);
        scene().destroy(scene().Find("Main Camera"), 0);
        frames(1);
    }
}

TEST_F(ScreenFitTest, AWindowResizedWhilePlayingIsCoveredAgain) {
    Screen::setSize(1280, 720);
    makeScene();
    Screen::setSize(1024, 768);
    frames(1);
    EXPECT_NEAR(coverage().x, 1.f, 1e-4f);
    EXPECT_EQ(scaler->matchWidthOrHeight, 0.5f);
    Screen::setSize(2520, 1080);  // 21:9
    frames(1);
    EXPECT_NEAR(coverage().x, 1.f, 1e-4f);
    EXPECT_EQ(scaler->matchWidthOrHeight, 1.f);
    Screen::setSize(1280, 720);
    frames(1);
    EXPECT_EQ(scaler->matchWidthOrHeight, 0.5f) << "back to the configured matching";
}

TEST_F(ScreenFitTest, AZeroSizedSpriteKeepsItsScale) {
    for (const char* size : {R"("size": [0, 5])", R"("size": [10, 0])"}) {
        SCOPED_TRACE(size);
        makeScene(size);
        EXPECT_EQ(scale(), (Vector3{1, 1, 1}));
        for (const char* root : {"Back", "Canvas", "Main Camera"}) scene().destroy(scene().Find(root), 0);
        frames(1);
    }
}

TEST_F(ScreenFitTest, OnlyScreensOfRatioOnePointNineOrMoreMatchByHeight) {
    struct Case { int w, h; bool wide; };
    for (Case c : {Case{2400, 1080, true}, Case{1920, 1080, false}, Case{1700, 900, false}, Case{1900, 1000, true},
                   Case{1024, 768, false}, Case{2520, 1080, true}, Case{1280, 720, false}}) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        EXPECT_EQ(WideScreenFit::isWide(c.w, c.h), c.wide);
        Screen::setSize(c.w, c.h);
        makeScene();
        EXPECT_EQ(scaler->matchWidthOrHeight, c.wide ? 1.f : 0.5f);
        for (const char* root : {"Back", "Canvas", "Main Camera"}) scene().destroy(scene().Find(root), 0);
        frames(1);
    }
}

TEST_F(ScreenFitTest, TheInterfaceCanvasGoesInFrontOfTheWorldCamera) {
    build(R"({"objects": [{"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
        {"name": "A", "components": [{"type": "Canvas"}, {"type": "CanvasOnWorldCamera"}]},
        {"name": "B", "tag": "Canvas", "components": [{"type": "Canvas"}, {"type": "CanvasOnWorldCamera"}]}]})");
    frames(1);
    auto* a = scene().Find("A")->GetComponent<Canvas>();
    auto* b = scene().Find("B")->GetComponent<Canvas>();
    EXPECT_EQ(a->worldCamera.get(), Camera::main());
    EXPECT_EQ(a->sortingLayerName, "MyCanvas");
    EXPECT_EQ(a->sortingOrder, 500);
    EXPECT_EQ(b->sortingOrder, 499);
}

// Tweens run on the interface fixture.
class ScreenFitOldTvTest : public UITest {};

TEST_F(ScreenFitOldTvTest, TheOldTvOverlayFlashesAndFadesInRealTimeAndRestarts) {
    build(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "TV", "active": false, "components": [{"type": "Image", "color": [1, 1, 1, 0]},
         {"type": "OldTvOverlay", "fromAlpha": 0.4, "toAlpha": 0, "duration": 0.5}]}]}]})");
    GameObject* tv = &scene().Find("Canvas")->transform().Find("TV")->gameObject();
    ASSERT_FALSE(tv->activeSelf());
    auto* image = tv->GetComponent<Image>();
    tv->GetComponent<OldTvOverlay>()->PlayOldTV();
    EXPECT_TRUE(tv->activeSelf());
    EXPECT_NEAR(image->color.a, 0.4f, 1e-4f);
    Time::setTimeScale(0);  // slow motion or pause does not hold it
    frames(15);
    EXPECT_LT(image->color.a, 0.4f);
    EXPECT_GT(image->color.a, 0.f);
    tv->GetComponent<OldTvOverlay>()->PlayOldTV();
    EXPECT_NEAR(image->color.a, 0.4f, 1e-4f) << "a replay starts over";
    frames(40);
    EXPECT_NEAR(image->color.a, 0.f, 1e-4f);
    tv->GetComponent<OldTvOverlay>()->OffOldTV();
    EXPECT_FALSE(tv->activeSelf());
    Time::setTimeScale(1);
}
