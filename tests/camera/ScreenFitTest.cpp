// Fitting the game to the screen: very wide screens fit the interface by
// height, at any window size, resized or not.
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
    // The screen size is static and outlives the scene, so a size set by one test would otherwise
    // carry over into the next.
    void TearDown() override {
        Screen::resetToDefault();
        FighterTest::TearDown();
    }
    // Set the screen size before calling this: the frame it runs lets the fit act on that size.
    // The 0.5 given to the scaler is the configured matching that narrower screens must keep. Each
    // call points scaler at the new canvas, and the old pointer must not be used once its canvas
    // is destroyed.
    void makeScene() {
        build(R"({"objects": [{"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera", "orthographicSize": 30}]},
            {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "CanvasScaler", "matchWidthOrHeight": 0.5},
              {"type": "WideScreenFit", "canvasObj1": ["."]}]}]})");
        frames(1);
        scaler = scene().Find("Canvas")->GetComponent<CanvasScaler>();
    }

    CanvasScaler* scaler = nullptr;
};

TEST_F(ScreenFitTest, AWindowResizedWhilePlayingFitsAgain) {
    Screen::setSize(1280, 720);
    makeScene();
    // 1024 / 768 is about 1.33, as far from wide as the 1.78 before it, so the matching stays put.
    Screen::setSize(1024, 768);
    frames(1);
    EXPECT_EQ(scaler->matchWidthOrHeight, 0.5f);
    Screen::setSize(2520, 1080);  // 21:9
    frames(1);
    EXPECT_EQ(scaler->matchWidthOrHeight, 1.f);
    Screen::setSize(1280, 720);
    frames(1);
    EXPECT_EQ(scaler->matchWidthOrHeight, 0.5f) << "back to the configured matching";
}

TEST_F(ScreenFitTest, OnlyScreensOfRatioOnePointNineOrMoreMatchByHeight) {
    struct Case { int w, h; bool wide; };
    // The cases close in on the limit: 1700 / 900 is about 1.89 and stays at 0.5, while 1900 /
    // 1000 is 1.9 itself and already counts as wide.
    for (Case c : {Case{2400, 1080, true}, Case{1920, 1080, false}, Case{1700, 900, false}, Case{1900, 1000, true},
                   Case{1024, 768, false}, Case{2520, 1080, true}, Case{1280, 720, false}}) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        EXPECT_EQ(WideScreenFit::isWide(c.w, c.h), c.wide);
        Screen::setSize(c.w, c.h);
        makeScene();
        EXPECT_EQ(scaler->matchWidthOrHeight, c.wide ? 1.f : 0.5f);
        // Both roots go before the next pass, so that Find("Canvas") can't return the canvas of an
        // earlier size.
        for (const char* root : {"Canvas", "Main Camera"}) scene().destroy(scene().Find(root), 0);
        frames(1);
    }
}

// Tweens run on the interface fixture.
class ScreenFitOldTvTest : public UITest {};

TEST_F(ScreenFitOldTvTest, TheOldTvOverlayFlashesAndFadesInRealTimeAndRestarts) {
    // The overlay starts inactive and at alpha 0, so being active at 0.4 afterwards can only come
    // from PlayOldTV.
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
    // 15 frames are 0.25 s, half of the 0.5 s fade, so the alpha must lie strictly between its two
    // ends.
    frames(15);
    EXPECT_LT(image->color.a, 0.4f);
    EXPECT_GT(image->color.a, 0.f);
    tv->GetComponent<OldTvOverlay>()->PlayOldTV();
    EXPECT_NEAR(image->color.a, 0.4f, 1e-4f) << "a replay starts over";
    // 40 frames are about 0.67 s, enough for the whole restarted fade.
    frames(40);
    EXPECT_NEAR(image->color.a, 0.f, 1e-4f);
    tv->GetComponent<OldTvOverlay>()->OffOldTV();
    EXPECT_FALSE(tv->activeSelf());
    Time::setTimeScale(1);
}
