// The player's controls: a new key or pad button for an action, swapped with
// the action of the same player that had it; kept in the settings file across
// a restart; a damaged entry costs that action alone its binding.
#include <filesystem>
#include <fstream>

#include "platform/data/SettingsStore.h"
#include "platform/input/Input.h"
#include "state/Controls.h"
#include "state/SettingsKeys.h"
#include "support/FlailTest.h"
#include "support/TempDir.h"

using namespace flail;
using namespace flail::test;

namespace {

class ControlsTest : public FlailTest {};

std::string keyOf(Control c) { return Controls::binding(c).key; }

TEST_F(ControlsTest, AKeyTakenByTheSamePlayerIsSwappedAndAnotherPlayersIsShared) {
    struct Case {
        const char* name;
        Control control;
        const char* key;
        // Empty when no other action had to give up the key.
        std::optional<Control> swapped;  // and what it holds afterwards
        const char* swappedKey;
    };
    // In the first case P1Left holds A and asks for d, which P1Right has, so P1Right receives A.
    // The displaced action gets the old key of the one that took its place, and no action ends up
    // without a key.
    const Case cases[] = {
        {"the other way of the same player", Control::P1Left, "d", Control::P1Right, "A"},
        {"a booster of the same player", Control::BoosterHealth, "W", Control::P1Up, "1"},
        {"a menu action clashes with either player", Control::P2Up, "Escape", Control::Pause, "Up"},
        {"the second player's key is not the first player's", Control::P1Left, "Left", std::nullopt, ""},
        {"a key nobody has", Control::P1Left, "J", std::nullopt, ""},
        {"its own key again", Control::P1Left, "A", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The expected keys are worked out from the defaults, so a swap from the previous case
        // must not remain.
        Controls::resetToDefaults();
        std::optional<Control> swapped = Controls::setKey(c.control, c.key);
        EXPECT_EQ(swapped, c.swapped);
        // Keys are compared by the name Input gives them, since a case may spell one in lower
        // case, like d.
        EXPECT_EQ(keyOf(c.control), Input::keyName(c.key));
        EXPECT_EQ(PlayerPrefs::GetString(Keys::controlKey(Controls::info(c.control).id)), Input::keyName(c.key));
        if (c.swapped) {
            EXPECT_EQ(keyOf(*c.swapped), c.swappedKey);
            // Both sides of a swap have to be stored. With only one of them written, the two
            // actions would share a key after a restart.
            EXPECT_EQ(PlayerPrefs::GetString(Keys::controlKey(Controls::info(*c.swapped).id)), c.swappedKey);
        }
    }
    Controls::resetToDefaults();
    Controls::setKey(Control::P1Left, "Left");
    EXPECT_EQ(keyOf(Control::P2Left), "Left") << "both players steer with it";
}

TEST_F(ControlsTest, APadButtonIsSwappedTheSameWay) {
    // X belongs to BoosterStrength by default, which gets the Left button that P1Left gives up.
    EXPECT_EQ(Controls::setPad(Control::P1Left, PadButton::X), Control::BoosterStrength);
    EXPECT_EQ(Controls::binding(Control::P1Left).pad, PadButton::X);
    EXPECT_EQ(Controls::binding(Control::BoosterStrength).pad, PadButton::Left);
    // The second player's pad is another pad: its d-pad keeps its left.
    EXPECT_EQ(Controls::binding(Control::P2Left).pad, PadButton::Left);
    // Confirm serves both players, so the second player's pad clashes with it as well.
    EXPECT_EQ(Controls::setPad(Control::P2Left, PadButton::A), Control::Confirm);
    EXPECT_EQ(Controls::binding(Control::Confirm).pad, PadButton::Left);
}

TEST_F(ControlsTest, UnknownKeysAreRefusedAndChangeNothing) {
    // A refusal returns the same empty value as a binding that displaced nobody, so the result
    // alone does not tell them apart. The checks below look at the binding and the store.
    EXPECT_EQ(Controls::setKey(Control::P1Left, "NoSuchKey"), std::nullopt);
    EXPECT_EQ(Controls::setKey(Control::P1Left, ""), std::nullopt);
    EXPECT_EQ(keyOf(Control::P1Left), "A");
    EXPECT_FALSE(PlayerPrefs::HasKey(Keys::controlKey("P1_LEFT")));
}

// Works on a real settings file in its own temporary folder. A test writes the file or changes
// bindings, then calls restart() and looks at what was read back.
class ControlsFileTest : public FlailTest {
protected:
    void SetUp() override {
        FlailTest::SetUp();
        dir = uniqueTempDir("flail-controls");
        // Leftovers would be read as stored bindings.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        file = settingsFileIn(dir.string());
    }
    void TearDown() override {
        // The reset comes while the folder of the opened file still exists.
        PlayerPrefs::reset();
        std::filesystem::remove_all(dir);
        FlailTest::TearDown();
    }
    // A new process on the same save folder.
    void restart() {
        // Held keys are dropped first, and load() comes last because it reads from the store
        // opened on the line before it.
        Input::reset();
        PlayerPrefs::open(file);
        Controls::load();
    }
    std::filesystem::path dir;
    std::string file;
};

TEST_F(ControlsFileTest, BindingsSurviveARestart) {
    PlayerPrefs::open(file);
    // No test code calls Save() before the restart, so setting a binding has to be enough to get
    // it into the file.
    Controls::setKey(Control::P1Left, "J");
    Controls::setPad(Control::Pause, PadButton::Back);
    restart();
    EXPECT_EQ(keyOf(Control::P1Left), "J");
    EXPECT_EQ(Controls::binding(Control::Pause).pad, PadButton::Back);
    Input::keyDown("J");
    EXPECT_EQ(Input::GetAxis("Horizontal"), -1) << "the fight's axis follows the stored key";
}

TEST_F(ControlsFileTest, ASaveFromBeforeTheControlsGetsTheDefaults) {
    {
        // The inner block closes the stream, so the whole text is on disk before restart() reads
        // it.
        std::ofstream out(file);
        out << R"({"floats": {}, "ints": {"COIN": 300}, "strings": {}, "version": 1})";
    }
    restart();
    // Count marks the end of the enum, so the loop also covers actions added before it.
    for (int n = 0; n < int(Control::Count); ++n) {
        const ControlInfo& i = Controls::info(Control(n));
        EXPECT_EQ(keyOf(Control(n)), Input::keyName(i.key)) << i.id;
        EXPECT_EQ(Controls::binding(Control(n)).pad, i.pad) << i.id;
    }
}

TEST_F(ControlsFileTest, ADamagedEntryFallsBackForThatActionOnly) {
    {
        std::ofstream out(file);
        // Good and bad entries are mixed on purpose: an unknown key, an unknown button, an empty
        // key and a number in place of a name stand beside valid bindings for other actions.
        out << R"({"floats": {}, "ints": {"PAD_P1_UP": 7}, "version": 1, "strings": {
            "KEY_P1_LEFT": "NoSuchKey", "KEY_P1_RIGHT": "K", "PAD_P1_RIGHT": "Y",
            "KEY_P1_UP": "I", "PAD_P1_DOWN": "Triangle", "KEY_PAUSE": ""}})";
    }
    restart();
    EXPECT_EQ(keyOf(Control::P1Left), "A") << "damaged: its default";
    EXPECT_EQ(keyOf(Control::P1Right), "K") << "the next action keeps what it stored";
    EXPECT_EQ(Controls::binding(Control::P1Right).pad, PadButton::Y);
    // P1Up keeps its stored key although its pad entry is bad, so the two halves of a binding are
    // judged separately.
    EXPECT_EQ(keyOf(Control::P1Up), "I");
    EXPECT_EQ(Controls::binding(Control::P1Up).pad, PadButton::Up) << "an int where a button name belongs";
    EXPECT_EQ(Controls::binding(Control::P1Down).pad, PadButton::Down);
    EXPECT_EQ(keyOf(Control::Pause), "Escape");
    EXPECT_EQ(PlayerPrefs::GetString(Keys::controlKey("P1_LEFT")), "NoSuchKey") << "the entry is not overwritten";
}

}  // namespace
