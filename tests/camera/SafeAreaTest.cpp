// The screen's safe area: the largest rectangle clear of the covers, and a
// level's, from its live HUD and banner on screens of every shape.
#include "camera/SafeArea.h"

#include <algorithm>

#include "platform/ads/AdServices.h"
#include "platform/input/Input.h"
#include "platform/input/internal/InputEvents.h"
#include "platform/ui/UIGraphics.h"
#include "platform/render/Screen.h"
#include "platform/ui/UILayout.h"
#include "support/LevelFixture.h"

using namespace flail;
using namespace flail::test;

namespace {

bool overlaps(const Rect& a, const Rect& b) {
    Rect common = a.intersect(b);
    return common.width > 0 && common.height > 0;
}

TEST(SafeAreaCutsTest, TheLargestRectangleClearOfEveryCover) {
    const Rect screen{0, 0, 1280, 720};
    struct Case {
        const char* what;
        std::vector<Rect> covers;
        Rect clear;
    };
    const Case cases[] = {
        {"nothing", {}, screen},
        {"off the screen", {{-200, 0, 100, 720}}, screen},
        {"a bar at the top", {{30, 636, 380, 32}}, {0, 0, 1280, 636}},
        // The flag in the corner goes with the bar beside it, not a side of its own.
        {"a flag beside the bar", {{30, 677, 39, 26}, {30, 636, 380, 32}}, {0, 0, 1280, 636}},
        {"a column at the right", {{1136, 150, 120, 400}}, {0, 0, 1136, 720}},
        {"a banner at the bottom", {{480, 0, 320, 50}}, {0, 50, 1280, 670}},
        {"all of them", {{480, 0, 320, 50}, {1136, 150, 120, 400}, {30, 636, 380, 32}, {30, 592, 200, 36}},
         {0, 50, 1136, 542}},
        // Cut alone, the coins would rather give up a strip down the left; with
        // the bar above them the band under both keeps more.
        {"coins under the bar", {{0, 600, 200, 60}, {0, 660, 1280, 60}}, {0, 0, 1280, 600}},
        {"covered all over", {{0, 0, 1280, 720}}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(clearOf(screen, c.covers), c.clear) << c.what;
}

class SafeAreaTest : public LevelTest {
protected:
    // Every side of the safe area, moved out by a unit, runs into a cover or off the screen.
    static void expectClearAndLargest(const Rect& safe, const std::vector<Rect>& covers) {
        for (const Rect& c : covers) EXPECT_FALSE(overlaps(safe, c)) << c.x << ", " << c.y;
        const Rect screen{0, 0, float(Screen::width()), float(Screen::height())};
        const Rect grown[] = {{safe.x - 1, safe.y, safe.width + 1, safe.height},
                              {safe.x, safe.y - 1, safe.width, safe.height + 1},
                              {safe.x, safe.y, safe.width + 1, safe.height},
                              {safe.x, safe.y, safe.width, safe.height + 1}};
        for (const Rect& g : grown) {
            bool blocked = g.x < screen.x || g.y < screen.y || g.xMax() > screen.xMax() || g.yMax() > screen.yMax() ||
                           std::any_of(covers.begin(), covers.end(), [&](const Rect& c) { return overlaps(g, c); });
            EXPECT_TRUE(blocked) << "room left at " << g.x << ", " << g.y << " " << g.width << " x " << g.height;
        }
    }
    Rect rectOf(const std::string& path) { return objectAt(path)->GetComponent<RectTransform>()->screenRect(); }
};

TEST_F(SafeAreaTest, ALevelsSafeAreaIsTheScreenLessItsHudAndBannerOnEveryScreen) {
    struct Screen_ { int w, h; };
    for (Screen_ s : {Screen_{1280, 720}, Screen_{2532, 1170}, Screen_{1024, 768}, Screen_{2560, 1080}}) {
        SCOPED_TRACE(std::to_string(s.w) + " x " + std::to_string(s.h));
        Screen::setSize(s.w, s.h);
        load("Classic_1");
        startFight();
        ASSERT_TRUE(SafeArea::Instance);
        // What covers the fight, as the HUD and the banner lay it out now.
        std::vector<Rect> covers;
        Ads::bannersOnScreen(covers);
        ASSERT_EQ(covers.size(), 1u) << "the level's banner";
        for (const char* piece : {"GUIPlay/PlayerFlag", "GUIPlay/PlayerName", "GUIPlay/PlaHealthBar", "GUIPlay/EnemyName",
                                  "GUIPlay/EneHealthBar", "GUIPlay/txtTitle", "GUIPlay/txtTime", "GUIPlay/Coins",
                                  "btnPause", "GUIPlay/Strength", "GUIPlay/HealthUp", "GUIPlay/KillAll",
                                  "GUIPlay/KillAllB"})
            if (visible(std::string("Canvas/") + piece)) covers.push_back(rectOf(std::string("Canvas/") + piece));
        ASSERT_GE(covers.size(), 12u);
        Rect safe = SafeArea::now();
        expectClearAndLargest(safe, covers);
        // Most of the screen is left to the fight.
        EXPECT_GT(safe.width * safe.height, 0.6f * float(s.w) * float(s.h));
    }
}

TEST_F(SafeAreaTest, ItFollowsTheLayoutAsItIsNow) {
    load("Classic_1");
    startFight();
    Rect before = SafeArea::now();
    EXPECT_FLOAT_EQ(before.yMax(), rectOf("Canvas/GUIPlay/Coins").y) << "the coins are the lowest of the top bar";
    // The coins hidden: the top bar's next lowest piece bounds it.
    objectAt("Canvas/GUIPlay/Coins")->SetActive(false);
    float lowest = std::min({rectOf("Canvas/GUIPlay/PlaHealthBar").y, rectOf("Canvas/GUIPlay/EneHealthBar").y,
                             rectOf("Canvas/GUIPlay/txtTime").y, rectOf("Canvas/btnPause").y});
    EXPECT_FLOAT_EQ(SafeArea::now().yMax(), lowest);
    // A booster column moved in from the edge takes more.
    auto* kill = objectAt("Canvas/GUIPlay/KillAll")->GetComponent<RectTransform>();
    kill->anchoredPosition.x -= 100;
    frames(1);
    EXPECT_FLOAT_EQ(SafeArea::now().xMax(), kill->screenRect().x);
}

TEST_F(SafeAreaTest, APulsingPieceCountsAtTheMostItHasCovered) {
    load("Classic_1");
    startFight();
    auto* kill = objectAt("Canvas/GUIPlay/KillAll")->GetComponent<RectTransform>();
    Rect resting = SafeArea::now();
    kill->transform().setLocalScale({1.12f, 1.12f, 1});  // the top of its pulse
    frames(1);
    Rect widest = SafeArea::now();
    EXPECT_LT(widest.xMax(), resting.xMax());
    kill->transform().setLocalScale({1, 1, 1});
    frames(1);
    EXPECT_EQ(SafeArea::now(), widest) << "held while it shows";
    kill->gameObject().SetActive(false);
    EXPECT_EQ(SafeArea::now(), resting) << "the column's other pieces";
    kill->gameObject().SetActive(true);
    EXPECT_EQ(SafeArea::now(), resting) << "shown again: from where it is";
}

TEST_F(SafeAreaTest, F9OutlinesTheSafeAreaAndShadesWhatCoversTheScreen) {
    load("Classic_1");
    startFight();
    // One press, one frame each way; without a window the test starts each input frame.
    auto pressF9 = [&] {
        Input::keyDown("F9");
        frames(1);
        internal::beginInputFrame();
        Input::keyUp("F9");
        frames(1);
        internal::beginInputFrame();
    };
    auto shownPieces = [&] {
        std::vector<Image*> shown;
        for (Transform* child : objectAt("Canvas/GUIPlay")->transform().parent()->children())
            if (child->gameObject().name == "SafeAreaOutline" && child->gameObject().activeSelf())
                shown.push_back(child->gameObject().GetComponent<Image>());
        return shown;
    };
    EXPECT_TRUE(shownPieces().empty()) << "hidden until asked for";
    pressF9();
    std::vector<Image*> pieces = shownPieces();
    ASSERT_EQ(pieces.size(), 4 + SafeArea::coveredNow().size()) << "four edges and a shade for each cover";
    Rect outline = pieces[0]->rectTransform().screenRect();
    for (Image* edge : {pieces[1], pieces[2], pieces[3]}) outline = outline.united(edge->rectTransform().screenRect());
    Rect safe = SafeArea::now();
    EXPECT_NEAR(outline.x, safe.x, 0.01f);
    EXPECT_NEAR(outline.y, safe.y, 0.01f);
    EXPECT_NEAR(outline.width, safe.width, 0.01f);
    EXPECT_NEAR(outline.height, safe.height, 0.01f);
    for (Image* piece : pieces) EXPECT_FALSE(piece->raycastTarget) << "never in the way of a touch";
    pressF9();
    EXPECT_TRUE(shownPieces().empty());
}

}  // namespace
