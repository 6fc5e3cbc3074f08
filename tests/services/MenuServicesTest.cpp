// The leaderboards and the sharing panel as a player reaches them from the
// main menu.
#include "support/LevelFixture.h"

#include "platform/data/SettingsStore.h"
#include "platform/device/Device.h"
#include "platform/scene/Transform.h"
#include "platform/ui/UIGraphics.h"
#include "state/SettingsKeys.h"

using namespace flail;
using namespace flail::test;

namespace {

class MenuServicesTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        // A stored marker tells the first-run block that this is no fresh install. Without it that
        // block would put its defaults, such as 300 coins, over the values set below.
        PlayerPrefs::SetInt(Keys::FirstTimePlayGame, 1);
        PlayerPrefs::SetInt(Keys::Classicunlocked, 1);
        // Three stars here and two for the second level make the total of 5 that the stars board
        // shows.
        PlayerPrefs::SetInt(Keys::Classic1, 3);
        PlayerPrefs::SetInt(Keys::levelStars("Classic", 2), 2);
        PlayerPrefs::SetInt(Keys::COIN, 120);
        PlayerPrefs::SetInt(Keys::BESTKILL, 42);
        PlayerPrefs::SetInt(Keys::privacyPanel, 1);
        Device::urlOpener = [this](const std::string& url) { opened.push_back(url); };
    }
    // Looks below ServicesCanvas only. A wrong path comes back as a text naming it, so the failed
    // comparison says what was missing instead of crashing on a null pointer.
    std::string textOf(const std::string& path) const {
        Transform* t = FindObject("ServicesCanvas")->transform().Find(path);
        return t ? t->gameObject().GetComponent<Text>()->text : "(missing " + path + ")";
    }
    std::vector<std::string> opened;
};

TEST_F(MenuServicesTest, TheBoardsButtonShowsTheStarTotalAndTheBestKill) {
    load("Start");
    // Gives the loaded scene two frames to start up before its buttons are pressed.
    frames(2);
    EXPECT_FALSE(visible("ServicesCanvas/Leaderboards"));
    press("Canvas/GUIStart/Leaderboards");
    frames(1);
    EXPECT_TRUE(visible("ServicesCanvas/Leaderboards"));
    EXPECT_EQ(textOf("Leaderboards/Card/Stars/Rows"), "1.  Player  5");
    EXPECT_EQ(textOf("Leaderboards/Card/Kills/Rows"), "1.  Player  42");
    press("ServicesCanvas/Leaderboards/Card/Back");
    EXPECT_FALSE(visible("ServicesCanvas/Leaderboards"));
}

TEST_F(MenuServicesTest, TheSharingPanelPaysTheShareRewardAndCoversItsButton) {
    load("Start");
    frames(2);
    EXPECT_FALSE(visible("ServicesCanvas/Sharing"));
    press("Canvas/GUIStart/Share");
    ASSERT_TRUE(visible("ServicesCanvas/Sharing"));
    press("ServicesCanvas/Sharing/Card/ShareButton");
    EXPECT_EQ(opened.size(), 1u);
    // The 120 coins from SetUp() plus the share reward of 50.
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::COIN), 170);
    // The coin display belongs to the other canvas, which textOf() does not search. Reading it
    // shows that the payout reaches the menu's label as well as the stored value.
    EXPECT_EQ(FindObject("Canvas")->transform().Find("Coins/Amount")->gameObject().GetComponent<Text>()->text, "170");
    EXPECT_TRUE(visible("ServicesCanvas/Sharing/Card/ShareButton/BlockShare")) << "covered once claimed";
    EXPECT_EQ(textOf("Banner/Title"), "+50");
    // The two rewards are claimed separately, so paying for the share must leave the invite button
    // uncovered.
    EXPECT_FALSE(visible("ServicesCanvas/Sharing/Card/InviteButton/BlockInvite"));
    press("ServicesCanvas/Sharing/Card/Back");
    EXPECT_FALSE(visible("ServicesCanvas/Sharing"));
}

}  // namespace
