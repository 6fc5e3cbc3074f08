// The screen fade: real-time fades, the click blocker, and how fades end.
#include "camera/ScreenFade.h"
#include "platform/core/Time.h"
#include "platform/ui/UIGraphics.h"
#include "support/FighterFixture.h"

using namespace flail;
using namespace flail::test;

// Steps a screen fade on a canvas image frame by frame and reads back the image's opacity, the
// blocker object and the fade's running flags. Every test calls fadeWithFrames first: it builds
// the engine and scene and sets the three pointers, which are null until then. A test then starts
// a fade and counts frames against its duration.
class FadeTest : public FighterTest {
protected:
    void fadeWithFrames(float frameTime) {
        // The old engine is destroyed before the next is constructed, so two never exist at once.
        // Pointers from an earlier call are stale until they are looked up again below.
        engine.reset();
        engine = std::make_unique<Engine>(EngineOptions{ClockKind::Virtual, frameTime});
        build(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Blocker", "active": false, "components": [{"type": "Image"}]},
            {"name": "Fade", "components": [{"type": "Image"},
              {"type": "ScreenFade", "blockClick": "../Blocker", "img": ".", "colorNormal": [10, 20, 30, 255]}]}]}]})");
        fade = scene().Find("Canvas/Fade")->GetComponent<ScreenFade>();
        image = scene().Find("Canvas/Fade")->GetComponent<Image>();
        blocker = scene().Find("Canvas/Blocker");
    }
    float alpha() const { return image->color.a * 255; }

    ScreenFade* fade = nullptr;
    Image* image = nullptr;
    GameObject* blocker = nullptr;
};

TEST_F(FadeTest, AFadeInRunsOnRealTimeAndEndsClearWithTheBlockerGone) {
    fadeWithFrames(1.f / 60);
    EXPECT_TRUE(blocker->activeSelf());  // shown from creation
    Time::setTimeScale(0);               // a frozen level start
    fade->loadIn(0.5f);
    EXPECT_NEAR(alpha(), 255, 0.5);
    frames(1);
    EXPECT_NEAR(alpha(), 246.5, 1);  // about 8.5 a frame
    frames(14);
    // 15 frames are 0.25 s, half of the fade: 255 / 2 = 127.5.
    EXPECT_NEAR(alpha(), 127.5, 1.5);
    EXPECT_TRUE(blocker->activeSelf());
    // 31 frames in all, one more than 0.5 s takes, so rounding in the summed frame times cannot
    // leave the fade unfinished.
    frames(16);
    EXPECT_EQ(alpha(), 0);
    EXPECT_FALSE(blocker->activeSelf());
    EXPECT_FALSE(fade->isLoadIn);
    EXPECT_NEAR(image->color.r * 255, 10, 0.5);  // the configured colour
}

TEST_F(FadeTest, FadesEndFullyClearOrOpaqueWhateverTheFrameTime) {
    struct Case { float frameTime, duration; bool in; };
    // Durations that are no whole number of frames, zero, or shorter than one frame: at 0.4 s a
    // frame, a 0.5 s fade is passed at 0.8 s and must not overshoot.
    for (Case c : {Case{0.4f, 0.5f, true}, Case{0.4f, 0.5f, false}, Case{0.3f, 0.5f, false}, Case{1.f / 60, 0, true},
                   Case{1.f / 60, 0, false}, Case{0.7f, 0.15f, false}}) {
        fadeWithFrames(c.frameTime);
        if (c.in) fade->loadIn(c.duration);
        else fade->loadOut(c.duration);
        frames(3);
        EXPECT_EQ(alpha(), c.in ? 0 : 255) << c.frameTime << " " << c.duration << " " << c.in;
        EXPECT_FALSE(fade->isLoadIn || fade->isLoadOut);
        // A fade-out leaves the blocker up for the scene change that follows it.
        EXPECT_EQ(blocker->activeSelf(), !c.in);
    }
}

TEST_F(FadeTest, AFadeOutDuringPauseCoversTheScreenAtRealSpeed) {
    fadeWithFrames(1.f / 60);
    // The blocker is up from creation, so it goes down first; otherwise the check after loadOut
    // would prove nothing.
    fade->offblock();
    Time::setTimeScale(0);
    fade->loadOut(0.15f);
    EXPECT_TRUE(blocker->activeSelf());
    EXPECT_EQ(alpha(), 0);
    frames(4);
    // 4 frames are 0.067 s of 0.15 s, an alpha of about 113.
    EXPECT_NEAR(alpha(), 4 / 60.f / 0.15f * 255, 1.5);
    frames(6);
    EXPECT_EQ(alpha(), 255);
    // A fade started while the other runs replaces it.
    fade->loadIn(0.5f);
    frames(2);
    fade->loadOut(0.5f);
    frames(31);
    EXPECT_EQ(alpha(), 255);
    EXPECT_FALSE(fade->isLoadIn);
}
