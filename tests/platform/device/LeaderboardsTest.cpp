#include "platform/device/Leaderboards.h"

#include <filesystem>
#include <fstream>

#include "platform/core/internal/EngineState.h"
#include "platform/data/SettingsStore.h"
#include "platform/device/Device.h"
#include "support/EngineFixture.h"
#include "support/FaultyFileSystem.h"
#include "support/TempDir.h"

using namespace flail;
using namespace flail::test;
namespace fs = std::filesystem;

namespace {

class LeaderboardsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        file = (dir / LocalLeaderboards::kFileName).string();
    }
    static bool post(LeaderboardService& service, const std::string& board, int score) {
        bool answered = false, ok = false;
        service.postScore(board, score, [&](bool result) { answered = true; ok = result; });
        EXPECT_TRUE(answered);
        return ok;
    }
    static int bestOf(const LeaderboardService& service, const std::string& board) {
        auto entries = service.board(board);
        return entries.empty() ? -1 : entries[0].score;
    }

    TempFolder dir{"flail-boards"};
    std::string file;
};

TEST_F(LeaderboardsTest, BoardsKeepThePlayersBestAndAnswerOnlyWhileReachable) {
    LocalLeaderboards boards(file);
    bool signedIn = true;
    Device::setNetworkReachable(false);
    boards.signIn([&](bool ok) { signedIn = ok; });
    EXPECT_FALSE(signedIn);
    EXPECT_FALSE(boards.signedIn());
    EXPECT_FALSE(post(boards, "stars", 7));
    EXPECT_TRUE(boards.board("stars").empty()) << "nothing is posted while unreachable";

    Device::setNetworkReachable(true);
    boards.signIn([&](bool ok) { signedIn = ok; });
    EXPECT_TRUE(signedIn);
    EXPECT_TRUE(post(boards, "stars", 7));
    int seen = boards.revision();
    EXPECT_TRUE(post(boards, "stars", 3));
    EXPECT_EQ(boards.revision(), seen) << "a lower score changes nothing";
    EXPECT_TRUE(post(boards, "kills", 12));
    ASSERT_EQ(boards.board("stars").size(), 1u);
    EXPECT_EQ(boards.board("stars")[0].player, LocalLeaderboards::kPlayerName);
    EXPECT_EQ(bestOf(boards, "stars"), 7);
    EXPECT_EQ(bestOf(boards, "kills"), 12);
    EXPECT_TRUE(boards.board("other").empty());

    // The first object is still alive here, so the scores must have been saved by the posts and
    // not by a destructor.
    LocalLeaderboards reopened(file);
    EXPECT_EQ(bestOf(reopened, "stars"), 7) << "kept in the file";
    EXPECT_EQ(bestOf(reopened, "kills"), 12);
}

TEST_F(LeaderboardsTest, AFailedOrCutShortWriteKeepsTheBoardsOnDisk) {
    FaultyFileSystem faulty;
    {
        LocalLeaderboards boards(file, faulty);
        ASSERT_TRUE(post(boards, "stars", 5));
        faulty.fail("write", 2);  // the second save's write, left half done
        EXPECT_FALSE(post(boards, "stars", 9)) << "the failed save is reported";
        EXPECT_EQ(bestOf(boards, "stars"), 9) << "and the score waits in memory";
    }
    EXPECT_EQ(bestOf(LocalLeaderboards(file), "stars"), 5) << "the file on disk is the last good one";

    // Counts start again from zero, so the rename that crashes is the first one made by the new
    // object below.
    faulty.clearFaults();
    faulty.resetCounts();
    {
        LocalLeaderboards boards(file, faulty);
        faulty.crash("rename", 1);
        EXPECT_THROW(post(boards, "stars", 11), SimulatedCrash);
    }
    EXPECT_EQ(bestOf(LocalLeaderboards(file), "stars"), 5) << "a crash before the rename loses nothing";

    {
        // Saving 8 over the good file leaves the earlier 5 as the backup. That is why 5 comes back
        // after the damage, and not 8.
        LocalLeaderboards boards(file);
        ASSERT_TRUE(post(boards, "stars", 8));
    }
    // The temporary stream closes at the end of the statement, so the broken text is on disk
    // before the next line reads it.
    std::ofstream(file, std::ios::trunc) << "{\"ints\": {\"stars/Pla";  // damaged on disk
    EXPECT_EQ(bestOf(LocalLeaderboards(file), "stars"), 5) << "a damaged file falls back to its backup";
}

// Restored from the backup, the boards are written back at once: otherwise the
// damaged file stays missing until the next record, restored at every start.
TEST_F(LeaderboardsTest, BoardsRestoredFromTheBackupAreWrittenBackAtOnce) {
    {
        LocalLeaderboards boards(file);
        ASSERT_TRUE(post(boards, "stars", 5));
        ASSERT_TRUE(post(boards, "stars", 6));
    }
    std::ofstream(file, std::ios::trunc) << "{\"ints\": {\"stars/Pla";
    EXPECT_EQ(bestOf(LocalLeaderboards(file), "stars"), 5);
    ASSERT_TRUE(fs::exists(file)) << "written back";
    EXPECT_EQ(SettingsStore(file).GetInt("stars/Player"), 5);
    EXPECT_TRUE(fs::exists(file + ".corrupt-1"));
    EXPECT_EQ(bestOf(LocalLeaderboards(file), "stars"), 5);
    EXPECT_FALSE(fs::exists(file + ".corrupt-2")) << "the next start finds nothing to mend";
}

TEST_F(LeaderboardsTest, TheGamesServiceKeepsItsFileBesideTheSettings) {
    EXPECT_TRUE(post(LeaderboardService::current(), "stars", 4));
    EXPECT_FALSE(fs::exists(dir / LocalLeaderboards::kFileName)) << "in memory while the settings are";

    // The settings must be open before the reset, because the service created after it takes its
    // place from them.
    PlayerPrefs::open(settingsFileIn(dir.string()));
    internal::resetLeaderboards();
    EXPECT_TRUE(post(LeaderboardService::current(), "stars", 6));
    EXPECT_EQ(bestOf(LocalLeaderboards(file), "stars"), 6);
}

}  // namespace
