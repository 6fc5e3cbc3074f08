/*
 * Plays whole level scenes through their own screens: it finds objects by path, presses visible
 * buttons, waits out countdowns and ads, and ends fights by killing fighters. A test loads a scene
 * first, then usually calls startFight, because the later helpers reach the level through its
 * static instances and tags. Those accessors dereference without a check, so they need a loaded
 * level that has the object.
 */
#include "support/LevelFixture.h"

#include "camera/FollowCamera.h"
#include "camera/SlowMotion.h"
#include "control/PlayerDriver.h"
#include "fighter/Health.h"
#include "match/BigTitle.h"
#include "match/Hud.h"
#include "match/LevelScreens.h"
#include "match/Roster.h"
#include "platform/ads/AdServices.h"
#include "platform/core/Time.h"
#include "platform/data/SettingsStore.h"
#include "platform/ui/UIWidgets.h"
#include "progression/BoosterManager.h"
#include "progression/MissionManager.h"
#include "state/MatchFlags.h"
#include "state/ModeInPlay.h"
#include "state/SettingsKeys.h"
#include "state/Wallet.h"

namespace flail::test {

namespace {
// The game's own reset (FlailTest) has already run; a level test starts as a
// first play of its level.
void resetLevelState() { ModeInPlay::replay = false; }
}  // namespace

// The base SetUp has to run first: it empties the settings store and would wipe the key written
// below.
void LevelTest::SetUp() {
    FighterTest::SetUp();
    resetLevelState();
    // Levels open on their briefing; the tutorial's own tests clear this.
    PlayerPrefs::SetInt(Keys::NEVERSHOWAGAIN, 1);
}

void LevelTest::TearDown() {
    FighterTest::TearDown();
    // Replay is cleared again so that a value left by this test does not reach a later one from
    // another fixture.
    resetLevelState();
}

void LevelTest::load(const std::string& sceneName) {
    ASSERT_TRUE(engine->loadScene(sceneName));
    frames(1);
}

static GameObject* findUnder(const std::string& path) {
    // Paths start at a root object, which may be inactive below.
    size_t slash = path.find('/');
    // A path needs a root and something below it: "canvasTutorial/Card" splits into
    // "canvasTutorial" and "Card", while a bare root name gives null.
    if (slash == std::string::npos) return nullptr;
    GameObject* top = FindObject(path.substr(0, slash));
    if (!top) return nullptr;
    Transform* t = top->transform().Find(path.substr(slash + 1));
    return t ? &t->gameObject() : nullptr;
}

GameObject* LevelTest::objectAt(const std::string& path) const { return findUnder(path); }

bool LevelTest::visible(const std::string& path) const {
    GameObject* object = findUnder(path);
    return object && object->activeInHierarchy();
}

void LevelTest::press(const std::string& path) {
    GameObject* object = findUnder(path);
    ASSERT_NE(object, nullptr) << path;
    ASSERT_TRUE(object->activeInHierarchy()) << path << " is hidden";
    auto* button = object->GetComponent<Button>();
    ASSERT_NE(button, nullptr) << path;
    // The press goes straight to the button without a touch, so the check that it is active stands
    // in for the player being able to see it.
    button->Press();
}

GameObject* LevelTest::adShowing() const {
    GameObject* runner = FindObject("AdServices");
    if (!runner) return nullptr;
    // With several pages open the last matching child wins. Pages awaiting destruction are
    // skipped, since they are still children until they are removed.
    GameObject* top = nullptr;
    for (Transform* child : runner->transform().children())
        if (GameObject& page = child->gameObject();
            page.name == "AdScreen" && page.activeInHierarchy() && !page.destroyPending())
            top = &page;
    return top;
}

void LevelTest::closeAd() {
    GameObject* page = adShowing();
    ASSERT_NE(page, nullptr) << "no ad showing";
    Transform* close = page->transform().Find("Backdrop/Close");
    // An interstitial shows its close control only after a wait.
    for (int frame = 0; frame < 10 * 60 && close && !close->gameObject().activeInHierarchy(); ++frame) frames(1);
    // The wait above gives up after 600 frames, and a page with no close control skips it; both
    // end in this failure.
    ASSERT_TRUE(close && close->gameObject().activeInHierarchy()) << "the ad cannot be closed yet";
    close->gameObject().GetComponent<Button>()->Press();
    frames(3);  // closed on the next frame, a reward passed on one frame later
}

void LevelTest::watchVideo(const std::string& button, bool toTheEnd) {
    press(button);
    frames(2);
    ASSERT_NE(adShowing(), nullptr) << "no video after " << button;
    // The full watch runs 0.2 s past the video's length so that it has surely ended; otherwise the
    // video is left after one second.
    realSeconds(toTheEnd ? Ads::videoSeconds() + 0.2f : 1);
    closeAd();
}

// Unlike the base version, which calls SkipMission, this one presses the play control itself,
// after dismissing the tutorial card if it is up.
void LevelTest::startFight() {
    realSeconds(1);
    if (visible("canvasTutorial/Card")) press("canvasTutorial/Card/Done");
    press(kPlay);
    realSeconds(4.2f);
}

void LevelTest::killEnemies() {
    // Fighters already dead are passed over, so death() does not run on them a second time.
    for (GameObject* enemy : FindGameObjectsWithTag("Enemy"))
        if (auto* health = enemy->GetComponent<Health>(); health && !health->deathed) health->death();
}

Health& LevelTest::playerHealth() const { return *FindWithTag("Player")->GetComponent<Health>(); }

void LevelTest::killPlayer() { playerHealth().death(); }

LevelScreens& LevelTest::screens() const { return *LevelScreens::Instance; }
Hud& LevelTest::hud() const { return *Hud::Instance; }
std::string LevelTest::countdownShows() const { return hud().countdownready->shown(); }
std::string LevelTest::resultShows() const { return hud().panelWin_Lose->shown(); }

}  // namespace flail::test
