// The seam between the game and the engine, checked on the source tree: game
// code reaches the libraries only through platform/'s public headers, and
// platform/ never reaches into the game.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "support/FlailTest.h"

namespace flail::test {
namespace {
namespace fs = std::filesystem;

const std::vector<std::string> kGameFolders = {"core",   "state",       "fighter",  "control",
                                               "match",  "camera",      "progression", "frontend",
                                               "services", "review",    "app"};

struct Include {
    std::string where;  // "file:line"
    std::string header;
};

// The header named by an #include line, "" for any other line.
std::string includedHeader(const std::string& line) {
    size_t hash = line.find_first_not_of(" \t");
    if (hash == std::string::npos || line[hash] != '#') return "";
    size_t word = line.find_first_not_of(" \t", hash + 1);
    if (word == std::string::npos || line.compare(word, 7, "include") != 0) return "";
    size_t open = line.find_first_of("<\"", word + 7);
    if (open == std::string::npos) return "";
    size_t close = line.find_first_of(">\"", open + 1);
    return close == std::string::npos ? "" : line.substr(open + 1, close - open - 1);
}

bool startsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

void addIncludesOf(const fs::path& file, std::vector<Include>& found) {
    std::ifstream in(file);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        std::string header = includedHeader(line);
        if (!header.empty())
            found.push_back({fs::relative(file, FLAIL_SOURCE_DIR).string() + ":" + std::to_string(n), header});
    }
}

std::vector<Include> includesUnder(const std::string& folder) {
    std::vector<Include> found;
    fs::path root = fs::path(FLAIL_SOURCE_DIR) / folder;
    if (!fs::is_directory(root)) return found;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        auto ext = entry.path().extension();
        if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp")) addIncludesOf(entry.path(), found);
    }
    return found;
}

using Forbidden = std::function<bool(const std::string& header)>;

std::string listed(const std::vector<Include>& includes, const Forbidden& forbidden) {
    std::string out;
    for (const auto& i : includes)
        if (forbidden(i.header)) out += "  " + i.where + " includes " + i.header + "\n";
    return out;
}

// Every include under `folders` that matches `forbidden`, one per line.
std::string offenders(const std::vector<std::string>& folders, const Forbidden& forbidden) {
    std::string out;
    for (const auto& folder : folders) out += listed(includesUnder(folder), forbidden);
    return out;
}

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

// The platform's tests build without the game (flail_platform_tests), and so
// does every fixture they may share with the game's tests: all of
// tests/support but these, which only the game's tests (flail_tests) use.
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
    std::vector<Include> shared;
    for (const auto& i : includesUnder("tests/support")) {
        std::string stem = fs::path(i.where.substr(0, i.where.rfind(':'))).stem().string();
        if (std::find(kGameFixtures.begin(), kGameFixtures.end(), stem) == kGameFixtures.end()) shared.push_back(i);
    }
    EXPECT_EQ(offenders({"tests/platform"}, forbidden) + listed(shared, forbidden), "")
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
