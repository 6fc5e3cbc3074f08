// Data that is wrong, damaged or hostile: each case stops with a message
// naming the file (and the object and field where there is one), and never
// corrupts memory, overflows the stack, blocks or runs without end.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "support/EngineFixture.h"
#include "support/TempDir.h"

#include "platform/core/Engine.h"
#include "platform/scene/TypeRegistry.h"

using namespace flail;
using namespace flail::test;
namespace fs = std::filesystem;

namespace {
// Fills a pool of `prefab` as it wakes: a prefab that is its own pool nests without end.
class Spawner : public Component {
public:
    Template prefab;
    int count = 0;
    void Awake() override {
        // Instantiate runs within Awake, so a prefab naming itself recurses inside the outer call
        // until a limit stops it.
        for (int i = 0; i < count; ++i) Engine::current().scene().Instantiate(prefab);
    }
};

// Wraps an empty object in `depth` objects named N: depth 2 gives N holding N holding {}. That is
// depth + 1 nested objects, but about twice as many JSON levels, as each one adds an object and an
// array; the limits on the two are tested separately below.
std::string nestedChildren(int depth) {
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
        open += R"({"name": "N", "children": [)";
        close += "]}";
    }
    return R"({"objects": [)" + open + "{}" + close + "]}";
}
}  // namespace

FLAIL_COMPONENT(Spawner) {
    type.field("prefab", &Spawner::prefab);
    type.field("count", &Spawner::count);
}

using BadDataTest = EngineTest;

TEST_F(BadDataTest, AnInstanceMayOverrideAListOfReferencesWithALongerOrShorterOne) {
    // The list given here replaces the template's whole list, and each name becomes a reference to
    // an object of the new instance.
    GameObject* longer = build(R"({"objects": [{"template": "lists/Trio",
        "components": [{"type": "Recorder", "targets": ["A", "B", "C"]}]}]})");
    ASSERT_NE(longer, nullptr);
    const auto& three = longer->GetComponent<Recorder>()->targets;
    ASSERT_EQ(three.size(), 3u);
    EXPECT_EQ(three[0]->name, "A");
    EXPECT_EQ(three[1]->name, "B");
    EXPECT_EQ(three[2]->name, "C");

    GameObject* shorter = build(R"({"objects": [{"template": "lists/Trio",
        "components": [{"type": "Recorder", "targets": ["C"]}]}]})");
    ASSERT_NE(shorter, nullptr);
    const auto& one = shorter->GetComponent<Recorder>()->targets;
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0]->name, "C");
    // The first instance is still in the scene with a C of its own, so the name must resolve
    // inside the instance that asked for it.
    EXPECT_EQ(one[0]->transform().parent(), &shorter->transform());
}

TEST_F(BadDataTest, NumbersOutsideTheirFieldsRangeAreRefused) {
    struct Case {
        const char* json;
        const char* expected;
    };
    // The values fail in different ways: 1e308 fits a double but not a float, zero and negative
    // values break sizes and masses, and 4294967304 is 2^32 + 8, which would turn into layer 8 if
    // cut to 32 bits.
    const Case cases[] = {
        {R"({"objects": [{"name": "A", "position": [1e308, 0]}]})",
         "test.json: /A: position: expected a number from -4096 to 4096, got 1e+308"},
        {R"({"objects": [{"name": "A", "rotation": -1e308}]})", "test.json: /A: rotation: expected a number from -1e+06"},
        {R"({"objects": [{"name": "A", "scale": 1e300}]})", "test.json: /A: scale: expected a number from -4 to 4"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Rigidbody2D", "mass": 0}]}]})",
         "test.json: /A: Rigidbody2D.mass: expected a number above 0, got 0"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Rigidbody2D", "mass": -2}]}]})",
         "test.json: /A: Rigidbody2D.mass: expected a number above 0, got -2"},
        {R"({"objects": [{"name": "A", "components": [{"type": "BoxCollider2D", "size": [0.5, -1]}]}]})",
         "test.json: /A: BoxCollider2D.size: expected a number from 0.1 to 1024, got -1"},
        {R"({"objects": [{"name": "A", "components": [{"type": "CircleCollider2D", "radius": 0}]}]})",
         "test.json: /A: CircleCollider2D.radius: expected a number from 0.05 to 512, got 0"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "value": 1e308}]}]})",
         "test.json: /A: Recorder.value: expected a number from -1e+06 to 1e+06, got 1e+308"},
        {R"({"objects": [{"name": "A", "components": [{"type": "ParticleSystem", "count": 2000000000}]}]})",
         "test.json: /A: ParticleSystem.count: expected a number from 0 to 10000, got 2000000000"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Rigidbody2D", "bodyType": 7}]}]})",
         "test.json: /A: Rigidbody2D.bodyType: expected a number from 0 to 2, got 7"},
        {R"({"objects": [{"name": "A", "layer": 4294967304}]})", "test.json: /A: layer 4294967304 is not defined"},
    };
    for (const Case& c : cases) {
        std::string error = buildError(c.json);
        EXPECT_NE(error.find(c.expected), std::string::npos) << "got: " << error << "\nfor: " << c.json;
    }
    EXPECT_EQ(scene().objectCount(), 0u);
}

TEST_F(BadDataTest, NestingAndExpansionBeyondTheLimitsAreRefused) {
    EXPECT_NE(buildError(nestedChildren(80)).find("test.json: /N/N/N"), std::string::npos);
    // 80 levels make about 163 JSON levels, under the limit of 200, so the object limit is what
    // refuses them; at 60 both limits are kept, and at 20000 the JSON limit answers first.
    EXPECT_NE(buildError(nestedChildren(80)).find("objects nest more than 64 levels deep"), std::string::npos);
    EXPECT_EQ(buildError(nestedChildren(60)), "");
    EXPECT_NE(buildError(nestedChildren(20000)).find("test.json: nested more than 200 levels deep"),
              std::string::npos);
    // Six levels of ten instances each would be a million objects.
    EXPECT_NE(buildError(R"({"objects": [{"template": "expand/Level0"}]})")
                  .find("one load may create at most 20000 objects"),
              std::string::npos);
    // Holds after the accepted 60-level build too: buildError leaves no objects in the scene
    // either way.
    EXPECT_EQ(scene().objectCount(), 0u);
}

TEST_F(BadDataTest, ATemplateThatCreatesItselfStopsAtTheInstanceDepthLimit) {
    ASSERT_NE(scene().Instantiate("pool/Self"), nullptr);
    EXPECT_EQ(scene().objectCount(), 16u);  // the first instance and fifteen nested ones

    // With three per level the depth limit alone would allow 3^15, over 14 million, objects on the
    // last level, so the cap on objects has to end this one.
    ASSERT_NE(scene().Instantiate("pool/Wide"), nullptr);  // three of itself at every level
    // The 16 objects of the first load are still there and come on top of the cap. The lower bound
    // rules out a load that gave up early.
    EXPECT_LE(scene().objectCount(), 16u + SceneBuilder::kMaxObjects);
    EXPECT_GT(scene().objectCount(), 16u + 1000u);
}

// Works on a copy of the test data, so that these tests may add, damage and delete files. The root
// is switched to the copy after the base set-up.
class BadDataSpecialFilesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        fs::copy(FLAIL_TEST_DATA_DIR "/assets", assets, fs::copy_options::recursive);
        Assets::setRoot(assets);
    }
    TempFolder assets{"flail-assets"};
};

// A FIFO would block the load for ever and a link to /dev/zero read without end.
TEST_F(BadDataSpecialFilesTest, OnlyRegularFilesOfASaneSizeAreRead) {
    ASSERT_EQ(mkfifo((assets / "scenes/Fifo.json").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", assets / "scenes/Zero.json");
    fs::create_directory(assets / "scenes/Folder.json");
    // Valid JSON apart from its size: 9u << 20 is 9437184 characters of filler, over the 8 MB
    // limit, so only the size can refuse it.
    std::ofstream(assets / "scenes/Huge.json") << R"({"objects": [], "comment": ")" << std::string(9u << 20, 'x')
                                               << "\"}";
    ASSERT_EQ(mkfifo((assets / "templates/Fifo.json").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", assets / "templates/Zero.json");

    const std::pair<const char*, const char*> scenes[] = {
        {"Fifo", "scenes/Fifo.json: not a regular file"},
        {"Zero", "scenes/Zero.json: not a regular file"},
        {"Folder", "scenes/Folder.json: not a regular file"},
        {"Huge", "scenes/Huge.json: larger than 8 MB"},
    };
    for (auto [name, expected] : scenes) {
        std::string error;
        EXPECT_FALSE(engine->loadScene(name, &error));
        EXPECT_NE(error.find(expected), std::string::npos) << error;
    }
    for (const char* name : {"Fifo", "Zero"}) {
        std::string error;
        EXPECT_FALSE(Template::load(name, &error));
        EXPECT_EQ(error, std::string("templates/") + name + ".json: not a regular file");
    }
    // The start-up check names the first bad file.
    EXPECT_EQ(SceneBuilder::checkData(scene()), "templates/Fifo.json: not a regular file");
}

TEST_F(BadDataSpecialFilesTest, TheStartUpCheckFindsABrokenFileAnywhereInTheData) {
    std::string good = SceneBuilder::checkData(scene());
    EXPECT_NE(good.find("scenes/Broken.json"), std::string::npos);  // the test data's own broken scene
    // Mends the one broken scene, giving an error-free baseline for the next step. The temporary
    // stream closes at the end of the statement, so the file is written before the check reads it.
    std::ofstream(assets / "scenes/Broken.json") << R"({"objects": []})";
    EXPECT_EQ(SceneBuilder::checkData(scene()), "");
    // Cut off in the middle of a key, in a subfolder, so the check must also descend into folders.
    std::ofstream(assets / "templates/nested/Marker.json") << R"({"name": "Marker", "compo)";
    EXPECT_EQ(SceneBuilder::checkData(scene()), "templates/nested/Marker.json: malformed JSON");
}

// A level of the build list without its file would show only after the win before it.
TEST_F(BadDataSpecialFilesTest, TheStartUpCheckFindsASceneOfTheBuildListWithoutAFile) {
    // Mended first, so that the check starts out with no error and the later message can only come
    // from the removed file.
    std::ofstream(assets / "scenes/Broken.json") << R"({"objects": []})";
    ASSERT_EQ(SceneBuilder::checkData(scene()), "");
    fs::remove(assets / "scenes/Second.json");
    EXPECT_EQ(SceneBuilder::checkData(scene()),
              (assets / "project.json").string() + ": scenes: \"Second\" of the build list: scenes/Second.json: no such scene");
}
