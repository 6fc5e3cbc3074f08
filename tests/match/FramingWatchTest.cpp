// The run report's camera measure: the share of the first fight's frames in
// which a fighter in play showed a part outside the safe area or under the HUD,
// and the same for its countdown.
#include "match/FramingWatch.h"

#include "app/Game.h"
#include "camera/FollowCamera.h"
#include "camera/SafeArea.h"
#include "platform/app/Application.h"
#include "platform/render/Render.h"
#include "platform/ui/UILayout.h"
#include "state/MatchFlags.h"
#include "support/LevelFixture.h"

using namespace flail;
using namespace flail::test;

namespace {

class FramingWatchTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        watchFraming(*engine);
        load("Classic_1");
    }
    nlohmann::json field(const char* name) { return Application::report(FlailGame())[name]; }
    double share(const char* name) {
        nlohmann::json f = field(name);
        return f.is_number() ? f.get<double>() : -1;
    }
    GameObject& enemy() { return *FindWithTag("Enemy"); }
    GameObject& player() { return *FindWithTag("Player"); }
    // The world point under the middle of a HUD piece.
    Vector2 under(const std::string& piece) {
        Rect r = objectAt(piece)->GetComponent<RectTransform>()->screenRect();
        Vector3 p = Camera::main()->ScreenToWorldPoint({r.center().x, r.center().y, 0});
        return {p.x, p.y};
    }
    // `n` frames with the camera held still and a fighter kept at `at`.
    void heldAt(GameObject& fighter, Vector2 at, int n) {
        FollowCamera::Instance->setEnabled(false);
        for (int i = 0; i < n; ++i) {
            place(fighter, at);
            frames(1);
        }
        FollowCamera::Instance->setEnabled(true);
    }
};

TEST_F(FramingWatchTest, NothingIsMeasuredBeforeTheCountdown) {
    frames(30);  // the briefing
    for (const char* name : {"offscreenShare", "hudOverlapShare", "countdownOffscreenShare"})
        EXPECT_TRUE(field(name).is_null()) << name;
}

TEST_F(FramingWatchTest, AFramedFightMeasuresNothingWrongInItsCountdownOrItsFrames) {
    startFight();
    EXPECT_EQ(share("countdownOffscreenShare"), 0);
    EXPECT_TRUE(field("offscreenShare").is_number()) << "the fight has begun";
    realSeconds(3);
    EXPECT_EQ(share("offscreenShare"), 0);
    EXPECT_EQ(share("hudOverlapShare"), 0);
}

TEST_F(FramingWatchTest, AFighterOutOfTheSafeAreaOrUnderTheHudCountsItsFrames) {
    startFight();
    realSeconds(1);  // 60 framed frames
    heldAt(enemy(), {200, 0}, 30);  // far out of view
    double out = share("offscreenShare");
    EXPECT_GT(out, 30.0 / 110);
    EXPECT_LT(out, 30.0 / 90);
    EXPECT_EQ(share("hudOverlapShare"), 0) << "out of view is under nothing";
    double framed = 30 / out - 30;  // the frames before
    // Under the coins: on screen, yet out of the safe area and under the HUD.
    heldAt(player(), under("Canvas/GUIPlay/Coins"), 30);
    EXPECT_NEAR(share("offscreenShare"), 60 / (framed + 60), 1e-6);
    EXPECT_NEAR(share("hudOverlapShare"), 30 / (framed + 60), 1e-6);
}

TEST_F(FramingWatchTest, OnceTheFirstFightIsDecidedNothingMoreIsMeasured) {
    startFight();
    realSeconds(1);
    MatchFlags::win = true;
    heldAt(enemy(), {200, 0}, 30);
    EXPECT_EQ(share("offscreenShare"), 0) << "frames after the decision do not count";
    MatchFlags::win = false;
    load("Classic_1");
    startFight();
    heldAt(enemy(), {200, 0}, 30);
    EXPECT_EQ(share("offscreenShare"), 0) << "nor do the next level's";
}

TEST_F(FramingWatchTest, AFirstFightLeftUndecidedEndsTheMeasureToo) {
    startFight();
    realSeconds(1);
    load("Classic_1");  // restarted before the end
    startFight();
    heldAt(enemy(), {200, 0}, 30);
    EXPECT_EQ(share("offscreenShare"), 0);
}

}  // namespace
