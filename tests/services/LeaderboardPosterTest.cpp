/*
 * Runs the poster in a small built scene and checks which scores reach the leaderboard service, in
 * what order, and what the boards screen shows. SetUp stores 14 stars and 23 kills and makes the
 * probe page answer; startMenu then builds the poster and runs the frames in which it signs in and
 * posts. Whatever the start should meet, such as another service or a lost network, must be set
 * before startMenu. Results are read back from the current service, or from the call log when
 * RecordingService replaces it.
 */
#include "services/LeaderboardPoster.h"

#include "platform/data/SettingsStore.h"
#include "platform/device/Device.h"
#include "platform/device/Leaderboards.h"
#include "platform/ui/UIGraphics.h"
#include "services/LeaderboardScreen.h"
#include "state/SettingsKeys.h"
#include "support/EngineFixture.h"
#include "support/ProjectPatch.h"

using namespace flail;
using namespace flail::test;

namespace {

constexpr char kProbe[] = "https://probe.example.com/";

// Records what the controller asks of the service; its sign-in always fails.
class RecordingService : public LeaderboardService {
public:
    // Borrowed from the test, which reads the log after the service has been handed over.
    std::vector<std::string>* calls;
    explicit RecordingService(std::vector<std::string>* log) : calls(log) {}
    void signIn(const Done& done) override {
        calls->push_back("signIn");
        // Answers within the call itself, so the poster learns of the failure before signIn
        // returns.
        done(false);
    }
    bool signedIn() const override { return false; }
    void postScore(const std::string& board, int score, const Done& done) override {
        calls->push_back(board + " " + std::to_string(score));
        // A score may be posted without a callback, and calling an empty std::function would
        // throw.
        if (done) done(true);
    }
    std::vector<LeaderboardEntry> board(const std::string&) const override { return {}; }
    int revision() const override { return 0; }
};

class LeaderboardPosterTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Puts the probe address into the project's JSON as a page that answers; an address not
        // listed there serves as one that fails.
        usePatchedProject(std::string(R"({"device": {"webPages": {")") + kProbe + R"(": "ok"}}})");
        PlayerPrefs::SetInt(Keys::TOTALSTAR, 14);
        PlayerPrefs::SetInt(Keys::BESTKILL, 23);
    }
    void startMenu(const std::string& probe = kProbe) {
        // The screen starts inactive, so a test that finds it active knows that a request opened
        // it.
        build(R"({"objects": [
          {"name": "Boards", "components": [{"type": "LeaderboardPoster", "probeAddress": ")" + probe +
              R"(", "boardsScreen": "/Screen"}]},
          {"name": "Screen", "active": false, "components": [
            {"type": "LeaderboardScreen", "txtStars": "Stars", "txtKills": "Kills", "txtStatus": "Status"}],
           "children": [{"name": "Stars", "components": [{"type": "Text"}]},
                        {"name": "Kills", "components": [{"type": "Text"}]},
                        {"name": "Status", "components": [{"type": "Text"}]}]}]})");
        frames(2);
    }
    static GameObject* screen() { return LeaderboardPoster::instance->boardsScreen.get(); }
    static int best(const char* board) {
        // An empty board gives -1, which cannot be mistaken for the stored 14, 23 or 31.
        auto entries = LeaderboardService::current().board(board);
        return entries.empty() ? -1 : entries[0].score;
    }
    std::string shown(const char* label) {
        return screen()->transform().Find(label)->gameObject().GetComponent<Text>()->text;
    }
    const char* stars = LeaderboardPoster::LEADERBOARD_STARS;
    const char* kills = LeaderboardPoster::LEADERBOARD_HS;
};

TEST_F(LeaderboardPosterTest, AtStartTheStoredStarTotalAndBestKillArePostedAfterSignIn) {
    startMenu();
    EXPECT_TRUE(LeaderboardService::current().signedIn());
    EXPECT_EQ(best(stars), 14);
    EXPECT_EQ(best(kills), 23);
    EXPECT_FALSE(screen()->activeSelf()) << "the boards are shown only on request";
}

TEST_F(LeaderboardPosterTest, NothingIsPostedAtStartWithoutNetworkOrWhenTheProbeFails) {
    // The first round has no network; the second has one, but its probe address is not in the
    // patched project. Both must stop before the sign-in, so the log stays empty.
    for (bool reachable : {false, true}) {
        SCOPED_TRACE(reachable ? "the probe page does not answer" : "unreachable");
        Device::setNetworkReachable(reachable);
        std::vector<std::string> calls;
        LeaderboardService::use(std::make_unique<RecordingService>(&calls));
        startMenu(reachable ? "https://probe.example.com/gone" : kProbe);
        EXPECT_TRUE(calls.empty()) << "no sign-in attempted, no score posted";
    }
}

TEST_F(LeaderboardPosterTest, AFailedSignInStillPostsBoth) {
    std::vector<std::string> calls;
    LeaderboardService::use(std::make_unique<RecordingService>(&calls));
    startMenu();
    // Comparing the whole log fixes the order too: one sign-in, then stars, then kills, with
    // nothing posted twice.
    EXPECT_EQ(calls, (std::vector<std::string>{"signIn", std::string(stars) + " 14", std::string(kills) + " 23"}));
}

TEST_F(LeaderboardPosterTest, OnRequestTheScreenOpensAndTheStoredValuesArePostedWhenReachable) {
    Device::setNetworkReachable(false);
    startMenu();
    // The endless mode records a new best after the start; the request reads it.
    PlayerPrefs::SetInt(Keys::BESTKILL, 31);
    // Being offline does not stop the screen from opening; it shows its empty text and status, and
    // the post is skipped.
    LeaderboardPoster::instance->showLeaderBoardsUI();
    frames(1);
    EXPECT_TRUE(screen()->activeSelf());
    EXPECT_EQ(best(kills), -1) << "unreachable: not posted";
    EXPECT_EQ(shown("Kills"), "No scores yet");
    EXPECT_EQ(shown("Status"), "OFFLINE");

    Device::setNetworkReachable(true);
    // Asking again with the screen already open must post and refresh the labels.
    LeaderboardPoster::instance->showLeaderBoardsUI();
    frames(1);
    EXPECT_EQ(best(stars), 14);
    EXPECT_EQ(best(kills), 31);
    EXPECT_EQ(shown("Stars"), "1.  Player  14");
    EXPECT_EQ(shown("Kills"), "1.  Player  31");
    EXPECT_EQ(shown("Status"), "");

    LeaderboardPoster::instance->hideLeaderBoardsUI();
    EXPECT_FALSE(screen()->activeSelf());
}

}  // namespace
