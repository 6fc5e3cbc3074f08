// The seam between the game and the engine, checked on the source tree: game
// code reaches the libraries only through platform/'s public headers, and
// platform/ never reaches into the game.
#include <string>
#include <vector>

#include "support/FlailTest.h"
#include "support/SourceScan.h"

namespace flail::test {
namespace {
const std::vector<std::string> kGameFolders = {"core",   "state",       "fighter",  "control",
                                               "match",  "camera",      "progression", "frontend",
                                               "services", "review",    "app"};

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

// The scan itself finds includes where they are, so the checks above cannot
// pass on an empty tree.
TEST_F(SeamTest, TheScanSeesTheTree) {
    EXPECT_NE(offenders({"platform"}, [](const std::string& h) { return h == "SDL.h"; }), "");
    EXPECT_NE(offenders({"match"}, [](const std::string& h) { return startsWith(h, "platform/"); }), "");
}

}  // namespace
}  // namespace flail::test
