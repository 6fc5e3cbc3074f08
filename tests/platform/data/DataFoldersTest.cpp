// Where the game finds its data at start: the first of the places beside its
// binary, in the installed prefix and in the source tree that holds
// project.json, unless --assets names a folder; and a message naming every
// place when none does.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "support/TempDir.h"

#include "platform/data/DataFolders.h"

using namespace flail;
namespace fs = std::filesystem;

namespace {
// Folders of a made-up install, by short name.
const char* const kFolders[] = {"bin", "share/flail", "src/assets", "build/generated", "given"};

struct Case {
    const char* what;
    std::set<std::string> withData;    // these hold project.json
    std::set<std::string> withSounds;  // these hold audio/clips.json
    std::set<std::string> withFolder;  // these hold a folder named project.json
    const char* assetsOption;          // "" when not given
    const char* assets;                // the expected folders, or nullptr when none is found
    const char* generated;
};
}  // namespace

TEST(DataFolders, TakesTheFirstPlaceThatHoldsTheData) {
    const fs::path dir = test::uniqueTempDir("flail-data");
    const std::vector<DataFolders> candidates = {{dir / "bin", dir / "bin"},
                                                 {dir / "share/flail", dir / "share/flail"},
                                                 {dir / "src/assets", dir / "build/generated"}};
    const Case cases[] = {
        {"installed only", {"share/flail"}, {"share/flail"}, {}, "", "share/flail", "share/flail"},
        {"beside the binary before the installed folder", {"bin", "share/flail"}, {}, {}, "", "bin", "bin"},
        {"the installed folder before the source tree", {"share/flail", "src/assets"}, {}, {}, "", "share/flail",
         "share/flail"},
        {"a developer build: its sounds from the build folder", {"src/assets"}, {"build/generated"}, {}, "", "src/assets",
         "build/generated"},
        {"--assets wins, with sounds of its own", {"share/flail", "given"}, {"share/flail", "given"}, {}, "given",
         "given", "given"},
        {"--assets without sounds takes those of the data found", {"share/flail", "given"}, {"share/flail"}, {},
         "given", "given", "share/flail"},
        {"--assets alone", {"given"}, {}, {}, "given", "given", "given"},
        {"a project.json that is a folder is no data", {"src/assets"}, {}, {"share/flail"}, "", "src/assets",
         "build/generated"},
        {"nothing anywhere", {}, {}, {"share/flail"}, "", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        for (const char* folder : kFolders) fs::create_directories(dir / folder);
        for (const auto& folder : c.withData) std::ofstream(dir / folder / "project.json") << "{}";
        for (const auto& folder : c.withSounds) {
            fs::create_directories(dir / folder / "audio");
            std::ofstream(dir / folder / "audio/clips.json") << "[]";
        }
        for (const auto& folder : c.withFolder) fs::create_directories(dir / folder / "project.json");

        std::string error;
        const std::string option = *c.assetsOption ? (dir / c.assetsOption).string() : "";
        auto found = findDataFolders(candidates, option, error);
        if (!c.assets) {
            ASSERT_FALSE(found);
            for (const auto& candidate : candidates)
                EXPECT_NE(error.find(candidate.assets.string()), std::string::npos) << error;
            EXPECT_NE(error.find("--assets"), std::string::npos) << error;
            continue;
        }
        ASSERT_TRUE(found) << error;
        EXPECT_EQ(found->assets, dir / c.assets);
        EXPECT_EQ(found->generated, dir / c.generated);
    }
    fs::remove_all(dir);
}
