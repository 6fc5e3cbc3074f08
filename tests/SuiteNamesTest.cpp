// Every test suite is named after the file it is in (XTest.cpp holds XTest,
// or XSomethingTest beside it), and no two files share a suite, so a failing
// test's name says which file to open. A file on a shared fixture names it
// for itself: `using LifecycleTest = EngineTest;`.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "support/FlailTest.h"

namespace flail::test {
namespace {
namespace fs = std::filesystem;

struct Suite {
    std::string file;  // relative to tests/
    int line = 0;
    std::string name;
};

// The suite named by a TEST, TEST_F, TEST_P or TYPED_TEST line, "" for any other line.
std::string suiteOn(const std::string& line) {
    size_t start = line.find_first_not_of(" \t"), open = line.find('(');
    if (start == std::string::npos || open == std::string::npos || open < start) return "";
    std::string macro = line.substr(start, open - start);
    if (macro != "TEST" && macro != "TEST_F" && macro != "TEST_P" && macro != "TYPED_TEST" && macro != "TYPED_TEST_P")
        return "";
    size_t from = line.find_first_not_of(" \t", open + 1), comma = line.find(',', open);
    if (from == std::string::npos || comma == std::string::npos) return "";
    size_t to = line.find_last_not_of(" \t", comma - 1);
    return line.substr(from, to + 1 - from);
}

std::vector<Suite> suitesUnder(const fs::path& root) {
    std::vector<Suite> found;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".cpp") continue;
        std::ifstream in(entry.path());
        std::string text;
        for (int n = 1; std::getline(in, text); ++n) {
            std::string suite = suiteOn(text);
            if (!suite.empty()) found.push_back({fs::relative(entry.path(), root).string(), n, suite});
        }
    }
    return found;
}

// "file:line suite" for every suite not named after its file, and for every
// suite that two files use.
std::string misnamed(const std::vector<Suite>& suites) {
    std::string out;
    std::map<std::string, std::set<std::string>> filesOf;
    for (const auto& s : suites) {
        filesOf[s.name].insert(s.file);
        std::string stem = fs::path(s.file).stem().string();
        if (stem.size() > 4 && stem.ends_with("Test")) stem.resize(stem.size() - 4);
        if (!s.name.starts_with(stem))
            out += "  " + s.file + ":" + std::to_string(s.line) + " " + s.name + " is not named after its file\n";
    }
    for (const auto& [name, files] : filesOf)
        if (files.size() > 1) {
            out += "  " + name + " is in";
            for (const auto& file : files) out += " " + file;
            out += "\n";
        }
    return out;
}

using SuiteNamesTest = FlailTest;

TEST_F(SuiteNamesTest, EverySuiteIsNamedAfterItsOwnFile) {
    std::vector<Suite> suites = suitesUnder(fs::path(FLAIL_SOURCE_DIR) / "tests");
    EXPECT_EQ(misnamed(suites), "") << "name each suite after its file, e.g. using TransformTest = EngineTest;";
    // The scan sees the tree: this very test, and some hundreds of others.
    EXPECT_GT(suites.size(), 300u);
    EXPECT_TRUE(std::any_of(suites.begin(), suites.end(), [](const Suite& s) {
        return s.file == "SuiteNamesTest.cpp" && s.name == "SuiteNamesTest";
    }));
}

TEST_F(SuiteNamesTest, AForeignOrSharedSuiteIsNamedWithItsFiles) {
    std::vector<Suite> suites = {{"platform/scene/LifecycleTest.cpp", 10, "LifecycleTest"},
                                 {"platform/scene/LifecycleTest.cpp", 20, "LifecycleOrderTest"},
                                 {"platform/scene/TransformTest.cpp", 30, "EngineTest"},
                                 {"platform/data/SceneDataTest.cpp", 40, "EngineTest"}};
    EXPECT_EQ(misnamed(suites),
              "  platform/scene/TransformTest.cpp:30 EngineTest is not named after its file\n"
              "  platform/data/SceneDataTest.cpp:40 EngineTest is not named after its file\n"
              "  EngineTest is in platform/data/SceneDataTest.cpp platform/scene/TransformTest.cpp\n");
}

}  // namespace
}  // namespace flail::test
