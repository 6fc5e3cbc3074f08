// Every component type the game registers reaches a player: some scene or
// template uses it, or code adds it to an object. A piece nothing places is
// either placed or removed; the few exceptions are listed here, with why.
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "support/FlailTest.h"

namespace flail::test {
namespace {
namespace fs = std::filesystem;

// Types that no game data places, on purpose.
const std::set<std::string> kUnplaced = {
    // A tool of tests and review scenes: it sets how the local ad networks
    // answer in one scene; the game's own answers come from project.json.
    "LocalAdSetup",
};

const char* kSourceFolders[] = {"state",    "fighter",  "control", "camera", "match", "progression",
                                "services", "frontend", "review",  "app",    "platform"};

std::string readAll(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every match of the pattern's first group in the files under `folder` with one of the extensions.
void collect(const fs::path& folder, const std::set<std::string>& extensions, const std::regex& pattern,
             std::map<std::string, std::string>& found) {
    if (!fs::is_directory(folder)) return;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file() || !extensions.count(entry.path().extension().string())) continue;
        std::string text = readAll(entry.path());
        for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it)
            found.emplace((*it)[1].str(), entry.path().lexically_relative(FLAIL_SOURCE_DIR).string());
    }
}

TEST(ComponentPlacementTest, EveryRegisteredTypeIsPlacedByDataOrCode) {
    const fs::path source = FLAIL_SOURCE_DIR;
    std::map<std::string, std::string> registered, placed;
    for (const char* folder : kSourceFolders) {
        collect(source / folder, {".cpp", ".h"}, std::regex(R"(FLAIL_COMPONENT\((\w+)\))"), registered);
        collect(source / folder, {".cpp", ".h"}, std::regex(R"(AddComponent<(\w+)>)"), placed);
    }
    collect(source / "assets", {".json"}, std::regex(R"re("type":\s*"(\w+)")re"), placed);
    registered.erase("T");  // the macro's own example in its header
    ASSERT_GT(registered.size(), 50u) << "the scan found the sources";

    for (const auto& [type, file] : registered)
        if (!placed.count(type) && !kUnplaced.count(type))
            ADD_FAILURE() << type << " (" << file << ") is used by no scene, template or code: place it or remove it";
    for (const std::string& type : kUnplaced)
        EXPECT_TRUE(registered.count(type) && !placed.count(type)) << type << " need not be listed as unplaced";
}

}  // namespace
}  // namespace flail::test
