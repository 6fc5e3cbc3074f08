// Saved keys, the wallet, star records and the shared mode table.
#include <gtest/gtest.h>

#include "platform/data/SettingsStore.h"
#include "state/LevelStars.h"
#include "state/ModeInPlay.h"
#include "state/SettingsKeys.h"
#include "state/Wallet.h"
#include "support/FlailTest.h"

using namespace flail;

// Each test starts with an empty in-memory settings store from the base fixture, so a key the test
// has not set reads as absent.
class StateTest : public test::FlailTest {};

TEST_F(StateTest, WalletMirrorsItsKeys) {
    PlayerPrefs::SetInt(Keys::COIN, 300);
    Wallet::GetCoin();
    EXPECT_EQ(Wallet::coin, 300);
    Wallet::coin -= 120;  // a purchase
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::COIN), 300);  // not written until UpCoin
    Wallet::UpCoin();
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::COIN), 180);

    PlayerPrefs::DeleteKey(Keys::TOTALSTAR);
    Wallet::totalStar = 7;
    // The stale 7 must be overwritten: a missing key sets the field to 0 and does not leave the
    // old value standing.
    Wallet::GetTotalStar();  // absent reads 0
    EXPECT_EQ(Wallet::totalStar, 0);
    Wallet::totalStar = 5;
    Wallet::UpTotalStar();
    // Reading back by the literal text pins the saved key's spelling as well as the value.
    EXPECT_EQ(PlayerPrefs::GetInt("TOTALSTAR"), 5);
}

TEST_F(StateTest, StarRecordsDecode) {
    struct Case {
        int record;
        LevelStars::State state;
        int stars;
    };
    // Records 1 and 3 are star counts of a finished level, but 4 is a marker for open and
    // unfinished, so it decodes to 0 stars, not 4.
    for (Case c : {Case{0, LevelStars::State::Locked, 0}, Case{4, LevelStars::State::Open, 0},
                   Case{1, LevelStars::State::Completed, 1}, Case{3, LevelStars::State::Completed, 3}}) {
        LevelStars s = decodeLevelStars(c.record);
        EXPECT_EQ(s.state, c.state) << c.record;
        EXPECT_EQ(s.stars, c.stars) << c.record;
    }
}

TEST_F(StateTest, StarTotalCountsOpenLevelsAsZero) {
    PlayerPrefs::SetInt("Classic1", 3);
    PlayerPrefs::SetInt("Classic2", 4);
    PlayerPrefs::SetInt("Classic3", 2);
    PlayerPrefs::SetInt("Classic5", 1);  // beyond the counted levels
    // 3 + 0 + 2 = 5: the 4 in Classic2 means open, the absent Classic4 adds nothing, and Classic5
    // lies past the limit of 4. Adding raw records would give 9.
    EXPECT_EQ(starTotalOfMode("Classic", 4), 5);
    EXPECT_EQ(Keys::mission("Classic", "3", 'B'), "Classic3MissionB");
    EXPECT_EQ(Keys::modeUnlocked("Ninja"), "Ninjaunlocked");
}

TEST_F(StateTest, ModeLookupKeepsTheLastMatch) {
    // The table and the last match are static, so both are emptied here to make the first lookup
    // run with neither.
    ModeInPlay::MODEINFOS.reset();
    ModeInPlay::CURMODEINFO.reset();
    EXPECT_EQ(ModeInPlay::_MODEINFO("Classic"), nullptr);  // before the mode list ran
    auto table = std::make_shared<std::vector<MODEINFO>>();
    table->push_back({"Classic", "Classic", 10, 0, "", 0, "", ""});
    table->push_back({"Ninja", "Ninja", 10, 500, "", 1, "", ""});
    // A second entry under the same key, told apart by its nameUI, shows which duplicate a lookup
    // picks.
    table->push_back({"Ninja", "Second", 10, 900, "", 2, "", ""});
    ModeInPlay::CreateClould(table);
    MODEINFO* ninja = ModeInPlay::_MODEINFO("Ninja");
    ASSERT_NE(ninja, nullptr);
    EXPECT_EQ(ninja->nameUI, "Ninja");  // the first match
    // Once something has matched, an unknown key gives a non-null result, so a null check does not
    // detect it.
    EXPECT_EQ(ModeInPlay::_MODEINFO("Pirate"), ninja);  // no match: the previous one again
    (*table)[0].keyNext = "Ninja";  // the same table, not a copy
    EXPECT_EQ(ModeInPlay::_MODEINFO("Classic")->keyNext, "Ninja");
    ModeInPlay::MODEINFOS.reset();
    ModeInPlay::CURMODEINFO.reset();
}
