// The main menu's daily reward as a player meets it: the first run on day 1,
// one claim a day, the six-day cycle over a month's end and a year's end, and
// the purchase banner's texts.
#include "support/LevelFixture.h"

#include "platform/data/SettingsStore.h"
#include "platform/device/Device.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIWidgets.h"
#include "progression/DailyRewardDay.h"
#include "progression/PurchaseBanner.h"
#include "state/SettingsKeys.h"
#include "state/Wallet.h"

using namespace flail;
using namespace flail::test;

namespace {
const char* kWindow = "DailyCanvas/WinDaily";
std::string day(int n) { return std::string(kWindow) + "/Card/Days/Day" + std::to_string(n); }
// Day 1 comes first, so the reward of day n is kCoins[n - 1].
const int kCoins[] = {50, 75, 100, 150, 200, 300};
}  // namespace

// Each test writes a player's history into the store, sets the device date and then loads the
// menu, which does the daily check as it starts.
class DailyRewardTest : public LevelTest {
protected:
    // A player who has been here before, last checked on `lastDay`.`lastMonth` at `count`.
    void returningPlayer(int lastDay, int lastMonth, int count, int coins = 500) {
        // Marks the player as known; without it the menu would treat the start as a first run,
        // with day 1 and 300 coins. The claimed flags "Day 1" to "Day 6" are not written here, so
        // a test that needs one sets it itself.
        PlayerPrefs::SetInt(Keys::FirstTimePlayGame, 1);
        PlayerPrefs::SetInt(Keys::COIN, coins);
        PlayerPrefs::SetInt(Keys::privacyPanel, 1);
        PlayerPrefs::SetInt(Keys::DAYLATE, lastDay);
        PlayerPrefs::SetInt(Keys::MONTHLATE, lastMonth);
        PlayerPrefs::SetInt(Keys::DAYCOUNT, count);
    }
    void openMenuOn(int dayOfMonth, int month) {
        // The date must be set before the load, because the menu compares it with the stored day
        // and month while starting.
        Device::setDate(dayOfMonth, month);
        load("Start");
    }
    bool windowShown() const { return visible(kWindow); }
    // An object by its path from a root object, such as "Canvas/Coins/Amount".
    GameObject& at(const std::string& path) const {
        // Splits at the first slash: the part before it names the root object, and the rest is
        // searched below that root.
        size_t slash = path.find('/');
        Transform* t = FindObject(path.substr(0, slash))->transform().Find(path.substr(slash + 1));
        EXPECT_NE(t, nullptr) << path;
        return t->gameObject();
    }
    std::string textOf(const std::string& path) const { return at(path).GetComponent<Text>()->text; }
    bool claimable(int n) const {
        // Both signs must agree: a button that can be pressed but still shows its block does not
        // count as claimable.
        return at(day(n)).GetComponent<Button>()->interactable && !visible(day(n) + "/Block");
    }
    std::string label(int n, const char* child) const { return textOf(day(n) + "/" + child); }
    int count() const { return PlayerPrefs::GetInt(Keys::DAYCOUNT); }
};

TEST_F(DailyRewardTest, FirstRunOffersDayOneOnly) {
    // Nothing is stored yet, so this is a first run: it starts the count at 1 and records today's
    // date.
    openMenuOn(10, 3);
    EXPECT_TRUE(windowShown());
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::DAYLATE), 10);
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::MONTHLATE), 3);
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(label(n, "Title"), "Day " + std::to_string(n));
        EXPECT_EQ(label(n, "Coin"), std::to_string(kCoins[n - 1]));
        EXPECT_EQ(claimable(n), n == 1);
    }
    // A focused or scripted press on another day pays nothing.
    press(day(3));
    // 300 is what a first run starts with, so the press on day 3 added nothing.
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::COIN), 300);
    EXPECT_EQ(PlayerPrefs::GetInt("Day 3"), 0);
}

// Nothing but today's day asks to be tapped, and closing the window never
// forfeits the day: CLOSE claims it on the way out, once.
TEST_F(DailyRewardTest, OnlyTodaysDaySaysTapToClaimAndCloseClaimsIt) {
    returningPlayer(9, 3, 2);
    openMenuOn(10, 3);
    ASSERT_TRUE(windowShown());
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(visible(day(n) + "/Claim"), n == 3);
    }
    EXPECT_EQ(label(3, "Claim"), "TAP TO CLAIM");
    press(std::string(kWindow) + "/Card/Back");
    EXPECT_FALSE(windowShown());
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::COIN), 500 + kCoins[2]);
    EXPECT_EQ(PlayerPrefs::GetInt("Day 3"), 1);
    EXPECT_EQ(textOf("Canvas/Coins/Amount"), std::to_string(500 + kCoins[2]));
    EXPECT_FALSE(visible(day(3) + "/Claim"));

    // Opened again the same day, closing pays nothing more.
    at(kWindow).SetActive(true);
    press(std::string(kWindow) + "/Card/Back");
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::COIN), 500 + kCoins[2]);
}

TEST_F(DailyRewardTest, TodaysRewardIsPaidOnceAndTheWindowClosesAfterOneAndAHalfSeconds) {
    openMenuOn(10, 3);
    press(day(1));
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::COIN), 350);
    EXPECT_EQ(Wallet::coin, 350);
    EXPECT_EQ(textOf("Canvas/Coins/Amount"), "350");
    EXPECT_EQ(PlayerPrefs::GetInt("Day 1"), 1);
    EXPECT_FALSE(claimable(1));

    at(day(1)).GetComponent<DailyRewardDay>()->onClickBtn();
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::COIN), 350);

    realSeconds(1.3f);
    EXPECT_TRUE(windowShown());
    realSeconds(0.3f);
    EXPECT_FALSE(windowShown());

    // A second start on the same day: no window, nothing paid, the cycle stays.
    openMenuOn(10, 3);
    EXPECT_FALSE(windowShown());
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::COIN), 350);
}

TEST_F(DailyRewardTest, ClaimingADayClearsTheOthersFlags) {
    returningPlayer(10, 3, 2);
    PlayerPrefs::SetInt("Day 2", 1);  // left over from an old cycle
    PlayerPrefs::SetInt("Day 5", 1);
    openMenuOn(11, 3);
    EXPECT_EQ(count(), 3);
    press(day(3));
    // The default 500 coins plus 100 for day 3.
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::COIN), 600);
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(PlayerPrefs::GetInt("Day " + std::to_string(n)), n == 3 ? 1 : 0) << n;
}

// The last* fields are the stored state before the start, today and month the device date, and
// count the day expected afterwards.
struct CycleCase {
    const char* what;
    int lastDay, lastMonth, lastCount;
    int today, month;
    int count;
};

class DailyRewardCycleTest : public DailyRewardTest, public ::testing::WithParamInterface<CycleCase> {};

TEST_P(DailyRewardCycleTest, AdvancesAtMostOncePerNewDay) {
    const CycleCase& c = GetParam();
    returningPlayer(c.lastDay, c.lastMonth, c.lastCount);
    openMenuOn(c.today, c.month);
    EXPECT_EQ(count(), c.count);
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::DAYLATE), c.today);
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::MONTHLATE), c.month);
    EXPECT_TRUE(windowShown());
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(claimable(n), n == c.count) << n;

    // The same day again counts nothing more.
    openMenuOn(c.today, c.month);
    EXPECT_EQ(count(), c.count);
}

INSTANTIATE_TEST_SUITE_P(
    Days, DailyRewardCycleTest,
    ::testing::Values(CycleCase{"NextDay", 10, 3, 1, 11, 3, 2},
                      CycleCase{"SameDay", 10, 3, 2, 10, 3, 2},
                      CycleCase{"OverAMonthsEnd", 28, 2, 3, 1, 3, 4},
                      CycleCase{"DaySixFollowsDayFive", 10, 3, 5, 11, 3, 6},
                      CycleCase{"WrapsAfterDaySix", 10, 3, 6, 11, 3, 1},
                      CycleCase{"LaterDayOfALaterMonth", 10, 1, 2, 15, 2, 3},
                      CycleCase{"NewYearDoesNotAdvance", 31, 12, 3, 5, 1, 3},
                      // A later day of the month is a new day whatever the month says.
                      CycleCase{"NewYearOnALaterDayAdvances", 28, 12, 3, 29, 1, 4},
                      CycleCase{"ClockSetBackToALaterDayAdvances", 10, 6, 3, 15, 2, 4},
                      CycleCase{"DamagedCountStartsAtOne", 10, 3, 0, 10, 3, 1},
                      CycleCase{"CountOutsideTheCycle", 10, 3, 42, 11, 3, 1}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(DailyRewardTest, TheCycleGoesOnAfterANewYear) {
    returningPlayer(31, 12, 3);
    // The new year leaves the count at 3 but stores 5 January, so 6 January is a later day again
    // and gives 4, and 1 February gives 5.
    openMenuOn(5, 1);
    EXPECT_EQ(count(), 3);
    openMenuOn(6, 1);
    EXPECT_EQ(count(), 4);
    openMenuOn(1, 2);
    EXPECT_EQ(count(), 5);
}

TEST_F(DailyRewardTest, ADayReachedAgainCanBeClaimedAgain) {
    // Day 1 was claimed last cycle; days 2 to 6 were seen but never claimed.
    returningPlayer(10, 3, 6);
    // Moving from day 6 to day 1 must drop this old flag, or day 1 would look already claimed. The
    // claim then pays 50 on top of 500.
    PlayerPrefs::SetInt("Day 1", 1);
    openMenuOn(11, 3);
    EXPECT_EQ(count(), 1);
    EXPECT_TRUE(windowShown());
    EXPECT_TRUE(claimable(1));
    press(day(1));
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::COIN), 550);
}

TEST_F(DailyRewardTest, AClaimedDayStaysClaimedOverANewYear) {
    returningPlayer(31, 12, 3);
    // The count does not advance over the new year, so today is still day 3 and its flag still
    // holds: no window and no second payment.
    PlayerPrefs::SetInt("Day 3", 1);
    openMenuOn(5, 1);
    EXPECT_FALSE(windowShown());
    EXPECT_FALSE(claimable(3));
}

TEST_F(DailyRewardTest, TheBannerShowsItsFirstTextAndHidesAtTheAnimationsEnd) {
    load("Start");
    GameObject* banner = build(R"({"objects": [{"name": "Banner", "active": false, "components": [
        {"type": "PurchaseBanner", "txtTitle": "Panel/Title", "panel": "Panel"}],
        "children": [{"name": "Panel", "children": [{"name": "Title", "components": [{"type": "Text"}]}]}]}]})");
    ASSERT_NE(banner, nullptr);
    auto* buy = banner->GetComponent<PurchaseBanner>();
    ASSERT_NE(buy, nullptr);
    buy->setText("Health");
    frames(3);
    ASSERT_TRUE(banner->activeInHierarchy());
    Transform* title = banner->transform().Find("Panel/Title");
    EXPECT_EQ(title->gameObject().GetComponent<Text>()->text, "Health +1");
    buy->disableAnim();
    EXPECT_FALSE(title->gameObject().activeInHierarchy());
    buy->setTextCoin("+50");
    EXPECT_EQ(title->gameObject().GetComponent<Text>()->text, "+50");
    EXPECT_TRUE(title->gameObject().activeInHierarchy());
}

