// Physical data at the edges of what the start-up check accepts, in the arena
// levels: a fighter's scale from 1.5 to 50, and body parts' positions, sizes,
// offsets and anchors at their bounds and just past them. Each case is either
// refused at start, the message naming file, object and field, or plays a
// minute of the bot's fight to its end without Box2D aborting the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/FlailTest.h"
#include "support/TempDir.h"

#include "app/Game.h"
#include "platform/app/Application.h"
#include "platform/core/Time.h"
#include "platform/data/Project.h"
#include "platform/data/SettingsStore.h"
#include "platform/data/Template.h"

using namespace flail;
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// One field of one entry of a data file: "position" or "scale" of the object,
// or "Type.field" of one of its components.
struct Change {
    const char* file;    // under the data folder
    const char* object;  // the entry's path in its file, as messages give it
    const char* field;
    json value;
};

struct EdgeCase {
    const char* name;
    const char* scene;  // played
    std::vector<Change> changes;
    bool refused;  // at start, naming the first change
    friend void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }
};

json* entryNamed(json& e, const std::string& name) {
    if (!e.is_object()) return nullptr;
    if (e.value("name", "") == name) return &e;
    for (const char* list : {"objects", "children"})
        if (e.contains(list))
            for (json& child : e[list])
                if (json* found = entryNamed(child, name)) return found;
    return nullptr;
}

void apply(const fs::path& assets, const Change& c) {
    const fs::path file = assets / c.file;
    json data = json::parse(std::ifstream(file));
    std::string object = c.object;
    json* entry = entryNamed(data, object.substr(object.rfind('/') + 1));
    ASSERT_NE(entry, nullptr) << c.object << " in " << c.file;
    std::string field = c.field;
    size_t dot = field.find('.');
    if (dot == std::string::npos) {
        (*entry)[field] = c.value;
    } else {
        std::string type = field.substr(0, dot);
        json* component = nullptr;
        for (json& k : (*entry)["components"])
            if (k["type"] == type) component = &k;
        ASSERT_NE(component, nullptr) << type << " on " << c.object;
        (*component)[field.substr(dot + 1)] = c.value;
    }
    std::ofstream(file) << data.dump(1);
}

class PhysicalBoundsSweep : public test::FlailTest, public ::testing::WithParamInterface<EdgeCase> {
protected:
    void SetUp() override {
        FlailTest::SetUp();
        // Parameterised names hold slashes.
        std::string name = test::uniqueTempDir("flail-edges").lexically_relative(fs::temp_directory_path()).string();
        std::replace(name.begin(), name.end(), '/', '-');
        dir = fs::temp_directory_path() / name;
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::copy(FLAIL_ASSETS_DIR, dir / "assets", fs::copy_options::recursive);
    }
    void TearDown() override {
        PlayerPrefs::reset();
        Assets::setRoot(FLAIL_ASSETS_DIR);
        Template::clearCache();
        fs::remove_all(dir);
        FlailTest::TearDown();
    }
    fs::path dir;
};

TEST_P(PhysicalBoundsSweep, IsRefusedAtStartOrPlaysAMinute) {
    const EdgeCase& c = GetParam();
    for (const Change& change : c.changes) apply(dir / "assets", change);
    CommandLine options;
    options.headless = true;
    options.autoplay = true;
    options.seed = 1;
    options.seconds = 60;
    options.scene = c.scene;
    options.assets = (dir / "assets").string();
    options.saveDir = (dir / "save").string();
    ::testing::internal::CaptureStderr();
    FlailGame game;
    int status = Application::run(options, game);
    std::string said = ::testing::internal::GetCapturedStderr();
    if (c.refused) {
        const Change& first = c.changes.front();
        EXPECT_EQ(status, 1);
        std::string named = std::string("flail: ") + first.file + ": " + first.object + ": " + first.field + ": ";
        EXPECT_NE(said.find(named), std::string::npos) << "expected " << named << "\ngot: " << said;
    } else {
        EXPECT_EQ(status, 0) << said;
        EXPECT_GE(Time::unscaledTime(), 60 - 1e-6) << "played the whole minute";
    }
}

const char* kLevel = "scenes/Classic_1.json";
const char* kEnemy = "/Enemy";
const char* kBrawler = "templates/fighters/Brawler.json";
const char* kHand = "/Brawler/2Quad_Hand_Left";
const char* kZone = "/Brawler/1Quad_Nect (1)_2_bot/Zone";

INSTANTIATE_TEST_SUITE_P(
    Edges, PhysicalBoundsSweep,
    ::testing::Values(
        // The enemy fighter's scale, and two other fighters at the largest.
        EdgeCase{"FighterScale1_5", "Classic_1", {{kLevel, kEnemy, "scale", 1.5}}, false},
        EdgeCase{"FighterScale3", "Classic_1", {{kLevel, kEnemy, "scale", 3}}, false},
        EdgeCase{"FighterScale4", "Classic_1", {{kLevel, kEnemy, "scale", 4}}, false},
        EdgeCase{"FighterScaleMirrored4", "Classic_1", {{kLevel, kEnemy, "scale", {-4, 4}}}, false},
        EdgeCase{"FighterScale4_1", "Classic_1", {{kLevel, kEnemy, "scale", 4.1}}, true},
        EdgeCase{"FighterScale12", "Classic_1", {{kLevel, kEnemy, "scale", 12}}, true},
        EdgeCase{"FighterScale20", "Classic_1", {{kLevel, kEnemy, "scale", 20}}, true},
        EdgeCase{"FighterScale50", "Classic_1", {{kLevel, kEnemy, "scale", 50}}, true},
        // The Brute's parts are scaled 1.3 within it.
        EdgeCase{"BruteScale4", "Weapons_2", {{"scenes/Weapons_2.json", "/Boss", "scale", 4}}, false},
        EdgeCase{"GunFighterScale4", "Guns_2", {{"scenes/Guns_2.json", "/Player", "scale", 4}}, false},
        // Where a fighter and one of its parts stand.
        EdgeCase{"FighterFarOut", "Classic_1", {{kLevel, kEnemy, "position", {4096, 4096}}}, false},
        EdgeCase{"FighterPastTheRange", "Classic_1", {{kLevel, kEnemy, "position", {-4097, 0}}}, true},
        EdgeCase{"PartFarOut", "Classic_1", {{kBrawler, kHand, "position", {4096, -4096}}}, false},
        EdgeCase{"PartPastTheRange", "Classic_1", {{kBrawler, kHand, "position", {0, 4096.5}}}, true},
        EdgeCase{"PartFarOutInDepth", "Classic_1", {{kBrawler, kHand, "position", {0, 0, 5000}}}, true},
        // A part's box, smallest and largest, and the arena's floor at the largest.
        EdgeCase{"SmallestBox", "Classic_1", {{kBrawler, kHand, "BoxCollider2D.size", {0.1, 0.1}}}, false},
        EdgeCase{"BoxTooThin", "Classic_1", {{kBrawler, kHand, "BoxCollider2D.size", {0.09, 1.5}}}, true},
        EdgeCase{"LargestBox", "Classic_1", {{kBrawler, kHand, "BoxCollider2D.size", {1024, 1024}}}, false},
        EdgeCase{"BoxTooLarge", "Classic_1", {{kBrawler, kHand, "BoxCollider2D.size", {1025, 1}}}, true},
        EdgeCase{"LargestFloor", "Classic_1",
                 {{"templates/level/Arena.json", "/Arena/Floor", "BoxCollider2D.size", {1024, 1024}}}, false},
        // A part's box off its centre; the smallest box at the farthest keeps
        // the least inertia of its own.
        EdgeCase{"FarthestOffset", "Classic_1", {{kBrawler, kHand, "BoxCollider2D.offset", {10, -10}}}, false},
        EdgeCase{"SmallestBoxFarthestOut", "Classic_1",
                 {{kBrawler, kHand, "BoxCollider2D.offset", {-10, 10}},
                  {kBrawler, kHand, "BoxCollider2D.size", {0.1, 0.1}}},
                 false},
        EdgeCase{"OffsetPastTheRange", "Classic_1", {{kBrawler, kHand, "BoxCollider2D.offset", {10.5, 0}}}, true},
        // The trigger zone round a fighter's hips, and a part's joint anchor.
        EdgeCase{"SmallestZone", "Classic_1", {{kBrawler, kZone, "CircleCollider2D.radius", 0.05}}, false},
        EdgeCase{"ZoneTooSmall", "Classic_1", {{kBrawler, kZone, "CircleCollider2D.radius", 0.04}}, true},
        EdgeCase{"LargestZone", "Classic_1", {{kBrawler, kZone, "CircleCollider2D.radius", 512}}, false},
        EdgeCase{"ZoneTooLarge", "Classic_1", {{kBrawler, kZone, "CircleCollider2D.radius", 513}}, true},
        EdgeCase{"FarthestAnchor", "Classic_1", {{kBrawler, kHand, "FixedJoint2D.anchor", {4096, 0}}}, false},
        EdgeCase{"AnchorPastTheRange", "Classic_1", {{kBrawler, kHand, "FixedJoint2D.anchor", {0, -4097}}}, true}),
    [](const ::testing::TestParamInfo<EdgeCase>& info) { return std::string(info.param.name); });

}  // namespace
