// The project settings: numbers the engine and Box2D run on are checked as
// they are read, and a bad file names itself and changes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/TempDir.h"

#include "platform/data/Project.h"

using namespace flail;
namespace fs = std::filesystem;

// Each case is one bad section wrapped in an otherwise good file, and the load must fail with
// exactly one message: file path, dotted field name, the range or kind wanted, and what was found
// where the case says so.
TEST(ProjectSettings, RefusesNumbersTheEngineCannotRunWith) {
    const test::TempFolder dir("flail-project");
    const fs::path file = dir / "project.json";
    struct Case {
        const char* section;
        const char* expected;
    };
    // Expected texts are compared whole, without the file name in front. In the gravity cases
    // 1e308 is a valid JSON number that fails on range, while "NaN" in quotes is a string, so the
    // list fails as not being two numbers.
    const Case cases[] = {
        {R"("physics": {"velocityIterations": 2000000000})",
         "physics.velocityIterations: expected a number from 1 to 100, got 2000000000"},
        {R"("physics": {"positionIterations": 0})", "physics.positionIterations: expected a number from 1 to 100, got 0"},
        {R"("physics": {"velocityIterations": 8.5})", "physics.velocityIterations: expected a whole number, got a number"},
        {R"("physics": {"gravity": [0, 1e308]})", "physics.gravity: expected a number from -1000 to 1000, got 1e+308"},
        {R"("physics": {"gravity": [0, "NaN"]})", "physics.gravity: expected a list of 2 numbers"},
        {R"("physics": {"gravity": [0]})", "physics.gravity: expected a list of 2 numbers"},
        {R"("physics": 3)", "physics: expected an object, got a whole number"},
        {R"("fixedDeltaTime": 0)", "fixedDeltaTime: expected a number from 0.001 to 0.1, got 0"},
        {R"("fixedDeltaTime": -0.02)", "fixedDeltaTime: expected a number from 0.001 to 0.1, got -0.02"},
        {R"("rendering": {"windowSize": [100000, 100000]})",
         "rendering.windowSize: expected a number from 1 to 8192, got 100000"},
        // The lists of names, named as every other field is.
        {R"("tags": "Player")", "tags: expected a list of names, got a string"},
        {R"("layers": ["Default", 5])", "layers: expected a list of names, got a whole number"},
        {R"("scenes": "Classic_1")", "scenes: expected a list of names, got a string"},  // the last "scenes" counts
        {R"("sortingLayers": {"Default": 0})", "sortingLayers: expected a list of names, got an object"},
    };
    // A good load comes first, so there are settings in use that a refused file could spoil.
    ASSERT_TRUE(ProjectSettings::load(FLAIL_ASSETS_DIR "/project.json"));
    const auto scenesBefore = ProjectSettings::get().scenes;
    for (const Case& c : cases) {
        // The valid "scenes" entry stands before the bad section, so a loader that applied fields
        // as it read them would leave "Other" behind. The temporary stream closes at the end of
        // this statement, which puts the text on disk before load opens it.
        std::ofstream(file) << R"({"scenes": ["Other"], )" << c.section << "}";
        std::string error;
        EXPECT_FALSE(ProjectSettings::load(file, &error)) << c.section;
        EXPECT_EQ(error, file.string() + ": " + c.expected) << c.section;
        EXPECT_EQ(ProjectSettings::get().scenes, scenesBefore);  // the settings in use stay
    }
    // 300 open brackets pass the limit of 200. The text is also unfinished JSON, so the expected
    // message shows that depth is reported ahead of the missing ends.
    std::ofstream(file) << std::string(300, '[');
    std::string error;
    EXPECT_FALSE(ProjectSettings::load(file, &error));
    EXPECT_EQ(error, file.string() + ": nested more than 200 levels deep");
}
