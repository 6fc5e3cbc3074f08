// Ads in a level: interstitials at the end and on pause from the first network
// that has one, rewarded videos from the first that has one (or a notice),
// what each reward grants and that it is granted once, the revive through a
// video, the banner, one ad configuration for the whole run, retries.
#include "fighter/Health.h"
#include "match/Hud.h"
#include "match/LevelScreens.h"
#include "match/Roster.h"
#include "platform/ads/AdServices.h"
#include "platform/core/Time.h"
#include "platform/data/Project.h"
#include "platform/data/SettingsStore.h"
#include "platform/device/Device.h"
#include "platform/device/Toast.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIWidgets.h"
#include "services/AdConfig.h"
#include "services/BannerAdNetwork.h"
#include "services/RewardedVideoPicker.h"
#include "state/MatchFlags.h"
#include "state/SettingsKeys.h"
#include "state/Wallet.h"
#include "support/LevelFixture.h"

using namespace flail;
using namespace flail::test;

namespace {

const char* kWatchKillAll = "LevelScreens/ScreensCanvas/PausePanel/WatchKillAll";
const char* kWatchHealth = "LevelScreens/ScreensCanvas/PausePanel/WatchHealth";
const char* kDoubleCoins = "LevelScreens/ScreensCanvas/EndGame/TitleWin/DoubleCoins";
const char* kEarned = "LevelScreens/ScreensCanvas/EndGame/TitleWin/Coins/Earned";
const char* kBalance = "LevelScreens/ScreensCanvas/EndGame/TitleWin/Coins/Balance";

// What the three networks answer, in the order first, second, third.
struct Fills {
    // Each member defaults to Ready, so a short brace list changes just the leading networks:
    // `{AdFill::Unready}` leaves the second and third Ready, and `{}` leaves all three so.
    AdFill first = AdFill::Ready, second = AdFill::Ready, third = AdFill::Ready;
};

}  // namespace

// Base of all the ad tests. A test calls play(), which fixes the networks' answers and loads the
// level, then startFight(), and then brings an ad up through a button, a pause or a death.
class AdsTest : public LevelTest {
protected:
    // The reachability override is set through a static call and would outlast the level, so a
    // test that made one hands it back with nullopt for the tests after it.
    void TearDown() override {
        if (onlineChanged_) Device::setNetworkReachable(std::nullopt);
        LevelTest::TearDown();
    }

    // Loads a level with the networks answering as `fills` says.
    void play(const std::string& level, Fills fills = {}) {
        // The answers must be in place before the level loads, because the networks ask for their
        // first ads as it starts; set later, they would count only from the next request.
        Ads::setFill(AdConfig::kFirstNetwork, fills.first);
        Ads::setFill(AdConfig::kSecondNetwork, fills.second);
        Ads::setFill(AdConfig::kThirdNetwork, fills.third);
        load(level);
    }
    void setOnline(bool online) {
        Device::setNetworkReachable(online);
        onlineChanged_ = true;
    }

    // The text of the ad on top: it names the network and the ad unit.
    std::string adShows() const {
        // With no ad up this gives an empty text, which is what the tables' "" stands for.
        GameObject* page = adShowing();
        return page ? page->transform().Find("Backdrop/Card/Body")->gameObject().GetComponent<Text>()->text : "";
    }
    int coins() const { return PlayerPrefs::GetInt(Keys::COIN); }

    // A reward button of the kind `type` on a canvas of its own.
    GameObject* rewardButton(const std::string& type) {
        // The type is pasted into the JSON unescaped, so it must hold no quotes: "coins" gives
        // `"rewardType": "coins"`. A test can destroy the returned canvas to take the button away
        // with it.
        return build(R"({"objects": [{"name": "RewardCanvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Reward", "components": [{"type": "RectTransform"}, {"type": "Image"},
             {"type": "Button", "onClick": [{"target": ".", "operation": "WatchRewardedVideo"}]},
             {"type": "RewardButton", "rewardType": ")" + type + R"("}]}]}]})");
    }

    // The pause brings up an interstitial when the first network has one, so a test that goes on
    // to use the panel calls closeAd() first.
    void pause() {
        press(kPauseButton);
        frames(2);
    }

private:
    bool onlineChanged_ = false;
};

// --- interstitials ------------------------------------------------------------------------

struct InterstitialCase {
    // Also the last part of the test's name, so it must be unique in the table and made of
    // letters, digits or underscores.
    const char* name;
    Fills fills;
    bool onPause;           // else at the end of the level
    const char* expected;   // the start of the ad's text; "" for none
};
// GoogleTest finds this by the argument's type and prints the case's name in failures instead of
// the struct's raw bytes.
void PrintTo(const InterstitialCase& c, std::ostream* os) { *os << c.name; }

// A fixture of its own, so that the plain AdsTest tests run without a parameter.
class AdsInterstitialOrderTest : public AdsTest, public ::testing::WithParamInterface<InterstitialCase> {};

// Brings up the interstitial in one of two ways, by pausing or by losing, and compares the start
// of its text with the table.
TEST_P(AdsInterstitialOrderTest, TheFirstNetworkWithAnInterstitialShowsIt) {
    const InterstitialCase& c = GetParam();
    play("Classic_1", c.fills);
    startFight();
    // An ad already up here would be taken for the one that the pause or the defeat brings.
    ASSERT_EQ(adShowing(), nullptr);
    if (c.onPause) {
        pause();
    } else {
        killPlayer();
        // The two waits bracket the delay: nothing may show 5.2 s after the death, and the ad must
        // be up by 5.6 s.
        realSeconds(5.2f);  // the lose screen opens
        EXPECT_EQ(adShowing(), nullptr) << "half a second after the screen";
        realSeconds(0.4f);
    }
    // Just the first characters are compared, as many as the expected text has. For "" this
    // compares nothing with nothing and passes whatever shows, so the next line is what proves
    // that no ad came.
    EXPECT_EQ(adShows().substr(0, std::string(c.expected).size()), c.expected);
    // The first character of an empty text is its terminating zero, so "" demands that no ad is
    // up.
    EXPECT_EQ(adShowing() != nullptr, *c.expected != 0);
}

// The rows fix the order of fallback, which is first, third, second: with the first unready the
// third network shows its ad although the second is ready too, and the second gets its turn when
// the third is unready as well. A pause has no fallback: in PauseOnlyTheFirst two networks are
// ready and still nothing shows.
INSTANTIATE_TEST_SUITE_P(
    Ads, AdsInterstitialOrderTest,
    ::testing::Values(
        InterstitialCase{"EndFirst", {}, false, "A full-screen ad from admob"},
        InterstitialCase{"EndFirstUnready", {AdFill::Unready}, false, "A full-screen ad from unityads"},
        InterstitialCase{"EndFirstAndThirdUnready", {AdFill::Unready, AdFill::Ready, AdFill::Unready}, false,
                         "A full-screen ad from applovin"},
        InterstitialCase{"EndAllUnready", {AdFill::Unready, AdFill::Unready, AdFill::Unready}, false, ""},
        InterstitialCase{"EndAllFailing", {AdFill::Failing, AdFill::Failing, AdFill::Failing}, false, ""},
        InterstitialCase{"PauseFirst", {}, true, "A full-screen ad from admob"},
        InterstitialCase{"PauseOnlyTheFirst", {AdFill::Unready}, true, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// --- rewarded videos ------------------------------------------------------------------------

struct VideoCase {
    const char* name;
    Fills fills;
    bool online;
    const char* expected;  // the start of the video's text, or the notice shown instead
};
void PrintTo(const VideoCase& c, std::ostream* os) { *os << c.name; }

class AdsRewardedOrderTest : public AdsTest, public ::testing::WithParamInterface<VideoCase> {};

// Presses a coin button once and follows it to the end: either a video from the expected network
// and 100 coins, or a notice and no coins.
TEST_P(AdsRewardedOrderTest, TheFirstNetworkWithAVideoShowsItOrTheNoticeSaysWhyNot) {
    const VideoCase& c = GetParam();
    play("Classic_1", c.fills);
    // The connection goes after the level has loaded. The NoNetwork row leaves all networks Ready,
    // so its notice has to come from the lost connection and not from a lack of videos.
    if (!c.online) setOnline(false);
    startFight();
    rewardButton("coins");
    int before = coins();
    press("RewardCanvas/Reward");
    frames(2);
    // A match at position 0 means that the text starts with "Sorry". The expected text thus also
    // chooses the branch and the payment below.
    bool notice = std::string(c.expected).rfind("Sorry", 0) == 0;
    if (notice) {
        EXPECT_EQ(adShowing(), nullptr);
        EXPECT_EQ(Toast::current(), c.expected);
    } else {
        EXPECT_EQ(adShows().substr(0, std::string(c.expected).size()), c.expected);
        EXPECT_EQ(Toast::current(), "");
    }
    // Six seconds outlast the video, whose reward comes after about five. The video then stays up
    // until it is closed; after a notice there is nothing to close, and the wait shows that no
    // late payment follows.
    realSeconds(6);
    if (adShowing()) closeAd();
    EXPECT_EQ(coins(), before + (notice ? 0 : 100)) << "paid once, and only for a video";
}

// The order of fallback is the interstitials' one: first, third, second. An unready network and a
// failing one are passed over alike, as NoneReady mixes both and still ends in the same notice.
INSTANTIATE_TEST_SUITE_P(
    Ads, AdsRewardedOrderTest,
    ::testing::Values(
        VideoCase{"First", {}, true, "Watch to the end for your reward\nadmob"},
        VideoCase{"FirstUnready", {AdFill::Unready}, true, "Watch to the end for your reward\nunityads"},
        VideoCase{"FirstAndThirdFailing", {AdFill::Failing, AdFill::Ready, AdFill::Failing}, true,
                  "Watch to the end for your reward\napplovin"},
        VideoCase{"NoneReady", {AdFill::Unready, AdFill::Failing, AdFill::Unready}, true, "Sorry, No Ad Availabe!!"},
        VideoCase{"NoNetwork", {}, false, "Sorry, No Network Connection!!"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- rewards ----------------------------------------------------------------------------------

TEST_F(AdsTest, CoinsArePaidOnceForAWatchedVideoAndNeverForOneClosedEarly) {
    play("Classic_1");
    startFight();
    rewardButton("coins");
    int before = coins();
    press("RewardCanvas/Reward");
    frames(2);
    // Two seconds are well short of the reward, so this close counts as leaving early.
    realSeconds(2);
    closeAd();
    EXPECT_EQ(coins(), before) << "closed early";
    realSeconds(1.2f);  // the next video has loaded
    watchVideo("RewardCanvas/Reward");
    EXPECT_EQ(coins(), before + 100);
    // The balance in memory and the stored one have to move together, since coins() reads just the
    // stored one.
    EXPECT_EQ(Wallet::coin, before + 100);
}

TEST_F(AdsTest, EveryEnableOfTheFirstNetworkStillPaysOnceAndKeepsOneBanner) {
    play("Classic_1");
    startFight();
    GameObject& wrapper = BannerAdNetwork::_instance->gameObject();
    // Switching the object off and on enables the network again each time. If each enable added
    // one more reward handler or banner, the counts below would show it, for example as 200 coins
    // for one video.
    for (int i = 0; i < 3; ++i) {
        wrapper.SetActive(false);
        wrapper.SetActive(true);
    }
    realSeconds(1.2f);
    int banners = 0;
    // A banner already marked for destruction can still be listed among the children, so it is
    // left out of the count.
    for (Transform* child : FindObject("AdServices")->transform().children())
        if (child->gameObject().name == "AdBanner" && !child->gameObject().destroyPending()) ++banners;
    EXPECT_EQ(banners, 1);
    rewardButton("coins");
    int before = coins();
    watchVideo("RewardCanvas/Reward");
    EXPECT_EQ(coins(), before + 100);
}

TEST_F(AdsTest, PowerKillsEveryEnemyEvenWhenThePauseScreenClosesAtOnce) {
    play("Classic_1");
    startFight();
    pause();
    // The interstitial lies over the pause panel and has to go before the panel's button can be
    // used; the wait after it gives a video time to load.
    closeAd();  // the pause interstitial
    realSeconds(1.2f);
    press(kWatchKillAll);
    frames(2);
    // Stopping just after the reward leaves almost no time between it and the resume, so the kill
    // cannot depend on the pause panel staying open.
    realSeconds(5.05f);  // the reward has just come
    closeAd();
    press(kResume);  // and the screen that asked is gone
    realSeconds(0.6f);
    EXPECT_EQ(enemiesAlive(), 0);
    EXPECT_TRUE(MatchFlags::win);
}

TEST_F(AdsTest, HealthRefillsThePlayerAndHidesTheHealthUpButton) {
    play("Classic_1");
    startFight();
    // Some damage is needed first, or the refill would have nothing to show.
    playerHealth().changeHealth(6);
    ASSERT_GT(playerHealth().damage, 0);
    // Shown by hand, so that finding it hidden at the end is the reward's doing.
    LevelScreens::healthUpbtn->SetActive(true);
    pause();
    closeAd();
    realSeconds(1.2f);
    watchVideo(kWatchHealth);
    EXPECT_EQ(playerHealth().damage, 0);
    press(kResume);
    EXPECT_FLOAT_EQ(hudFill("PlaHealthFill"), 1);
    EXPECT_FALSE(LevelScreens::healthUpbtn->activeSelf());
}

// The two enemies are worth 10 + 20 = 30 coins. The video pays these 30 once more, so the earned
// label goes from 30 to 60 while the stored coins rise by 30 over `before`.
TEST_F(AdsTest, DoubleCoinsPaysTheLevelsCoinsAgainOnceAfterTheWinTitleClearedThem) {
    play("Classic_2");  // two enemies: 10 and 20 coins
    startFight();
    killEnemies();
    realSeconds(3);
    killEnemies();  // the one in reserve
    int before = coins();
    realSeconds(2.6f);
    ASSERT_TRUE(visible(kDoubleCoins));
    // The running count is already 0 when the button is pressed, so a reward that read it now
    // would pay nothing; the 30 has to be kept elsewhere.
    ASSERT_EQ(LevelScreens::tempText, 0) << "the win title cleared it";
    EXPECT_EQ(objectAt(kEarned)->GetComponent<Text>()->text, "30");
    closeAd();  // the interstitial of the end
    watchVideo(kDoubleCoins);
    EXPECT_EQ(coins(), before + 30);
    EXPECT_EQ(objectAt(kEarned)->GetComponent<Text>()->text, "60");
    EXPECT_EQ(objectAt(kBalance)->GetComponent<Text>()->text, std::to_string(before + 30)) << "the balance too";
    EXPECT_FALSE(objectAt(kDoubleCoins)->GetComponent<Button>()->interactable);
    // The message goes straight to the object and so gets past the disabled button. The reward
    // itself must refuse a second payment.
    objectAt(kDoubleCoins)->SendMessage("VideoWatches");  // a late reward for it
    EXPECT_EQ(coins(), before + 30);
}

// With all three networks failing, a press opens no video and gives the notice instead, and the
// retries that follow must not pay for that earlier press.
TEST_F(AdsTest, AFailingOrClosedVideoGrantsNothing) {
    play("Classic_1", {AdFill::Failing, AdFill::Failing, AdFill::Failing});
    startFight();
    rewardButton("coins");
    int before = coins();
    realSeconds(1.2f);
    press("RewardCanvas/Reward");
    frames(2);
    EXPECT_EQ(adShowing(), nullptr);
    EXPECT_EQ(Toast::current(), RewardedVideoPicker::kNoVideo);
    realSeconds(12);  // retries fail too
    EXPECT_EQ(coins(), before);
}

TEST_F(AdsTest, ARewardForAButtonThatIsGoneIsDropped) {
    play("Classic_1");
    startFight();
    GameObject* canvas = rewardButton("coins");
    int before = coins();
    press("RewardCanvas/Reward");
    frames(2);
    // The button goes while its video is still playing, so the reward arrives with no receiver
    // left. It has to be dropped without paying, and the video must still close normally.
    Destroy(canvas);
    realSeconds(5.5f);
    closeAd();
    EXPECT_EQ(coins(), before);
}

// --- the revive ------------------------------------------------------------------------------

TEST_F(AdsTest, TheLoseScreenRevivesThroughAVideoOncePerLevel) {
    play("Classic_1");
    startFight();
    killPlayer();
    realSeconds(5.2f);
    ASSERT_TRUE(visible(kRevive));
    press(kRevive);
    frames(2);
    realSeconds(2);
    closeAd();  // left early: still lost
    EXPECT_TRUE(MatchFlags::lose);
    EXPECT_TRUE(playerHealth().deathed);
    realSeconds(1.2f);
    watchVideo(kRevive);
    EXPECT_FALSE(MatchFlags::lose);
    // The defeat is lifted as soon as the video closes, but the fighter takes longer to get up, so
    // this flag is checked 7.5 s later.
    realSeconds(7.5f);
    EXPECT_FALSE(playerHealth().deathed);

    // The second defeat comes in the same level without a reload, so the revive used above still
    // counts.
    killPlayer();
    realSeconds(5.2f);
    EXPECT_TRUE(visible(kTitleLose));
    EXPECT_FALSE(visible(kRevive)) << "one revive per level";
}

TEST_F(AdsTest, APaidReviveWaitsBehindTheVideoAndResumesOnceItIsClosed) {
    play("Classic_1");
    startFight();
    killPlayer();
    // This is past the 5.6 s by which the interstitial of the end has opened, so there is an ad to
    // close.
    realSeconds(5.7f);
    closeAd();  // the interstitial of the end
    realSeconds(1.2f);
    press(kRevive);
    frames(2);
    ASSERT_NE(adShowing(), nullptr);
    // Read while the video is up. The match clock must hold exactly this value until the close,
    // and exceed it after the revive.
    float clock = hud().timer;
    realSeconds(Ads::videoSeconds() + 0.2f);  // the reward has come, the video is still up
    // Checks the frozen state at once and after each of two further seconds: earning the reward
    // must not restart the fight behind the video.
    for (int second = 0; second < 3; ++second) {
        SCOPED_TRACE(second);
        EXPECT_TRUE(MatchFlags::lose);
        EXPECT_TRUE(MatchFlags::pause);
        EXPECT_TRUE(visible("LevelScreens/ScreensCanvas/EndGame/TitleLose"));
        EXPECT_TRUE(playerHealth().deathed);
        EXPECT_EQ(hud().timer, clock);
        realSeconds(1);
    }
    closeAd();
    EXPECT_FALSE(MatchFlags::lose);
    EXPECT_FALSE(MatchFlags::pause);
    EXPECT_GT(Time::timeScale(), 0.f);
    EXPECT_FALSE(visible("LevelScreens/ScreensCanvas/EndGame"));
    realSeconds(7.5f);
    EXPECT_FALSE(playerHealth().deathed);
    EXPECT_GT(hud().timer, clock);
}

TEST_F(AdsTest, ThePausesInterstitialKeepsTheMatchPausedUntilItIsClosed) {
    play("Classic_1");
    startFight();
    pause();
    ASSERT_NE(adShowing(), nullptr);
    // The press reaches the button although the ad covers it, so resuming itself has to refuse
    // while an ad is up.
    press(kResume);  // as the keys or a pad can, under the ad
    EXPECT_TRUE(MatchFlags::pause);
    EXPECT_EQ(Time::timeScale(), 0.f);
    EXPECT_TRUE(visible("LevelScreens/ScreensCanvas/PausePanel"));
    closeAd();
    EXPECT_TRUE(MatchFlags::pause) << "closing the ad goes back to the pause";
    press(kResume);
    EXPECT_FALSE(MatchFlags::pause);
    EXPECT_GT(Time::timeScale(), 0.f);
}

// --- banner and configuration ----------------------------------------------------------------

TEST_F(AdsTest, TheBannerShowsUnlessTheConfigurationSaysNoBanner) {
    for (bool noBanner : {false, true}) {
        SCOPED_TRACE(noBanner ? "noBanner" : "banner");
        // Each round needs a fresh engine, because a configuration is kept from level to level and
        // the first round's would decide the second. GoogleTest has already called SetUp and will
        // call TearDown at the end, so tearing down first keeps the pairs matched.
        TearDown();
        SetUp();
        // Built before the level, so that this configuration is the one in force when the level
        // loads.
        build(std::string(R"({"objects": [{"template": "services/Ads", "components": [{"type": "AdConfig", "noBanner": )") +
              (noBanner ? "true" : "false") + "}]}]}");
        play("Classic_1");
        realSeconds(1.2f);
        GameObject* runner = FindObject("AdServices");
        Transform* banner = runner ? runner->transform().Find("AdBanner") : nullptr;
        // A missing runner, a missing banner and an inactive banner all count as not showing.
        EXPECT_EQ(banner && banner->gameObject().activeInHierarchy(), !noBanner);
    }
}

TEST_F(AdsTest, OneConfigurationRunsTheAdsThroughEveryLevel) {
    play("Classic_1");
    realSeconds(1.2f);
    AdConfig* kept = AdConfig::instance;
    play("Classic_2");
    realSeconds(1.2f);
    // The same object must still be in force, not an equal one made by the second level.
    EXPECT_EQ(AdConfig::instance.get(), kept);
    int configurations = 0;
    for (AdConfig* ids : FindObjectsOfType<AdConfig>(true))
        if (!ids->gameObject().destroyPending()) ++configurations;
    EXPECT_EQ(configurations, 1);
    EXPECT_EQ(FindObjectsOfType<BannerAdNetwork>().size(), 1u);
    rewardButton("coins");
    int before = coins();
    // A single payment of 100 in the second level shows that the change of level left no second
    // reward handler behind.
    watchVideo("RewardCanvas/Reward");
    EXPECT_EQ(coins(), before + 100);
}

// The first load fails on the first frame and the network turns Ready at 0.5 s. Nothing may be
// loaded at 4.5 s, yet a video must be there by 11.5 s, so the retry has to fall between the two.
TEST_F(AdsTest, AFailedLoadIsTriedAgainAfterRealSecondsNotAtOnce) {
    play("Classic_1", {AdFill::Offline});
    realSeconds(0.5f);  // failed on the first frame
    Ads::setFill(AdConfig::kFirstNetwork, AdFill::Ready);
    realSeconds(4);
    EXPECT_FALSE(BannerAdNetwork::rewardedAd->isLoaded()) << "tried again at once";
    realSeconds(7);
    EXPECT_TRUE(BannerAdNetwork::rewardedAd->isLoaded()) << "never tried again";
}

// --- the rolling digits -------------------------------------------------------------------------

