// The local ad services: loads that answer on a later frame after real
// seconds as the network's fill says, the interstitial's late close control,
// the rewarded video paid only when watched to its end, the banner, and the
// two other network shapes (text messages, placements).
#include <fstream>

#include "platform/ads/AdNetworks.h"
#include "platform/ads/AdServices.h"
#include "platform/render/Screen.h"
#include "platform/core/Time.h"
#include "platform/data/SettingsStore.h"
#include "platform/input/Input.h"
#include "platform/input/internal/InputEvents.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIWidgets.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

using namespace flail;
using namespace flail::test;

namespace {

// Hears the text messages of a StringEventAds.
class AdMessages : public Component {
public:
    // Kept in order of arrival, since the test compares the whole list and later looks at its last
    // entry.
    std::vector<std::string> heard;
    void onAdEvent(std::string message) { heard.push_back(std::move(message)); }
};

}  // namespace

// The receiver's method is named by text in setReceiver, so the name registered here must be the
// same string that the test passes there.
FLAIL_COMPONENT(AdMessages) { type.operation("onAdEvent", &AdMessages::onAdEvent); }

class LocalAdsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        useProject(true);
        Time::setTimeScale(0);  // ads run on real seconds
    }
    void TearDown() override {
        // The scale is set by a static call, so the 0 from SetUp is undone here and not left
        // standing for whatever runs next.
        Time::setTimeScale(1);
        EngineTest::TearDown();
    }
    // The text in more is pasted as it stands behind the networks entry, inside the ads object, so
    // it must begin with a comma and hold valid JSON members. A second call in a test replaces the
    // settings loaded in SetUp.
    void useProject(bool online, const std::string& more = "") {
        // The += adds to the path's last name without a separator, so the file lies beside the
        // unique name and needs no folder to be made first.
        std::filesystem::path file = uniqueTempDir("flail-ads") += "-project.json";
        // The stream is a temporary: it is flushed and closed at the end of this statement, before
        // the load below reads the file.
        std::ofstream(file) << R"({"tags": ["Untagged"], "scenes": [], "device": {"network": ")"
                            << (online ? "reachable" : "unreachable") << R"("}, "ads": {"loadSeconds": 1, "interstitialCloseSeconds": 3, "videoSeconds": 5,
                                  "networks": {"slow": "unready"})" << more << "}}";
        std::string error;
        ASSERT_TRUE(ProjectSettings::load(file, &error)) << error;
        std::filesystem::remove(file);
    }
    // Counts 60 frames to a second. The added half rounds to the nearest frame because the cast
    // cuts off: 1.1 seconds become 66.5, then 66 frames.
    void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }

    // The ad page on screen, or null when there is none or no ad object exists yet. A page already
    // marked for destruction still hangs under its parent for a while, so it is passed over; of
    // several live ones the last child wins.
    GameObject* page() const {
        GameObject* runner = FindObject("AdServices");
        if (!runner) return nullptr;
        GameObject* top = nullptr;
        for (Transform* child : runner->transform().children())
            if (child->gameObject().name == "AdScreen" && !child->gameObject().destroyPending()) top = &child->gameObject();
        return top;
    }
    // Null without a page. A control that is there but hidden is still returned, so tests can tell
    // waiting from missing by activeInHierarchy.
    GameObject* close() const {
        Transform* t = page() ? page()->transform().Find("Backdrop/Close") : nullptr;
        return t ? &t->gameObject() : nullptr;
    }
    // Follows the page and the text without a null check, so call it only while an ad is up.
    std::string countdown() const { return page()->transform().Find("Backdrop/Countdown")->gameObject().GetComponent<Text>()->text; }
    // Presses the button directly, without a pointer. The check comes first so that a test can't
    // close an ad whose control the player doesn't see yet.
    void pressClose() {
        ASSERT_TRUE(close() && close()->activeInHierarchy());
        close()->GetComponent<Button>()->Press();
    }
};

// One row for each fill: ready and failing answer after the load time, offline on the next frame,
// unready not at all. Successes and failures are counted together where only the moment of the
// answer matters.
TEST_F(LocalAdsTest, EachFillAnswersALoadOnALaterFrameNeverInsideTheCall) {
    struct Case {
        const char* network;
        AdFill fill;
        float answersAfter;  // real seconds; < 0: never
        const char* failure;  // "" when it loads
    };
    for (Case c : {Case{"a", AdFill::Ready, 1, ""}, Case{"b", AdFill::Failing, 1, "no fill"},
                   Case{"c", AdFill::Offline, 0, "network error"}, Case{"d", AdFill::Unready, -1, ""}}) {
        Ads::setFill(c.network, c.fill);
        auto ad = Ads::interstitial(c.network, "unit");
        int loaded = 0;
        std::vector<std::string> failed;
        ad->onLoaded.subscribe([&] { ++loaded; });
        ad->onFailedToLoad.subscribe([&](const std::string& why) { failed.push_back(why); });
        ad->load();
        EXPECT_EQ(loaded + failed.size(), 0u) << c.network << ": answered inside the call";
        if (c.answersAfter > 0) {
            // Looks from both sides of the 1 second load: 48 frames (0.8 seconds) must bring
            // nothing, and 18 more (1.1 seconds in all) must bring the answer.
            seconds(c.answersAfter - 0.2f);
            EXPECT_EQ(loaded + failed.size(), 0u) << c.network << ": answered early";
            seconds(0.3f);
        } else {
            // For the fill that stays silent, 600 frames are 10 seconds, ten times the load time;
            // an offline network has a single frame to answer.
            frames(c.answersAfter < 0 ? 600 : 1);
        }
        bool loads = c.answersAfter >= 0 && std::string(c.failure).empty();
        EXPECT_EQ(loaded, loads ? 1 : 0) << c.network;
        EXPECT_EQ(ad->isLoaded(), loads) << c.network;
        // Comparing whole lists catches a wrong reason as well as a failure reported twice.
        EXPECT_EQ(failed, c.answersAfter >= 0 && !loads ? std::vector<std::string>{c.failure} : std::vector<std::string>{})
            << c.network;
    }
}

TEST_F(LocalAdsTest, TheProjectSetsEachNetworkAndAnUnreachableNetworkMakesEveryoneOffline) {
    EXPECT_EQ(Ads::fill("slow"), AdFill::Unready);
    EXPECT_EQ(Ads::fill("unlisted"), AdFill::Ready);
    Ads::setFill("slow", AdFill::Failing);  // scene data wins over the project
    EXPECT_EQ(Ads::fill("slow"), AdFill::Failing);
    // The unreachable device outranks both sources: "slow" was set to Failing by hand just above
    // and still reads Offline.
    useProject(false);
    EXPECT_EQ(Ads::fill("unlisted"), AdFill::Offline);
    EXPECT_EQ(Ads::fill("slow"), AdFill::Offline);
}

TEST_F(LocalAdsTest, AnInterstitialCanBeClosedOnlyAfterItsWaitAndIsUsedUp) {
    auto ad = Ads::interstitial("net", "inter-1");
    int opened = 0, closed = 0;
    ad->onOpening.subscribe([&] { ++opened; });
    ad->onClosed.subscribe([&] { ++closed; });
    EXPECT_FALSE(ad->show()) << "nothing loaded yet";
    EXPECT_EQ(page(), nullptr);
    ad->load();
    seconds(1.1f);
    ASSERT_TRUE(ad->show());
    EXPECT_FALSE(ad->isLoaded()) << "a shown ad is used up";
    ASSERT_NE(page(), nullptr);
    // The opening is counted after a frame has passed, as ad events reach their listeners from the
    // frame loop and not from show().
    frames(1);
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(close()->activeInHierarchy());
    EXPECT_EQ(countdown(), "You can close this ad in 3");
    // With the frame above this makes 151 frames, short of the 180 that 3 seconds take; the 36
    // frames after it bring 187, and the control must be there.
    seconds(2.5f);
    EXPECT_FALSE(close()->activeInHierarchy());
    seconds(0.6f);
    pressClose();
    EXPECT_EQ(closed, 0) << "reported inside the press";
    frames(2);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(page(), nullptr);
    EXPECT_FALSE(ad->isShowing());
}

// Like a real network, the stand-in has no interstitial for a player who saw
// one a moment ago, or who started playing for the first time minutes ago.
TEST_F(LocalAdsTest, InterstitialsComeAtMostOncePerGapAndNotEarlyInAFirstRun) {
    useProject(true, R"(, "interstitialGapSeconds": 60, "firstRunQuietSeconds": 200)");
    auto first = Ads::interstitial("net", "inter-1"), second = Ads::interstitial("other", "inter-2");
    first->load();
    // Both ads are loaded before either is shown, so the later refusal of the second can come only
    // from the gap and not from a missing load.
    second->load();
    seconds(1.1f);
    ASSERT_TRUE(first->show()) << "a returning player's first one";
    seconds(3.1f);
    pressClose();
    frames(2);
    first->load();
    seconds(1.1f);
    EXPECT_FALSE(first->isLoaded()) << "within the gap";
    EXPECT_FALSE(second->show()) << "the gap holds across networks";
    // The second ad was loaded before the gap began and is never loaded again: the gap only holds
    // it back, and once over the same ad counts as loaded.
    seconds(60);
    EXPECT_TRUE(second->isLoaded());

    // A first run (a settings folder that had no save yet) waits longer.
    std::filesystem::path fresh = uniqueTempDir("flail-first-run");
    std::filesystem::create_directories(fresh);
    // The folder exists but holds no settings file, which is what makes the store report a new
    // start. The ad that was available a moment ago is then withheld again.
    PlayerPrefs::open(fresh / "settings.json");
    ASSERT_TRUE(PlayerPrefs::store().startedNew());
    EXPECT_FALSE(second->isLoaded());
    // Worked out from the engine's clock, so it stops at 199 seconds however long the steps above
    // took. Two seconds more lead to 201, past the quiet time of 200.
    seconds(200 - float(Time::realtimeSinceStartup()) - 1);
    EXPECT_FALSE(second->show()) << "still in the first run's quiet";
    seconds(2);
    EXPECT_TRUE(second->show());
    std::filesystem::remove_all(fresh);
}

TEST_F(LocalAdsTest, TheBannerIsAHouseBannerOfTheGameNotADebugLine) {
    useProject(true, R"(, "houseBanner": "TRY THE BOXER MODE!")");
    auto banner = Ads::banner("net", "banner-1", BannerPosition::Bottom);
    banner->load();
    // Shown before the load has answered; the request is remembered and the banner appears when
    // the load is done.
    banner->show();
    seconds(1.1f);
    Transform* text = FindObject("AdServices")->transform().Find("AdBanner/Strip/Text");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->gameObject().GetComponent<Text>()->text, "TRY THE BOXER MODE!");
    EXPECT_NE(FindObject("AdServices")->transform().Find("AdBanner/Strip/Badge"), nullptr) << "marked as an ad";
}

TEST_F(LocalAdsTest, ARewardedVideoPaysOnlyWhenWatchedToItsEnd) {
    RewardedVideoService& video = Ads::rewardedVideo("net", "video-1");
    EXPECT_EQ(&Ads::rewardedVideo("net", "video-1"), &video) << "one shared video per network";
    int rewards = 0, closed = 0;
    // The video object is shared and outlives one showing, so these two listeners stay subscribed
    // and the counts run on through both videos below.
    video.onRewarded.subscribe([&](const AdReward&) { ++rewards; });
    video.onClosed.subscribe([&] { ++closed; });

    video.load();
    seconds(1.1f);
    ASSERT_TRUE(video.show());
    frames(1);
    EXPECT_EQ(countdown(), "Reward in 5");
    EXPECT_TRUE(close()->activeInHierarchy()) << "a video can be left at any time";
    // The countdown rounds up: after 121 frames about 2.98 seconds are left, which reads as 3.
    seconds(2);
    EXPECT_EQ(countdown(), "Reward in 3");
    pressClose();
    frames(2);
    EXPECT_EQ(rewards, 0) << "closed early";
    EXPECT_EQ(closed, 1);

    // The video closed early is used up like any shown ad, so the second showing needs a load of
    // its own.
    video.load();
    seconds(1.1f);
    ASSERT_TRUE(video.show());
    // Runs 306 frames, past the 300 of the video. The reward is due while the page is still open,
    // before anyone closes it.
    seconds(5.1f);
    EXPECT_EQ(rewards, 1);
    seconds(3);
    EXPECT_EQ(rewards, 1) << "one reward per video";
    pressClose();
    frames(2);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(closed, 2);
}

TEST_F(LocalAdsTest, OneFullScreenAdAtATimeAndBackClosesItOnceItCanBeClosed) {
    // Without a window each input frame is started here.
    auto step = [&] {
        frames(1);
        internal::beginInputFrame();
    };
    // The key goes down before the step, so the frame inside it runs with the key newly pressed,
    // and the release gets a frame of its own.
    auto escape = [&] {
        Input::keyDown("Escape");
        step();
        Input::keyUp("Escape");
        step();
    };
    auto padBack = [&] {
        Input::gamepadButton(7, PadButton::B, true);
        step();
        Input::gamepadButton(7, PadButton::B, false);
        step();
    };
    Input::gamepadAdded(7);
    auto ad = Ads::interstitial("net", "inter-1");
    RewardedVideoService& video = Ads::rewardedVideo("other", "video-1");
    // Both are loaded first, so the refusal below is due to the video on screen and not to an ad
    // that isn't ready.
    ad->load();
    video.load();
    seconds(1.1f);
    EXPECT_FALSE(Ads::pageShowing());
    ASSERT_TRUE(video.show());
    EXPECT_TRUE(Ads::pageShowing());
    EXPECT_FALSE(ad->show()) << "not over the video";
    EXPECT_TRUE(ad->isLoaded()) << "kept for later";
    escape();  // a video can be left at once
    step();
    EXPECT_FALSE(Ads::pageShowing());

    ASSERT_TRUE(ad->show());
    step();
    // Only a few frames after show(), far from the 3 second wait, so this press must leave the
    // page open. The same press after 3.1 seconds closes it.
    padBack();
    step();
    EXPECT_TRUE(Ads::pageShowing()) << "not before its close control shows";
    seconds(3.1f);
    padBack();
    step();
    EXPECT_FALSE(Ads::pageShowing());
    EXPECT_EQ(page(), nullptr);
}

TEST_F(LocalAdsTest, ListenersSubscribedTwiceHearTwiceUntilTheyUnsubscribe) {
    AdEvent<> event;
    int heard = 0;
    int first = event.subscribe([&] { ++heard; });
    event.subscribe([&] { ++heard; });
    event.fire();
    EXPECT_EQ(heard, 2);
    // The number from subscribe() names one subscription, so only the first of the two equal
    // listeners goes: 2 after the first firing, 3 after the second.
    event.unsubscribe(first);
    event.fire();
    EXPECT_EQ(heard, 3);
}

TEST_F(LocalAdsTest, ABannerShowsOnceLoadedAndHides) {
    auto banner = Ads::banner("net", "banner-1", BannerPosition::Top);
    banner->load();
    banner->show();
    EXPECT_FALSE(banner->isVisible());
    seconds(1.1f);
    EXPECT_TRUE(banner->isVisible());
    banner->hide();
    EXPECT_FALSE(banner->isVisible());
    // Hiding keeps the loaded banner, so it is visible again at once, without a load or a frame in
    // between.
    banner->show();
    EXPECT_TRUE(banner->isVisible());
    banner.reset();
    frames(1);
    EXPECT_EQ(FindObject("AdServices")->transform().Find("AdBanner"), nullptr) << "a freed banner leaves the screen";
}

TEST_F(LocalAdsTest, ABannerOnScreenSaysWhereItCoversItScaledWithTheScreen) {
    // Not a 16:9 screen, so width and height scale by different factors, about 1.98 and 1.63, and
    // a mix-up of the two would show.
    Screen::setSize(2532, 1170);
    auto bottom = Ads::banner("net", "banner-1", BannerPosition::Bottom);
    auto top = Ads::banner("net", "banner-2", BannerPosition::Top);
    bottom->load();
    top->load();
    auto onScreen = [] {
        std::vector<Rect> covered;
        Ads::bannersOnScreen(covered);
        return covered;
    };
    EXPECT_TRUE(onScreen().empty()) << "not loaded yet";
    seconds(1.1f);
    // 320 x 50 of a 1280 x 720 screen, in the middle of its edge.
    const Rect atBottom{2532 * (0.5f - 160.f / 1280), 0, 2532 * 320.f / 1280, 1170 * 50.f / 720};
    const Rect atTop{atBottom.x, 1170 - atBottom.height, atBottom.width, atBottom.height};
    auto near = [](const Rect& a, const Rect& b) {
        return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f && std::abs(a.width - b.width) < 0.01f &&
               std::abs(a.height - b.height) < 0.01f;
    };
    std::vector<Rect> shown = onScreen();
    ASSERT_EQ(shown.size(), 2u);
    // The order in which banners are listed is not promised, so each expected place may be matched
    // by either entry.
    EXPECT_TRUE(near(shown[0], atBottom) || near(shown[1], atBottom));
    EXPECT_TRUE(near(shown[0], atTop) || near(shown[1], atTop));
    top->hide();
    shown = onScreen();
    ASSERT_EQ(shown.size(), 1u) << "a hidden banner covers nothing";
    EXPECT_TRUE(near(shown[0], atBottom));
    // No frame runs in between: a freed banner stops covering the screen at once, and the top one
    // is still hidden.
    bottom.reset();
    EXPECT_TRUE(onScreen().empty());
}

TEST_F(LocalAdsTest, TextMessagesGoToTheReceiverByNameAndToNobodyOnceItIsGone) {
    GameObject* receiver = scene().CreateObject("Receiver");
    auto* messages = receiver->AddComponent<AdMessages>();
    StringEventAds ads("net");
    ads.initialize();
    ads.setReceiver("Receiver", "onAdEvent");
    ads.preloadInterstitial();
    ads.loadRewardedInterstitial();
    seconds(1.1f);
    EXPECT_EQ(messages->heard, (std::vector<std::string>{"LOADEDINTER", "LOADEDREWARDED"}));
    ASSERT_TRUE(ads.isRewardedInterstitialReady());
    ads.showRewardedInterstitial();
    seconds(5.2f);
    EXPECT_EQ(messages->heard.back(), "REWARDAPPROVEDINFO|1");

    // The receiver is known only by its name, so after this frame the name finds no object. The
    // offline fill then makes the load fail on the next frame, which gives the service a message
    // to send to nobody.
    Destroy(receiver);
    frames(1);
    Ads::setFill("net", AdFill::Offline);
    ads.loadRewardedInterstitial();  // still showing, so used up: a new load
    frames(2);                        // fails with nobody to tell
    EXPECT_FALSE(ads.isRewardedInterstitialReady());
}

TEST_F(LocalAdsTest, APlacementTellsItsShowerHowTheVideoEnded) {
    PlacementAds ads("net");
    // Initializing starts the loads by itself; the test calls no load, and the placements are
    // ready after the usual second.
    ads.initialize("game-1");
    EXPECT_FALSE(ads.isReady("rewardedVideo"));
    seconds(1.1f);
    ASSERT_TRUE(ads.isReady("rewardedVideo"));
    EXPECT_TRUE(ads.isReady("video"));
    EXPECT_FALSE(ads.isReady("noSuchPlacement"));

    std::vector<ShowResult> results;
    ads.show("rewardedVideo", [&](ShowResult r) { results.push_back(r); });
    // One second of a five second video, so closing it reports Skipped. The second showing runs
    // 5.2 seconds before it is closed and reports Finished.
    seconds(1);
    pressClose();
    frames(2);
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Skipped});

    seconds(1.1f);  // loaded again by itself
    ads.show("rewardedVideo", [&](ShowResult r) { results.push_back(r); });
    seconds(5.2f);
    pressClose();
    frames(2);
    EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Skipped, ShowResult::Finished}));

    Ads::setFill("net", AdFill::Unready);
    ads.show("noSuchPlacement", [&](ShowResult r) { results.push_back(r); });
    EXPECT_EQ(results.size(), 2u) << "a failure is reported on the next frame";
    frames(1);
    EXPECT_EQ(results.back(), ShowResult::Failed);
}

// Each row breaks one setting, by an unknown word, a negative time or a wrong JSON type, and gives
// the name that the error must contain so that the mistake can be found.
TEST_F(LocalAdsTest, ABadAdSettingStopsTheProjectWithItsName) {
    struct Case { const char* ads; const char* named; };
    for (Case c : {Case{R"({"networks": {"net": "sometimes"}})", "ads.networks.net"},
                   Case{R"({"videoSeconds": -1})", "ads.videoSeconds"},
                   Case{R"({"interstitialGapSeconds": -5})", "ads.interstitialGapSeconds"},
                   Case{R"({"houseBanner": 3})", "ads.houseBanner"},
                   Case{R"({"networks": ["ready"]})", "networks"}}) {
        std::filesystem::path file = uniqueTempDir("flail-ads") += "-bad.json";
        std::ofstream(file) << R"({"tags": ["Untagged"], "scenes": [], "ads": )" << c.ads << "}";
        std::string error;
        EXPECT_FALSE(ProjectSettings::load(file, &error)) << c.ads;
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
        std::filesystem::remove(file);
    }
    // An unlisted network would read Ready, so Unready here proves that the project from SetUp is
    // still in force after five refused loads.
    EXPECT_EQ(Ads::fill("slow"), AdFill::Unready) << "the good settings stay";
}
