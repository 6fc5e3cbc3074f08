// Time and zoom of a level: the frozen start and the ready zoom, slow motion on
// hits and deaths with the physics step following the time scale, the hit
// zoom and its way back, pause, and the values a level may not configure.
#include "camera/SlowMotion.h"
#include "platform/app/Application.h"
#include "support/BuildInto.h"
#include "support/FighterFixture.h"
#include "app/Game.h"
#include "platform/core/Time.h"
#include "platform/data/Project.h"
#include "platform/render/Render.h"
#include "state/LevelRules.h"
#include "state/MatchFlags.h"
#include "platform/data/SettingsStore.h"
#include "state/SettingsKeys.h"
#include "support/BuildInto.h"
#include "support/FighterFixture.h"

using namespace flail;
using namespace flail::test;

class SlowMotionTest : public FighterTest {
protected:
    void SetUp() override {
        FighterTest::SetUp();
        MatchFlags::pause = false;
    }
    void level(const std::string& fields = R"("timeScale": 0.8, "orthoSizeNormal": 16)") {
        build(R"({"objects": [{"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
            "components": [{"type": "Camera", "orthographicSize": 12}, {"type": "SlowMotion", )" +
              fields + "}]}]}");
        slow = scene().Find("Main Camera")->GetComponent<SlowMotion>();
        cam = scene().Find("Main Camera")->GetComponent<Camera>();
        frames(1);
    }
    // What the HUD does when its countdown ends.
    void fight() {
        slow->camstart = false;
        slow->restoreTimeScale();
    }
    void seconds(float s) { frames(int(s * 60 + 0.5f)); }
    float size() const { return cam->orthographicSize; }

    SlowMotion* slow = nullptr;
    Camera* cam = nullptr;
};

TEST_F(SlowMotionTest, ALevelStartsFrozenAndWideWithTheStepOfItsOwnTimeScale) {
    // A physics step left small by the slow motion of the level before.
    Time::setTimeScale(0.05f);
    Time::setFixedDeltaTime(0.001f);
    level();
    EXPECT_EQ(SlowMotion::Instance.get(), slow);
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.8f * 0.02f);
    EXPECT_EQ(size(), SlowMotion::orthoSizeWide);
    EXPECT_FLOAT_EQ(slow->orthoSizeMin, 16 * 0.85f);
    // Hits before the countdown ends do not unfreeze it, nor does the end of their slow motion.
    slow->_SlowOnHit();
    frames(20);
    EXPECT_FALSE(slow->slowOnHit);
    EXPECT_EQ(Time::timeScale(), 0);
    slow->_SlowOnHit();
    frames(2);
    EXPECT_EQ(Time::timeScale(), 0);
    fight();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.05f);  // the hit's slow motion is still on
    seconds(0.3f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.8f);
}

TEST_F(SlowMotionTest, AControllerLeavingTheSceneHandsBackTheProjectsStep) {
    level();
    fight();
    slow->_SlowOnHit();
    frames(1);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.001f);
    Destroy(&slow->gameObject());
    frames(1);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), ProjectSettings::get().fixedDeltaTime);
}

TEST_F(SlowMotionTest, TheReadyZoomStepsOncePerFrameOrEverySmoothSeconds) {
    level();
    slow->startCamZoom();
    frames(10);
    EXPECT_NEAR(size(), 30 - 10 * 0.02, 1e-3);
    slow->smooth = 0.09f;  // a step every sixth frame
    slow->startCamZoom();
    float before = size();
    seconds(0.5f);
    EXPECT_NEAR(before - size(), 5 * 0.02, 1e-3);
    // Pause puts the wide size back, and the zoom does not go on.
    slow->SetCamNormal();
    seconds(0.5f);
    EXPECT_EQ(size(), 30);
}

TEST_F(SlowMotionTest, TheReadyZoomStopsAtTheNormalSizeAndNeverStartsBelowIt) {
    level(R"("timeScale": 1, "orthoSizeNormal": 29.9)");
    slow->startCamZoom();
    frames(10);
    EXPECT_LE(size(), 29.9f);
    EXPECT_GT(size(), 29.9f - 0.02f);
    float stopped = size();
    slow->startCamZoom();  // the size is already at the normal one
    frames(5);
    EXPECT_EQ(size(), stopped);
}

TEST_F(SlowMotionTest, AHitSlowsTimeForAFifthOfARealSecond) {
    level();
    fight();
    frames(2);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.8f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.016f);
    slow->_SlowOnHit();
    frames(1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.05f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.001f);
    frames(10);  // 0.18 s
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.05f);
    frames(3);   // 0.23 s
    EXPECT_FALSE(slow->slowOnHit);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.8f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.016f);
}

TEST_F(SlowMotionTest, HitsInARowHoldTheSlowMotionUntilTheyStop) {
    level();
    fight();
    for (int i = 0; i < 10; ++i) {  // a hit every 0.1 s for a second
        slow->_SlowOnHit();
        frames(6);
        EXPECT_FLOAT_EQ(Time::timeScale(), 0.05f) << "hit " << i;
    }
    frames(3);  // 0.15 s after the last hit
    EXPECT_TRUE(slow->slowOnHit);
    frames(17);  // 0.43 s after it
    EXPECT_FALSE(slow->slowOnHit);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.8f);
}

TEST_F(SlowMotionTest, ADeathStopsTimeForAFrameThenSlowsItForPointEightSeconds) {
    level();
    fight();
    frames(1);
    // As the fighter's death calls it.
    slow->_SlowOnHit();
    slow->_slowOnDeath();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.01f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.01f * 0.02f);
    frames(1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.05f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.001f);
    seconds(0.7f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.05f);
    seconds(0.15f);
    EXPECT_FALSE(slow->slowOnHit);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.8f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.016f);
}

TEST_F(SlowMotionTest, SlowMotionEndsWhateverOrderItsWaitsEndInTheSameFrame) {
    struct Case { const char* what; float hitPeriod; bool hitFirst; int deathsApart; };
    for (Case c : {Case{"a death alone", 0.2f, false, -1}, Case{"a hit period ending with the death's", 0.8f, true, -1},
                   Case{"two deaths one frame apart", 0.2f, true, 1}, Case{"two deaths in one frame", 0.2f, true, 0}}) {
        TearDown();
        SetUp();
        level();
        fight();
        slow->realtimeCDOnHit = c.hitPeriod;
        if (c.hitFirst) slow->_SlowOnHit();
        slow->_slowOnDeath();
        if (c.deathsApart >= 0) {
            frames(c.deathsApart);
            slow->_SlowOnHit();
            slow->_slowOnDeath();
        }
        seconds(0.7f);
        EXPECT_TRUE(slow->slowOnHit) << c.what;
        seconds(0.4f);
        EXPECT_FALSE(slow->slowOnHit) << c.what;
        EXPECT_FLOAT_EQ(Time::timeScale(), 0.8f) << c.what;
        EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.016f) << c.what;
    }
}

TEST_F(SlowMotionTest, PauseKeepsItsTimeScaleAndResumesToTheRightOne) {
    level();
    fight();
    // What the screens do: pause, time scale 0; resume from the controller.
    auto pause = [] { MatchFlags::pause = true; Time::setTimeScale(0); };
    auto resume = [&] { MatchFlags::pause = false; slow->restoreTimeScale(); };

    slow->_SlowOnHit();
    frames(1);
    pause();
    frames(3);
    EXPECT_EQ(Time::timeScale(), 0);
    resume();  // a short pause: the slow motion goes on
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.05f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.001f);

    pause();
    seconds(1);  // the slow motion ends during the pause and leaves it alone
    EXPECT_FALSE(slow->slowOnHit);
    EXPECT_EQ(Time::timeScale(), 0);
    slow->_SlowOnHit();
    slow->_slowOnDeath();  // a death while paused does not unfreeze it either
    EXPECT_EQ(Time::timeScale(), 0);
    seconds(1);
    EXPECT_EQ(Time::timeScale(), 0);
    resume();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.8f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.016f);
}

TEST_F(SlowMotionTest, AHitZoomsInWhileTheFightIsInViewAndGlidesBack) {
    level(R"("timeScale": 1, "orthoSizeNormal": 16, "orthoSizeMinRatio": 0.85, "zoomBackTime": 0.3)");
    fight();
    seconds(3);  // the glide takes the camera from the wide size to the fight's
    EXPECT_EQ(size(), 16);

    slow->lookedPlayer = false;  // somebody out of the box: no zoom
    slow->_SlowOnHit();
    frames(5);
    EXPECT_EQ(size(), 16);

    slow->lookedPlayer = true;
    for (int i = 0; i < 40; ++i) {  // a long run of hits
        if (i % 6 == 0) slow->_SlowOnHit();
        frames(1);
    }
    EXPECT_LT(size(), 13.7f);  // 0.1 a frame down to 85 % of the normal size
    EXPECT_GE(size(), 13.6f - 0.1f);
    EXPECT_FLOAT_EQ(Application::report(FlailGame{})["cameraSize"].get<float>(), size());  // what --report shows
    seconds(0.4f);             // the slow motion ends ...
    EXPECT_FALSE(slow->slowOnHit);
    EXPECT_GT(size(), 13.7f);  // ... and the camera is on its way back
    EXPECT_LT(size(), 16);
    seconds(0.3f);
    EXPECT_EQ(size(), 16);
}

// With "Slow motion and zoom" off the camera keeps its size through hits; the
// time scale the fight depends on slows all the same.
TEST_F(SlowMotionTest, WithTheZoomOffAHitSlowsTimeAndTheCameraStays) {
    PlayerPrefs::SetInt(Keys::SLOW_MOTION_ZOOM, 0);
    level(R"("timeScale": 1, "orthoSizeNormal": 16, "orthoSizeMinRatio": 0.85, "zoomBackTime": 0.3)");
    fight();
    seconds(3);
    ASSERT_EQ(size(), 16);
    slow->lookedPlayer = true;
    for (int i = 0; i < 40; ++i) {
        if (i % 6 == 0) slow->_SlowOnHit();
        frames(1);
        ASSERT_EQ(size(), 16) << "frame " << i;
    }
    EXPECT_TRUE(slow->slowOnHit);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.05f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.001f);
    PlayerPrefs::SetInt(Keys::SLOW_MOTION_ZOOM, 1);  // on again: at once
    slow->_SlowOnHit();
    frames(3);
    EXPECT_LT(size(), 16);
}

TEST_F(SlowMotionTest, AfterPauseTheCameraGlidesBackToTheFightsSize) {
    level();
    fight();
    seconds(3);
    EXPECT_EQ(size(), 16);
    MatchFlags::pause = true;
    slow->SetCamNormal();
    frames(30);
    EXPECT_EQ(size(), 30);
    MatchFlags::pause = false;
    frames(30);
    EXPECT_LT(size(), 30);
    seconds(3);
    EXPECT_EQ(size(), 16);
}

TEST_F(SlowMotionTest, ValuesThatWouldFreezeOrBreakALevelAreRefusedAtLoad) {
    struct Case { const char* fields; const char* field; };
    for (Case c : {Case{R"("timeScale": 0)", "SlowMotion.timeScale: expected a number above 0, got 0"},
                   Case{R"("timeScale": -1)", "SlowMotion.timeScale: expected a number above 0, got -1"},
                   Case{R"("orthoSizeNormal": 0)", "SlowMotion.orthoSizeNormal: expected a number above 0, got 0"},
                   Case{R"("orthoSizeNormal": -5)", "SlowMotion.orthoSizeNormal: expected a number above 0, got -5"},
                   Case{R"("orthoSizeMinRatio": 0)", "SlowMotion.orthoSizeMinRatio: expected a number above 0 to 1"},
                   Case{R"("orthoSizeMinRatio": 1.5)", "SlowMotion.orthoSizeMinRatio: expected a number above 0 to 1"}}) {
        Time::setTimeScale(1);
        std::string json = R"({"objects": [{"name": "Level camera", "components": [{"type": "SlowMotion", )" +
                           std::string(c.fields) + "}]}]}";
        BuildResult r = SceneBuilder::buildSceneData("Classic_7.json", json, scene());
        EXPECT_NE(r.error.find(std::string("Classic_7.json: /Level camera: ") + c.field), std::string::npos)
            << "got: " << r.error;
        EXPECT_EQ(scene().FindObjectOfType<SlowMotion>(), nullptr);
        EXPECT_EQ(Time::timeScale(), 1);
    }
}

TEST_F(SlowMotionTest, ABossLevelStartsAtFullSpeedWithAReadyZoomOfAStepAFrame) {
    LevelInPlay::ischeckBosslevel = true;
    level(R"("timeScale": 0.8, "orthoSizeNormal": 16, "smooth": 0.5)");
    LevelInPlay::ischeckBosslevel = false;
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(slow->smooth, 0);
    slow->startCamZoom();
    frames(10);
    EXPECT_NEAR(size(), 30 - 10 * 0.02, 1e-3);
}
