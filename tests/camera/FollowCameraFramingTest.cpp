// The follow camera frames the fight: every drawn part of the player and of
// the enemies in play inside the screen's safe area, the view widening as they
// part, up to the whole arena, and narrowing back as they meet; a reserve
// enemy only once it comes in; the hit zoom as far as the fight allows; the
// countdown from its first frame. The fighters are real ones, floating where
// the test puts them.
#include <algorithm>
#include <cmath>

#include "camera/FollowCamera.h"
#include "camera/Framing.h"
#include "camera/SafeArea.h"
#include "camera/SlowMotion.h"
#include "control/EnemyDriver.h"
#include "fighter/BodyPart.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Render.h"
#include "platform/render/Screen.h"
#include "state/MatchFlags.h"
#include "support/FighterFixture.h"

using namespace flail;
using namespace flail::test;

namespace {

class FollowCameraFramingTest : public FighterTest {
protected:
    void SetUp() override {
        FighterTest::SetUp();
        gravity = Physics2D::gravity();
        Physics2D::setGravity({0, 0});  // the fighters float where they are put
    }
    void TearDown() override {
        Physics2D::setGravity(gravity);
        FighterTest::TearDown();
    }
    // The level's camera over its arena, a HUD stub whose top bar and right
    // column cover the screen, the player and `enemies` brawlers, held still.
    void level(int enemies = 1) {
        std::string objects = R"({"name": "Roster", "components": [{"type": "Roster"}]},
            {"name": "GUI", "components": [{"type": "LevelScreens"}]},
            {"template": "level/Camera", "components": [{"type": "SlowMotion", "orthoSizeNormal": 16},
                                                        {"type": "FollowCamera", "roster": "/Roster"}]},
            {"template": "level/Arena"},
            {"name": "HUD", "components": [{"type": "Canvas"},
                {"type": "CanvasScaler", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5},
                {"type": "SafeArea", "covers": ["Top", "Column"]}],
             "children": [
                {"name": "Top", "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1],
                    "pivot": [0.5, 1], "sizeDelta": [0, 130]}]},
                {"name": "Column", "components": [{"type": "RectTransform", "anchorMin": [1, 0.2],
                    "anchorMax": [1, 0.8], "pivot": [1, 0.5], "sizeDelta": [150, 0]}]}]},
            {"template": "fighters/Player", "name": "Player", "position": [-4, -5]})";
        for (int i = 0; i < enemies; ++i)
            objects += R"(, {"template": "fighters/Brawler", "name": "Enemy)" + std::to_string(i) +
                       R"(", "position": [4, -5]})";
        build(R"({"objects": [)" + objects + "]}");
        for (int i = 0; i < enemies; ++i)
            if (auto* driver = anyEnemy(i)->GetComponent<EnemyDriver>()) driver->setEnabled(false);
        player = scene().FindWithTag("Player");
        slow = scene().FindObjectOfType<SlowMotion>();
        camera = Camera::main();
        frames(1);
        slow->camstart = false;  // the fight is on
    }
    GameObject* anyEnemy(int i) {
        for (GameObject* root : scene().roots())
            if (root->name == "Enemy" + std::to_string(i)) return root;
        return nullptr;
    }
    // How far (screen units) the farthest drawn part of a shown fighter pokes
    // out of the safe area this frame; 0 when all are in.
    float pokesOut() const {
        Rect safe = SafeArea::now();
        float worst = 0;
        for (GameObject* fighter : FindGameObjectsWithTag("Enemy"))
            worst = std::max(worst, pokesOut(*fighter, safe));
        return std::max(worst, pokesOut(*player, safe));
    }
    float pokesOut(GameObject& fighter, const Rect& safe) const {
        float worst = 0;
        for (const Ref<SpriteRenderer>& part : bodyPartSprites(fighter)) {
            Rect w = part->worldBounds();
            Vector3 lo = camera->WorldToScreenPoint({w.x, w.y, 0}), hi = camera->WorldToScreenPoint({w.xMax(), w.yMax(), 0});
            worst = std::max({worst, safe.x - lo.x, safe.y - lo.y, hi.x - safe.xMax(), hi.y - safe.yMax()});
        }
        return worst;
    }
    // The size that shows the arena's inside whole in the safe area.
    float arenaSize() const {
        SafeView view = SafeView::of(SafeArea::now(), {float(Screen::width()), float(Screen::height())});
        return sizeToShow(view, Rect::MinMax({-53, -30}, {53, 30}));
    }

    Vector2 gravity;
    GameObject* player = nullptr;
    SlowMotion* slow = nullptr;
    Camera* camera = nullptr;
};

TEST_F(FollowCameraFramingTest, EveryPartStaysInTheSafeAreaAsTheFightersPartAndMeetOnEveryScreen) {
    struct Shape { int w, h; };
    for (Shape s : {Shape{1280, 720}, Shape{2532, 1170}, Shape{1024, 768}, Shape{2560, 1080}}) {
        SCOPED_TRACE(std::to_string(s.w) + " x " + std::to_string(s.h));
        Screen::setSize(s.w, s.h);
        level();
        GameObject& enemy = *anyEnemy(0);
        frames(240);
        EXPECT_FLOAT_EQ(camera->orthographicSize, 16) << "close together: the level's own size";
        // Apart, at 24 units a second each, to opposite corners of the arena: floor and ceiling, wall and wall.
        float worst = 0, size = camera->orthographicSize, shrank = 0;
        for (int f = 1; f <= 240; ++f) {
            float t = std::min(float(f) / 120, 1.f);  // then held there
            place(*player, Vector2{-4, -5} + Vector2{-42, -17} * t);
            place(enemy, Vector2{4, -5} + Vector2{42, 28} * t);
            frames(1);
            worst = std::max(worst, pokesOut());
            shrank = std::max(shrank, size - camera->orthographicSize);
            size = camera->orthographicSize;
        }
        EXPECT_LE(worst, 1e-3f) << "a part out of the safe area";
        EXPECT_LE(shrank, 0.01f) << "the view only widens as they part";
        EXPECT_LE(camera->orthographicSize, arenaSize() + 1e-3f) << "at most the whole arena";
        EXPECT_GT(camera->orthographicSize, 0.9f * arenaSize()) << "as good as the whole arena";
        // Together again: it narrows back without a bump.
        float grew = 0;
        for (int f = 1; f <= 120; ++f) {
            float t = float(f) / 120;
            place(*player, Vector2{-46, -22} + Vector2{42, 17} * t);
            place(enemy, Vector2{46, 23} + Vector2{-42, -28} * t);
            frames(1);
            worst = std::max(worst, pokesOut());
            grew = std::max(grew, camera->orthographicSize - size);
            size = camera->orthographicSize;
        }
        frames(300);
        EXPECT_LE(worst, 1e-3f);
        EXPECT_LE(grew, 0.01f) << "the view only narrows as they meet";
        EXPECT_FLOAT_EQ(camera->orthographicSize, 16);
        scene().unloadAll();
    }
}

TEST_F(FollowCameraFramingTest, AFighterAtTheCeilingStaysUnderTheHud) {
    level();
    place(*player, {-10, 22});   // head against the ceiling
    place(*anyEnemy(0), {10, -22});  // feet on the floor
    for (int f = 0; f < 120; ++f) {
        frames(1);
        ASSERT_LE(pokesOut(), 1e-3f) << "frame " << f;
    }
    // The view reaches past the ceiling by what the top bar covers, no more.
    Vector3 top = camera->ViewportToWorldPoint({0.5f, 1, 0});
    Vector3 safeTop = camera->ScreenToWorldPoint({0, SafeArea::now().yMax(), 0});
    EXPECT_GT(top.y, 30);
    EXPECT_LE(safeTop.y, 30 + 1e-3f);
}

TEST_F(FollowCameraFramingTest, AReserveEnemyIsFramedOnlyOnceItComesIn) {
    level(2);
    GameObject& reserve = *anyEnemy(1);
    ASSERT_FALSE(reserve.activeSelf()) << "the roster keeps the second of two back";
    reserve.transform().setPosition({45, 20, 0});  // waiting, it has no bodies to move
    frames(240);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 16) << "not framed while it waits";
    reserve.SetActive(true);
    frames(1);
    EXPECT_LE(pokesOut(), 1e-3f) << "framed from the frame it comes in";
    EXPECT_GT(camera->orthographicSize, 20);
}

TEST_F(FollowCameraFramingTest, TheHitZoomClosesInAsFarAsTheFightersLetIt) {
    level();
    GameObject& enemy = *anyEnemy(0);
    frames(240);
    auto hitsFor = [&](int n) {
        for (int f = 0; f < n; ++f) {
            if (f % 6 == 0) slow->_SlowOnHit();
            slow->lookedPlayer = true;
            frames(1);
            ASSERT_LE(pokesOut(), 1e-3f) << "frame " << f;
        }
    };
    hitsFor(40);
    EXPECT_LT(camera->orthographicSize, 16 * 0.9f) << "close together: the zoom closes in";
    frames(120);
    // Far apart: it closes in no further than the fighters need.
    place(*player, {-40, -5});
    place(enemy, {40, -5});
    frames(240);
    float framed = camera->orthographicSize;
    hitsFor(40);
    EXPECT_LT(camera->orthographicSize, framed);
}

TEST_F(FollowCameraFramingTest, TheCountdownIsFramedFromItsFirstFrameWhileTheLevelIsPaused) {
    level();
    slow->camstart = true;
    MatchFlags::pause = true;
    place(*player, {-40, 20});
    frames(30);
    EXPECT_GT(pokesOut(), 1) << "before the countdown the camera holds still";
    slow->startCamZoom();
    frames(1);
    EXPECT_LE(pokesOut(), 1e-3f);
    MatchFlags::pause = false;
}

}  // namespace
