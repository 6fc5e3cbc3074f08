// The main menu's booster shop and upgrade panel as a player meets them:
// every entry charges its own price, a purchase short of coins changes
// nothing, each purchase is on disk at once, upgrades last into the next
// level and past a restart of the game.
#include <filesystem>
#include <fstream>
#include <optional>

#include <nlohmann/json.hpp>

#include "support/LevelFixture.h"
#include "support/TempDir.h"

#include "fighter/Health.h"
#include "platform/anim/Tween.h"
#include "platform/anim/internal/TweenSystem.h"
#include "platform/data/SettingsStore.h"
#include "platform/render/Screen.h"
#include "platform/ui/UILayout.h"
#include "platform/ui/UIGraphics.h"
#include "progression/BoosterManager.h"
#include "state/SettingsKeys.h"
#include "state/Wallet.h"

using namespace flail;
using namespace flail::test;

namespace {
const char* kShop = "Canvas/GUIBoosters";
const char* kUpgrades = "Canvas/GUIBoosters/Upgrades/Card";
const char* kBanner = "Canvas/GUIBoosters/BuyBanner";
std::string item(const std::string& name) { return std::string(kShop) + "/Boosters/" + name; }
std::string upgrade(const std::string& name) { return std::string(kUpgrades) + "/" + name; }
}  // namespace

class ShopTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        engine->addSubsystem(std::make_unique<TweenSystem>());  // the panels pop in
    }
    void TearDown() override {
        LevelTest::TearDown();
    }
    // The store kept in a file, as the game keeps it; the file's path.
    std::filesystem::path storeOnDisk(const std::string& prefix) {
        folder_.emplace(prefix);
        PlayerPrefs::open(*folder_ / "settings.json");
        return *folder_ / "settings.json";
    }
    // A player past the first run (its defaults written) with `coins`, in the shop.
    void openShopWith(int coins) {
        load("Start");
        PlayerPrefs::SetInt(Keys::COIN, coins);
        load("Start");
        press("Canvas/GUIStart/Shop");
        frames(1);
    }
    void closeShop() { press(std::string(kShop) + "/Back"); }
    std::string textOf(const std::string& path) const { return objectAt(path)->GetComponent<Text>()->text; }
    std::string coinsShown() const { return textOf("Canvas/Coins/Amount"); }
    nlohmann::json onDisk(const std::filesystem::path& file) const {
        std::ifstream saved(file);
        return nlohmann::json::parse(saved)["ints"];
    }

private:
    std::optional<TempFolder> folder_;
};

TEST_F(ShopTest, EachEntryChargesItsOwnPriceAndAddsOneToItsStock) {
    struct Case { const char* entry; const char* key; int price; const char* banner; } cases[] = {
        {"ItemHealth", Keys::BOOSTER_HEALTH, 50, "Health +1"},
        {"ItemStrength", Keys::BOOSTER_STRENGH, 100, "Strength +1"},
        {"ItemKill", Keys::BOOSTER_KILL, 200, "Kill all +1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        PlayerPrefs::reset();
        openShopWith(1000);
        int stock = PlayerPrefs::GetInt(c.key);
        EXPECT_EQ(textOf(item(c.entry) + "/Stock"), "X " + std::to_string(stock));
        EXPECT_EQ(textOf(item(c.entry) + "/Buy/Price"), std::to_string(c.price));
        EXPECT_FALSE(visible(kBanner));

        press(item(c.entry) + "/Buy");
        EXPECT_EQ(Wallet::coin, 1000 - c.price);
        EXPECT_EQ(PlayerPrefs::GetInt(Keys::COIN), 1000 - c.price);
        EXPECT_EQ(PlayerPrefs::GetInt(c.key), stock + 1);
        EXPECT_EQ(textOf(item(c.entry) + "/Stock"), "X " + std::to_string(stock + 1));
        EXPECT_EQ(coinsShown(), std::to_string(1000 - c.price));
        // The banner's first showing keeps its text.
        frames(2);
        EXPECT_TRUE(visible(kBanner));
        EXPECT_EQ(textOf(std::string(kBanner) + "/Panel/Title"), c.banner);
    }
}

// The purchase banner pops up clear of the ad banner (50 of 720 units at the
// bottom edge), on a wide screen and on a tablet's.
TEST_F(ShopTest, ThePurchaseBannerStaysClearOfTheAdBanner) {
    openShopWith(1000);
    press(item("ItemHealth") + "/Buy");
    frames(30);  // popped to its full size
    ASSERT_TRUE(visible(kBanner));
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{1024, 768}}) {
        SCOPED_TRACE(testing::Message() << w << " x " << h);
        Screen::setSize(w, h);
        frames(1);
        Rect banner = objectAt(kBanner)->GetComponent<RectTransform>()->screenRect();
        EXPECT_GT(banner.y, float(h) * 50.f / 720.f);
    }
    Screen::setSize(1280, 720);
}

TEST_F(ShopTest, APurchaseShortOfCoinsChangesNothing) {
    openShopWith(199);
    int stock = PlayerPrefs::GetInt(Keys::BOOSTER_KILL);
    press(item("ItemKill") + "/Buy");
    EXPECT_EQ(Wallet::coin, 199);
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::COIN), 199);
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::BOOSTER_KILL), stock);
    EXPECT_EQ(textOf(item("ItemKill") + "/Stock"), "X " + std::to_string(stock));
    EXPECT_EQ(coinsShown(), "199");
    frames(2);
    EXPECT_FALSE(visible(kBanner));
}

TEST_F(ShopTest, APurchaseWithExactlyItsPriceLeavesNothing) {
    openShopWith(200);  // kill-all costs 200
    int stock = PlayerPrefs::GetInt(Keys::BOOSTER_KILL);
    press(item("ItemKill") + "/Buy");
    EXPECT_EQ(Wallet::coin, 0);
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::COIN), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::BOOSTER_KILL), stock + 1);
    EXPECT_EQ(coinsShown(), "0");
}

TEST_F(ShopTest, APurchaseAddsToTheStockAsStoredNowAndIsOnDiskAtOnce) {
    auto file = storeOnDisk("shop");
    openShopWith(500);
    // Spent elsewhere since the panel opened (the stock read then was 1).
    PlayerPrefs::SetInt(Keys::BOOSTER_STRENGH, 5);
    press(item("ItemStrength") + "/Buy");
    // The purchase has to add to the 5 stored now. Adding to the 1 read when the panel opened
    // would store 2 and lose what was gained in between.
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::BOOSTER_STRENGH), 6);
    EXPECT_EQ(textOf(item("ItemStrength") + "/Stock"), "X 6");
    // The file is read straight after the press, with no save or frame in between, so the purchase
    // itself must have written it: 500 - 100 = 400 coins and 5 + 1 boosters.
    nlohmann::json saved = onDisk(file);
    EXPECT_EQ(saved["COIN"], 400);
    EXPECT_EQ(saved["BOOSTER_STRENGH"], 6);
}

TEST_F(ShopTest, AShopReopenedWhileItPopsOutOpensFullSize) {
    openShopWith(300);
    // These references stay good through closing and reopening, because no scene is loaded in
    // between.
    Transform& card = objectAt(std::string(kShop) + "/Boosters")->transform();
    Transform& upgrades = objectAt(kUpgrades)->transform();
    realSeconds(1.2f);
    EXPECT_FLOAT_EQ(card.localScale().x, 1);
    // Other tweens of the menu may be running, so the later count is taken relative to this one,
    // once both cards have finished popping in.
    size_t settled = Tween::activeCount();
    closeShop();
    // Short enough that the pop-out is still running when the shop is reopened. If it kept running
    // beside the new pop-in, it could shrink the card again or hide it.
    realSeconds(0.3f);
    press("Canvas/GUIStart/Shop");
    frames(1);
    // Only the two cards' pop-ins run: the pop-outs were stopped.
    EXPECT_EQ(Tween::activeCount(), settled + 2);
    realSeconds(1.2f);
    EXPECT_FLOAT_EQ(card.localScale().x, 1);
    EXPECT_FLOAT_EQ(upgrades.localScale().x, 1);
}

TEST_F(ShopTest, AnUpgradeWithExactlyItsPriceLeavesNothingAndTheNextCostsOneHundredMore) {
    struct Case { const char* row; const char* priceKey; const char* totalKey; } cases[] = {
        {"HealthUpgrade", Keys::healthpower, Keys::incTotalhealth},
        {"StrengthUpgrade", Keys::strength, Keys::incTotalstrength}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        PlayerPrefs::reset();
        openShopWith(100);
        EXPECT_EQ(textOf(upgrade(c.row) + "/Buy/Price"), "100");
        EXPECT_EQ(textOf(upgrade(c.row) + "/Total"), "20");
        EXPECT_FALSE(visible(upgrade(c.row) + "/Block"));

        press(upgrade(c.row) + "/Buy");
        EXPECT_EQ(Wallet::coin, 0);
        EXPECT_EQ(PlayerPrefs::GetInt(Keys::COIN), 0);
        EXPECT_EQ(PlayerPrefs::GetInt(c.priceKey), 200);
        EXPECT_EQ(PlayerPrefs::GetInt(c.totalKey), 22);
        EXPECT_EQ(textOf(upgrade(c.row) + "/Buy/Price"), "200");
        EXPECT_EQ(textOf(upgrade(c.row) + "/Total"), "22");
        EXPECT_EQ(coinsShown(), "0");
        EXPECT_TRUE(visible(upgrade("HealthUpgrade/Block")));
        EXPECT_TRUE(visible(upgrade("StrengthUpgrade/Block")));

        // Short now: nothing changes.
        press(upgrade(c.row) + "/Buy");
        EXPECT_EQ(PlayerPrefs::GetInt(c.priceKey), 200);
        EXPECT_EQ(PlayerPrefs::GetInt(c.totalKey), 22);

        // Opening the panel again shows what is stored and writes nothing.
        closeShop();
        press("Canvas/GUIStart/Shop");
        frames(1);
        EXPECT_EQ(PlayerPrefs::GetInt(c.totalKey), 22);
        EXPECT_EQ(textOf(upgrade(c.row) + "/Total"), "22");
        EXPECT_EQ(textOf(upgrade(c.row) + "/Buy/Price"), "200");
    }
}

TEST_F(ShopTest, HealthUpgradesRaiseThePlayersMaximumInTheNextLevelAndAfterARestart) {
    auto file = storeOnDisk("upgrade");
    openShopWith(2000);
    press(upgrade("HealthUpgrade/Buy"));
    press(upgrade("HealthUpgrade/Buy"));
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::COIN), 2000 - 100 - 200);

    load("Classic_1");
    EXPECT_EQ(playerHealth().health, 24);
    startFight();
    playerHealth().changeHealth(12);
    EXPECT_FLOAT_EQ(hudFill("PlaHealthFill"), 0.5f);
    EXPECT_EQ(playerHealth().perHealthLeft(), 50);

    // The game started again: only what is on disk is left.
    PlayerPrefs::open(file);
    Wallet::reset();
    load("Classic_1");
    EXPECT_EQ(playerHealth().health, 24);
}
