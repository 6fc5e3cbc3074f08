// The order of the game's folders, checked on the source tree: a folder
// includes only its own headers and those of the folders before it, so no
// two folders lean on each other. The review scenes' drivers come just
// below app/, which alone includes them.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/FlailTest.h"
#include "support/SourceScan.h"

namespace flail::test {
namespace {

// Where a header's folder stands in the order, or -1 for one outside the game.
int placeOf(const std::string& header) {
    size_t slash = header.find('/');
    if (slash == std::string::npos) return -1;
    const auto& order = kGameFoldersInOrder;
    auto at = std::find(order.begin(), order.end(), header.substr(0, slash));
    return at == order.end() ? -1 : int(at - order.begin());
}

// Every include of a folder above the including one.
std::string includesAgainstTheOrder() {
    std::string out;
    for (size_t place = 0; place < kGameFoldersInOrder.size(); ++place)
        out += offenders({kGameFoldersInOrder[place]}, [&](const std::string& h) { return placeOf(h) > int(place); });
    return out;
}

using FolderOrderTest = FlailTest;

TEST_F(FolderOrderTest, NoGameFolderIncludesOneAboveIt) {
    EXPECT_EQ(includesAgainstTheOrder(), "")
        << "a lower folder learns about the level from state/LevelRules.h and tells a higher one through a "
           "hook it registers (fighter/FightEvents.h, match/MatchEvents.h, progression/MenuEvents.h)";
}

// A folder of game code missing from the order would never be checked.
TEST_F(FolderOrderTest, EveryGameFolderHasItsPlace) {
    const std::vector<std::string> notGame = {"platform", "tests", "bench", "fuzz", "tools", "assets", "scripts"};
    std::vector<std::string> unplaced;
    for (const auto& entry : std::filesystem::directory_iterator(FLAIL_SOURCE_DIR)) {
        std::string name = entry.path().filename().string();
        if (!entry.is_directory() || name.front() == '.' || startsWith(name, "build")) continue;
        if (std::find(notGame.begin(), notGame.end(), name) != notGame.end()) continue;
        if (!sourceFilesUnder(name).empty() && placeOf(name + "/") < 0) unplaced.push_back(name);
    }
    EXPECT_EQ(unplaced, std::vector<std::string>{});
}

// The scan finds includes where they are and reads their folders, so the
// check above cannot pass on an empty tree or a folder it fails to place.
TEST_F(FolderOrderTest, TheScanSeesIncludesDownTheOrder) {
    EXPECT_NE(offenders({"match"}, [](const std::string& h) { return placeOf(h) == placeOf("fighter/"); }), "");
    EXPECT_EQ(placeOf("review/Heartbeat.h"), placeOf("app/Game.h") - 1);
    EXPECT_EQ(placeOf("platform/core/Engine.h"), -1);
    EXPECT_EQ(placeOf("nlohmann/json.hpp"), -1);
}

}  // namespace
}  // namespace flail::test
