// Large interface text, at every aspect the game supports (16:9, 4:3, 21:9
// and a phone's 2532 x 1170): on each menu panel and the options' pages the
// texts grow where their boxes have room, and no text runs off the screen,
// out of its box or into another text.
#include "support/LevelFixture.h"
#include "support/MenuSaves.h"

#include <cmath>

#include "platform/data/SettingsStore.h"
#include "platform/render/Screen.h"
#include "platform/render/Window.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UILayout.h"
#include "platform/ui/UISystem.h"
#include "state/Comfort.h"
#include "state/SettingsKeys.h"

using namespace flail;
using namespace flail::test;

namespace {

struct Aspect {
    const char* name;
    int width, height;
};

class LargeTextTest : public LevelTest, public ::testing::WithParamInterface<Aspect> {
protected:
    void open(const Aspect& a) {
        Window::Options options;
        options.headless = true;
        options.width = a.width;
        options.height = a.height;
        window = engine->addSubsystem(std::make_unique<Window>(options));
        ASSERT_TRUE(window->ok()) << window->error();
        engine->addSubsystem(std::make_unique<UISystem>());
    }

    // Where a text's ink is on screen: its drawn width, its lines at about
    // the font's size each, placed in its box as its alignment says.
    struct Ink {
        Rect rect;
        Rect box;
        std::string path;
    };
    static Ink inkOf(Text& t, const std::string& path) {
        Rect box = t.rectTransform().screenRect();
        Vector2 drawn = t.drawnSize();
        float pixels = float(t.drawnPixelSize());
        float lines = std::max(1.f, std::round(drawn.y / (pixels * 1.164f)));
        float height = lines * pixels * 0.8f;  // capitals and descenders, not the line gaps
        int a = int(t.alignment);
        float x = box.x + (box.width - drawn.x) * float(a % 3) * 0.5f;
        float top = box.yMax() - (box.height - height) * float(a / 3) * 0.5f;
        return {{x, top - height, drawn.x, height}, box, path};
    }
    static bool overlap(const Rect& a, const Rect& b) {
        const float slack = 1;
        return a.x + slack < b.xMax() && b.x + slack < a.xMax() && a.y + slack < b.yMax() && b.y + slack < a.yMax();
    }
    static std::string pathOf(Transform& t) {
        return t.parent() ? pathOf(*t.parent()) + "/" + t.gameObject().name : t.gameObject().name;
    }

    // Every visible text of the page on top (and of the coin counter over
    // it) as drawn in the last frame.
    void check(const std::string& page, int& grown) {
        SCOPED_TRACE(page);
        std::vector<Ink> inks;
        for (Text* t : scene().FindObjectsOfType<Text>()) {
            if (!t->gameObject().activeInHierarchy() || t->text.empty() || t->drawColor().a <= 0.05f) continue;
            std::string path = pathOf(t->transform());
            if (path.rfind(page + "/", 0) != 0 && path.rfind("Canvas/Coins/", 0) != 0) continue;
            if (page == "Canvas/GUIOptions/Card" && path.find("/JoySide/") != std::string::npos) continue;
            Ink ink = inkOf(*t, path);
            Rect box = t->rectTransform().screenRect();
            // Waiting off the screen to slide in is not cut off.
            if (box.xMax() <= 0 || box.x >= float(Screen::width()) || box.yMax() <= 0 || box.y >= float(Screen::height()))
                continue;
            float rim = 2 * float(t->outlineWidth) * float(t->drawnPixelSize()) / float(t->fontSize) + 2;
            EXPECT_LE(ink.rect.width, box.width + rim) << path << " \"" << t->text << "\" runs out of its box";
            EXPECT_GE(ink.rect.x, -1) << path << " cut off on the left";
            EXPECT_LE(ink.rect.xMax(), float(Screen::width()) + 1) << path << " cut off on the right";
            EXPECT_GE(ink.rect.y, -1) << path << " cut off at the bottom";
            EXPECT_LE(ink.rect.yMax(), float(Screen::height()) + 1) << path << " cut off at the top";
            if (t->drawnPixelSize() > int(std::lround(t->fontSize * t->rectTransform().screenScale().y)) + 1) ++grown;
            inks.push_back(ink);
        }
        for (size_t i = 0; i < inks.size(); ++i)
            for (size_t j = i + 1; j < inks.size(); ++j)
                // Texts stacked in one box on purpose (a lit star over its dim one) are one text.
                if (!(inks[i].box == inks[j].box)) {
                    EXPECT_FALSE(overlap(inks[i].rect, inks[j].rect)) << inks[i].path << " runs into " << inks[j].path
                        << " " << inks[i].rect.x << "," << inks[i].rect.y << " " << inks[i].rect.width << "x" << inks[i].rect.height
                        << " / " << inks[j].rect.x << "," << inks[j].rect.y << " " << inks[j].rect.width << "x" << inks[j].rect.height;
                }
    }

    Window* window = nullptr;
};

TEST_P(LargeTextTest, EveryMenuPageFitsWithLargeText) {
    open(GetParam());
    returningPlayerSave();
    PlayerPrefs::SetInt(Keys::LARGE_TEXT, 1);
    Comfort::applyToGame();
    load("Start");
    realSeconds(1.5f);
    int grown = 0;
    check("Canvas/GUIStart", grown);
    struct Step { const char* press; const char* page; const char* back; };
    const Step pages[] = {
        {"Canvas/GUIStart/OnePlayer", "Canvas/GUIContinue", "Canvas/GUIContinue/Back"},
        {"Canvas/GUIStart/Shop", "Canvas/GUIBoosters", "Canvas/GUIBoosters/Back"},
        {"Canvas/GUIStart/TwoPlayers", "Canvas/GUIMultiplayer", "Canvas/GUIMultiplayer/Back"},
        {"Canvas/GUIStart/Options", "Canvas/GUIOptions/Card", nullptr},
        {"Canvas/GUIOptions/Card/ControlsButton", "Canvas/GUIOptions/Controls", "Canvas/GUIOptions/Controls/Back"},
        {"Canvas/GUIOptions/Card/Joystick", "Canvas/GUIOptions/Card/JoySide", "Canvas/GUIOptions/Card/JoySide/Back"},
    };
    for (const Step& s : pages) {
        press(s.press);
        realSeconds(1);
        check(s.page, grown);
        if (s.back) {
            press(s.back);
            realSeconds(1);
        }
    }
    EXPECT_GT(grown, 20) << "large text makes texts larger";
}

TEST_P(LargeTextTest, EveryLevelScreenFitsWithLargeText) {
    open(GetParam());
    PlayerPrefs::SetInt(Keys::NEVERSHOWAGAIN, 1);
    PlayerPrefs::SetInt(Keys::LARGE_TEXT, 1);
    Comfort::applyToGame();
    load("Classic_1");
    realSeconds(1);
    int grown = 0;
    check("LevelScreens/ScreensCanvas/MissionPanel", grown);
    startFight();
    realSeconds(1);
    check("Canvas/GUIPlay", grown);
    press("Canvas/btnPause");
    realSeconds(0.5f);
    check("LevelScreens/ScreensCanvas/PausePanel", grown);
    press("LevelScreens/ScreensCanvas/PausePanel/Resume");
    realSeconds(0.5f);
    killEnemies();
    realSeconds(5);
    if (adShowing()) closeAd();
    realSeconds(3);  // the buttons slide in
    check("LevelScreens/ScreensCanvas/EndGame", grown);
    EXPECT_GT(grown, 10);
}

INSTANTIATE_TEST_SUITE_P(Aspects, LargeTextTest,
                         ::testing::Values(Aspect{"16x9", 1280, 720}, Aspect{"4x3", 1024, 768},
                                           Aspect{"21x9", 1680, 720}, Aspect{"phone", 2532, 1170}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
