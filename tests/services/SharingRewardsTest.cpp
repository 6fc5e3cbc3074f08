/*
 * Drives the sharing panel through a scene with two covers, a banner, a coin label and a menu
 * label, and checks that the share and invite rewards pay 50 coins each, once. The claim state
 * lives in PlayerPrefs: a stored 0 means claimed, while 1 or a missing key leaves the reward open.
 * Tests store the state they need first and then call openPanel(), which builds the scene and
 * shows the window. Links go to a recorder in place of the device's opener, so the tests can
 * compare what was opened and in which order.
 */
#include "services/SharingRewards.h"

#include <filesystem>

#include "platform/data/SettingsStore.h"
#include "platform/device/Device.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UIGraphics.h"
#include "state/SettingsKeys.h"
#include "state/Wallet.h"
#include "support/EngineFixture.h"
#include "support/ProjectPatch.h"
#include "support/TempDir.h"

using namespace flail;
using namespace flail::test;
namespace fs = std::filesystem;

namespace {

class SharingRewardsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        usePatchedProject(R"({"links": {"shareGame": "https://example.com/share",
                                        "inviteFriends": "https://example.com/invite"}})");
        Device::urlOpener = [this](const std::string& url) { opened.push_back(url); };
        // A start of 100 makes the totals easy to read: 150 after one reward, 200 after both.
        PlayerPrefs::SetInt(Keys::COIN, 100);
    }
    void openPanel() {
        build(R"({"objects": [
          {"name": "Sharing", "components": [{"type": "SharingRewards", "faceWindow": "/Window",
            "blockShare": "/Window/BlockShare", "blockInvite": "/Window/BlockInvite",
            "buyComplete": "/Banner", "coinText": "/Coins", "menuLabel": "/ShareLabel"}]},
          {"name": "ShareLabel", "components": [{"type": "Text"}]},
          {"name": "Window", "children": [{"name": "BlockShare"}, {"name": "BlockInvite"}]},
          {"name": "Banner", "components": [{"type": "PurchaseBanner", "txtTitle": "Title"}],
           "children": [{"name": "Title", "components": [{"type": "Text"}]}]},
          {"name": "Coins", "components": [{"type": "Text"}]}]})");
        manager = SharingRewards::Instance.get();
        ASSERT_NE(manager, nullptr);
        // Found while active: the banner hides at its first update.
        for (const char* path : {"/Banner", "/Banner/Title"}) objects[path] = FindObject(path);
        // The covers come from the manager's own fields, so covered() looks at the very objects
        // the manager switches.
        objects["/Window/BlockShare"] = manager->blockShare;
        objects["/Window/BlockInvite"] = manager->blockInvite;
        frames(1);
        manager->activeFaceWindow(true);
    }
    // An active cover means the reward is claimed. The name must be one that openPanel() stored,
    // since at() throws for others.
    bool covered(const char* cover) { return objects.at(std::string("/Window/") + cover)->activeSelf(); }
    int coins() const { return PlayerPrefs::GetInt(Keys::COIN); }
    std::string banner() { return objects.at("/Banner/Title")->GetComponent<Text>()->text; }
    std::string menuLabel() { return FindObject("/ShareLabel")->GetComponent<Text>()->text; }

    SharingRewards* manager = nullptr;
    std::map<std::string, Ref<GameObject>> objects;
    std::vector<std::string> opened;
};

TEST_F(SharingRewardsTest, AFreshInstallClaimsEachRewardOnceAndEachPaysOnlyItsOwn) {
    openPanel();
    EXPECT_FALSE(objects.at("/Banner")->activeSelf());
    EXPECT_FALSE(covered("BlockShare"));
    EXPECT_FALSE(covered("BlockInvite"));

    manager->shareGame();
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/share"});
    EXPECT_EQ(coins(), 150);
    EXPECT_EQ(banner(), "+50");
    EXPECT_EQ(FindObject("/Coins")->GetComponent<Text>()->text, "150");
    EXPECT_TRUE(covered("BlockShare"));
    EXPECT_FALSE(covered("BlockInvite")) << "the invite reward is still to claim";
    // The default of -1 tells a stored 0 from a missing key, which a default of 0 would hide.
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::FB_SHARE, -1), 0);
    EXPECT_FALSE(PlayerPrefs::HasKey(Keys::FB_INVITE));

    // Both routes to the reward are tried again, through the link and by the direct call, and
    // neither may pay twice.
    manager->shareGame();
    manager->AddCoinOnShare();
    EXPECT_EQ(opened.size(), 2u) << "sharing again still opens the link";
    EXPECT_EQ(coins(), 150) << "but pays nothing";

    EXPECT_EQ(menuLabel(), "SHARE +50") << "one reward is left";
    manager->inviteFriends();
    EXPECT_EQ(opened.back(), "https://example.com/invite");
    EXPECT_EQ(coins(), 200);
    EXPECT_EQ(menuLabel(), "SHARE") << "the menu promises nothing more";
    manager->AddCoinOnInvite();
    EXPECT_EQ(coins(), 200);
    EXPECT_TRUE(covered("BlockInvite"));
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::FB_INVITE, -1), 0);
}

TEST_F(SharingRewardsTest, ClaimedRewardsStayClaimedUntilReArmedOnRequest) {
    // Seeded before the panel opens, as a save from an earlier session would be.
    PlayerPrefs::SetInt(Keys::FB_SHARE, 0);
    PlayerPrefs::SetInt(Keys::FB_INVITE, 0);
    openPanel();
    EXPECT_TRUE(covered("BlockShare"));
    EXPECT_TRUE(covered("BlockInvite"));
    EXPECT_EQ(menuLabel(), "SHARE") << "a save with both claimed";
    manager->AddCoinOnShare();
    manager->AddCoinOnInvite();
    EXPECT_EQ(coins(), 100);

    manager->resetInvite_Share(false);
    EXPECT_TRUE(covered("BlockShare"));
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::FB_SHARE, -1), 0) << "false stores nothing";

    manager->resetInvite_Share(true);
    EXPECT_FALSE(covered("BlockShare"));
    EXPECT_FALSE(covered("BlockInvite"));
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::FB_SHARE), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::FB_INVITE), 1);
    // Three calls but only two payments: 100 + 50 for the share, nothing for its repeat, + 50 for
    // the invite.
    manager->AddCoinOnShare();
    manager->AddCoinOnShare();
    manager->AddCoinOnInvite();
    EXPECT_EQ(coins(), 200) << "each re-armed reward pays once";

    // Re-arming is no player's control: a scene cannot bind it to a button.
    const auto* type = TypeInfo::find("SharingRewards");
    ASSERT_NE(type, nullptr);
    // Both lookups are needed, since an operation could be registered with an argument or without
    // one.
    EXPECT_FALSE(type->hasOperationWithArgument("resetInvite_Share"));
    EXPECT_FALSE(type->hasOperation("resetInvite_Share"));
}

TEST_F(SharingRewardsTest, ARefusedLinkPaysNothingAndAClaimSavesCoinsAndFlagInOneSave) {
    // Takes the place of the fixture's links: the share link now has a scheme that must not be
    // opened, and the invite link is absent.
    usePatchedProject(R"({"links": {"shareGame": "javascript:alert"}})");
    TempFolder dir("flail-share");
    PlayerPrefs::open(settingsFileIn(dir.string()));
    // The coins are set again because the store now works on the file opened just above.
    PlayerPrefs::SetInt(Keys::COIN, 100);
    openPanel();
    manager->shareGame();
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(coins(), 100);
    EXPECT_FALSE(covered("BlockShare"));

    manager->inviteFriends();  // no invite link configured
    EXPECT_EQ(coins(), 100);

    // Puts the state before the claim on disk, 100 coins and no flag, so that the claim's own save
    // moves exactly this to the backup.
    ASSERT_TRUE(PlayerPrefs::Save());
    // Called directly, since the refused link keeps shareGame() from paying.
    manager->AddCoinOnShare();
    // A second store reads the file itself, so values that exist only in memory cannot satisfy the
    // checks.
    SettingsStore onDisk(settingsFileIn(dir.string()));
    EXPECT_EQ(onDisk.GetInt(Keys::COIN), 150);
    EXPECT_EQ(onDisk.GetInt(Keys::FB_SHARE, -1), 0);
    // The backup is the file before the last save: one save for coins and
    // flag leaves the file from before the claim there.
    SettingsStore before(settingsFileIn(dir.string()) + ".bak");
    EXPECT_EQ(before.GetInt(Keys::COIN), 100);
    EXPECT_FALSE(before.HasKey(Keys::FB_SHARE));
}

}  // namespace
