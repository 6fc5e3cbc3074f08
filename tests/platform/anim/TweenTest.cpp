// Tweens: easing values, end values, delays, real time, loops, restart and dead targets.
#include "platform/anim/Tween.h"
#include "platform/core/Time.h"
#include "platform/render/Render.h"
#include "platform/ui/UIGraphics.h"
#include "support/UIFixture.h"

using namespace flail;
using namespace flail::test;

struct EaseCase {
    Ease ease;
    float t, expected;
};

TEST(TweenEasingTest, KnownPoints) {
    // Expected values follow from the curves: out-quad at 0.25 is 1 - 0.75 * 0.75 = 0.4375. An
    // in-curve mirrors its out-curve, so in-bounce at 0.5 is 1 - 0.765625 = 0.234375. The back
    // curves leave the range 0 to 1 on purpose, so results must not be clamped.
    const EaseCase cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::OutQuad, 0.25f, 0.4375f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InSine, 0.5f, 0.29289322f},
        {Ease::OutSine, 0.5f, 0.70710678f},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InOutSine, 0.25f, 0.14644661f},
        {Ease::OutBounce, 0.2f, 0.3025f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 0.9f, 0.988125f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::OutBack, 0.5f, 1.0876975f},   // overshoots
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutElastic, 0.5f, 1.015625f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(evaluate(c.ease, c.t), c.expected, 1e-5) << easeName(c.ease) << " at " << c.t;
    // Walks the enum by number, which needs values without holes and InOutBounce as the last one;
    // an ease added behind it would not be tested here or in the loop over the names.
    for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
        EXPECT_NEAR(evaluate(static_cast<Ease>(e), 0), 0, 1e-6) << easeName(static_cast<Ease>(e));
        EXPECT_NEAR(evaluate(static_cast<Ease>(e), 1), 1, 1e-6) << easeName(static_cast<Ease>(e));
        EXPECT_NEAR(evaluate(static_cast<Ease>(e), 2), 1, 1e-6) << "past the end stays at the end";
    }
}

// Case, hyphens, underscores and a leading "ease" make no difference to a name, and an unknown
// name gives an empty optional and not a default.
TEST(TweenEasingTest, ByName) {
    EXPECT_EQ(easeNamed("out-bounce"), Ease::OutBounce);
    EXPECT_EQ(easeNamed("easeOutBounce"), Ease::OutBounce);
    EXPECT_EQ(easeNamed("InOutSine"), Ease::InOutSine);
    EXPECT_EQ(easeNamed("linear"), Ease::Linear);
    EXPECT_EQ(easeNamed("out_quad"), Ease::OutQuad);
    EXPECT_EQ(easeNamed("wobbly"), std::nullopt);
    for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e)
        EXPECT_EQ(easeNamed(easeName(static_cast<Ease>(e))), static_cast<Ease>(e));
}

using TweenTest = UITest;

TEST_F(TweenTest, MoveLocalXReachesItsTargetWithTheDefaultEase) {
    GameObject* o = scene().CreateObject("Btn");
    o->transform().setLocalPosition({-500, 7, 3});
    int done = 0;
    Tween::moveLocalX(o->transform(), 0, 1).onComplete([&] { ++done; });
    // 30 frames are 0.5 seconds of the 1 second tween, so x is -500 + 0.75 * 500 = -125.
    frames(30);  // half way: out-quad gives 0.75
    EXPECT_NEAR(o->transform().localPosition().x, -125, 0.5);
    EXPECT_EQ(done, 0);
    // One frame more than the other half, so that rounding in the summed frame times can't leave
    // the tween just short of its end.
    frames(31);
    EXPECT_FLOAT_EQ(o->transform().localPosition().x, 0);
    EXPECT_FLOAT_EQ(o->transform().localPosition().y, 7);
    EXPECT_FLOAT_EQ(o->transform().localPosition().z, 3);
    EXPECT_EQ(done, 1);
    // More frames after the end show that the completion is called once and that the finished
    // tween is dropped from the active ones.
    frames(30);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Tween::activeCount(), 0u);
}

TEST_F(TweenTest, ScaleWithOutBounceAndADelay) {
    GameObject* o = scene().CreateObject("Panel");
    o->transform().setLocalScale({0, 0, 1});
    Tween::scale(o->transform(), {1, 1, 1}, 1).setEase(Ease::OutBounce).setDelay(0.5f);
    // The delay takes 30 frames, so 29 change nothing. At frame 60 the tween itself is half done,
    // where out-bounce gives 0.765625, and at frame 91 it is past its end at 90.
    frames(29);  // still waiting
    EXPECT_FLOAT_EQ(o->transform().localScale().x, 0);
    frames(31);  // half the tween
    EXPECT_NEAR(o->transform().localScale().x, 0.765625f, 0.02);
    frames(31);
    EXPECT_FLOAT_EQ(o->transform().localScale().y, 1);
}

TEST_F(TweenTest, UnscaledTweensRunWhileTimeIsStopped) {
    GameObject* a = scene().CreateObject("Scaled");
    GameObject* b = scene().CreateObject("Real");
    Time::setTimeScale(0);
    Tween::moveLocalY(a->transform(), 10, 0.5f).setEase(Ease::Linear);
    Tween::moveLocalY(b->transform(), 10, 0.5f).setEase("linear").setUnscaled();
    // A quarter second of a half second linear move: the unscaled one is half way at 5, the other
    // has not left 0.
    frames(15);
    EXPECT_FLOAT_EQ(a->transform().localPosition().y, 0);
    EXPECT_NEAR(b->transform().localPosition().y, 5, 0.01);
    Time::setTimeScale(1);
}

TEST_F(TweenTest, FadesGraphicsSpritesAndWholeObjects) {
    GameObject* root = build(R"({"objects": [{"name": "Banner",
        "components": [{"type": "Image", "color": [1, 1, 1, 1]}],
        "children": [{"name": "Label", "components": [{"type": "Text", "color": [1, 0, 0, 0.5]}]},
                     {"name": "Mark", "components": [{"type": "SpriteRenderer"}]}]}]})");
    auto* image = root->GetComponent<Image>();
    auto* label = root->transform().Find("Label")->gameObject().GetComponent<Text>();
    auto* mark = root->transform().Find("Mark")->gameObject().GetComponent<SpriteRenderer>();
    // One call on the root reaches the graphics of its children too, whether image, text or
    // sprite.
    Tween::fade(*root, 0, 0.5f).setEase(Ease::Linear);
    // Half of the fade: the image goes from 1 to 0.5, while the label began at 0.5 and is at 0.25.
    frames(15);
    EXPECT_NEAR(image->color.a, 0.5f, 0.01);
    EXPECT_NEAR(label->color.a, 0.25f, 0.01);  // each from its own alpha
    EXPECT_NEAR(mark->color.a, 0.5f, 0.01);
    frames(16);
    EXPECT_FLOAT_EQ(label->color.a, 0);
    EXPECT_FLOAT_EQ(label->color.r, 1);  // colour untouched
    // The fade left this sprite at alpha 0; a colour tween moves alpha along with the other
    // channels, so it ends opaque.
    Tween::color(*mark, {0, 0, 1, 1}, 0.25f);
    frames(16);
    EXPECT_EQ(mark->color, (Color{0, 0, 1, 1}));
}

TEST_F(TweenTest, TweenOnADestroyedObjectJustStops) {
    GameObject* o = scene().CreateObject("Doomed");
    bool done = false;
    // The handle is kept past the life of its target: it must report an ended tween, and
    // restarting it must do nothing.
    auto handle = Tween::moveLocalX(o->transform(), 100, 1).onComplete([&] { done = true; });
    frames(10);
    Destroy(o);
    frames(70);
    EXPECT_FALSE(done);
    EXPECT_FALSE(handle.isActive());
    EXPECT_EQ(Tween::activeCount(), 0u);
    handle.restart();  // nothing to restart
    frames(2);
    EXPECT_EQ(Tween::activeCount(), 0u);
}

TEST_F(TweenTest, RestartKillAndCancel) {
    GameObject* o = scene().CreateObject("Overlay");
    auto* image = o->AddComponent<Image>();
    auto handle = Tween::fade(*image, 0, 0.5f).setEase(Ease::Linear);
    frames(40);
    EXPECT_FLOAT_EQ(image->color.a, 0);
    EXPECT_FALSE(handle.isActive());
    // Works on a tween that has already finished, and writes the start value at once, before a
    // frame runs.
    handle.restart();  // back to the start value and run again
    EXPECT_FLOAT_EQ(image->color.a, 1);
    frames(15);
    EXPECT_NEAR(image->color.a, 0.5f, 0.01);
    // Killing leaves the value where it stands, neither back at the start nor moved on to the end.
    handle.kill();
    frames(30);
    EXPECT_NEAR(image->color.a, 0.5f, 0.01);

    Tween::moveLocalX(o->transform(), 50, 1);
    EXPECT_TRUE(Tween::isTweening(*o));
    // Cancelled before a frame has run, so x is still 0 afterwards.
    Tween::cancel(*o);
    frames(5);
    EXPECT_FALSE(Tween::isTweening(*o));
    EXPECT_FLOAT_EQ(o->transform().localPosition().x, 0);
}

TEST_F(TweenTest, PingPongLoopsComeBack) {
    GameObject* o = scene().CreateObject("Coin");
    // The value tween belongs to the object although it only calls a function, which is why
    // isTweening can ask for it by object. One loop with ping-pong means a single run back after
    // the run out, 60 frames in all.
    Tween::value(*o, 0, 10, 0.5f, [o](float v) { o->transform().setLocalPosition({v, 0, 0}); })
        .setEase(Ease::Linear)
        .setLoops(1, true);
    frames(30);  // out
    EXPECT_NEAR(o->transform().localPosition().x, 10, 0.01);
    // Frame 45 is half way through the way back, so the value is 10 - 5 = 5.
    frames(15);  // half way back
    EXPECT_NEAR(o->transform().localPosition().x, 5, 0.2);
    frames(20);
    EXPECT_NEAR(o->transform().localPosition().x, 0, 0.01);
    EXPECT_FALSE(Tween::isTweening(*o));
}

TEST_F(TweenTest, ACallbackErrorStopsOnlyThatTween) {
    GameObject* o = scene().CreateObject("A");
    Ref<GameObject> gone;  // empty: using it throws
    // The error is thrown inside the tween update. It has to be caught for this tween alone, or
    // the move started after it on the same object would not arrive at 4.
    Tween::value(*o, 0, 1, 0.2f, [&](float) { gone->SetActive(true); });
    Tween::moveLocalX(o->transform(), 4, 0.2f);
    frames(20);
    EXPECT_FLOAT_EQ(o->transform().localPosition().x, 4);
    EXPECT_TRUE(Log::contains("tween stopped"));
}
