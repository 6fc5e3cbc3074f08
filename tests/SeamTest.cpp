// The seam between the game and the engine, checked on the source tree: game
// code reaches the libraries only through platform/'s public headers, and
// platform/ never reaches into the game.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/FlailTest.h"
#include "support/SourceScan.h"

namespace flail::test {
namespace {
const std::vector<std::string>& kGameFolders = kGameFoldersInOrder;

using SeamTest = FlailTest;

TEST_F(SeamTest, GameCodeReachesTheLibrariesOnlyThroughThePlatform) {
    // SDL2 and its companions, Box2D, and the engine's internal headers.
    auto forbidden = [](const std::string& h) {
        return startsWith(h, "SDL") || startsWith(h, "box2d/") || startsWith(h, "Box2D/") ||
               (startsWith(h, "platform/") && h.find("/internal/") != std::string::npos);
    };
    EXPECT_EQ(offenders(kGameFolders, forbidden), "")
        << "game code must use platform/'s public headers, not SDL, Box2D or platform internals";
}

TEST_F(SeamTest, ThePlatformNeverIncludesTheGame) {
    auto forbidden = [](const std::string& h) {
        for (const auto& folder : kGameFolders)
            if (startsWith(h, folder + "/")) return true;
        return false;
    };
    EXPECT_EQ(offenders({"platform"}, forbidden), "") << "platform/ must not depend on the game";
}

// The fixtures of the game's tests only: every other shared fixture is the
// platform's tests' too.
const std::vector<std::string> kGameFixtures = {"FighterFixture", "LevelFixture", "WeaponFixture", "GameTestMain",
                                                 "MenuSaves"};

TEST_F(SeamTest, ThePlatformsTestsNeverIncludeTheGame) {
    auto forbidden = [](const std::string& h) {
        for (const auto& folder : kGameFolders)
            if (startsWith(h, folder + "/")) return true;
        for (const auto& fixture : kGameFixtures)
            if (h == "support/" + fixture + ".h") return true;
        return false;
    };
    std::string shared;
    for (const auto& i : includesUnder("tests/support")) {
        std::string stem = std::filesystem::path(i.where.substr(0, i.where.rfind(':'))).stem().string();
        bool gameFixture = std::find(kGameFixtures.begin(), kGameFixtures.end(), stem) != kGameFixtures.end();
        if (!gameFixture && forbidden(i.header)) shared += "  " + i.where + " includes " + i.header + "\n";
    }
    EXPECT_EQ(offenders({"tests/platform"}, forbidden) + shared, "")
        << "the platform's tests must need the platform alone";
}

// The scan itself finds includes where they are, so the checks above cannot
// pass on an empty tree.
TEST_F(SeamTest, TheScanSeesTheTree) {
    EXPECT_NE(offenders({"platform"}, [](const std::string& h) { return h == "SDL.h"; }), "");
    EXPECT_NE(offenders({"match"}, [](const std::string& h) { return startsWith(h, "platform/"); }), "");
}

}  // namespace
}  // namespace flail::test
