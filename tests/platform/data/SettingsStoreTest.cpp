/*
 * Exercises a key-value settings store, from plain reads in memory up to saves cut off halfway.
 * Disk tests usually write through one store and open another on the same path, so the values
 * compared have gone through the file. Raw files planted in the folder stand for damage, backups
 * and leftovers, while FaultyFileSystem makes a chosen call fail or throw SimulatedCrash. The
 * fixtures build on one another: the base gives each test its own folder, and derived ones add a
 * saved old state, damaged contents or environment variables. PlayerPrefs is one store for the
 * whole process, so its tests rely on reset.
 */
#include "platform/data/SettingsStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <vector>

#include "platform/core/Log.h"
#include "platform/device/Toast.h"
#include "support/FaultyFileSystem.h"
#include "support/FlailTest.h"

namespace flail {
namespace {
namespace fs = std::filesystem;
using test::FaultyFileSystem;
using test::SimulatedCrash;
using ::testing::AnyOf;
using ::testing::UnorderedElementsAre;
using namespace std::string_literals;

// Returns the bytes as they are, for exact comparison. A file that cannot be opened gives the same
// empty string as an empty file, so tests that care about the difference ask fs::exists.
std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces whatever the file held. The stream is a temporary, so the text is written out and the
// file closed before the next statement opens it.
void writeText(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// Gives each test a folder of its own, with file_ as the path of a settings file that does not
// exist yet.
class SettingsStoreTest : public test::FlailTest {
protected:
    void SetUp() override {
        FlailTest::SetUp();
        std::string pattern = (fs::temp_directory_path() / "flail-settings-XXXXXX").string();
        // mkdtemp replaces the X characters inside the string it is given, so the real folder name
        // can only be taken from pattern after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        file_ = (dir_ / "settings.json").string();
    }
    void TearDown() override {
        // The siblings "-old" and "-steps" are made by the interrupted save tests. Those remove
        // them at their end, but an assertion that leaves a test early would skip that; remove_all
        // does not mind a path that is absent.
        for (const char* suffix : {"", "-old", "-steps"}) fs::remove_all(dir_.string() + suffix);
        FlailTest::TearDown();
    }

    // Directory order is unspecified, so callers compare the result without regard to order.
    std::vector<std::string> filesInDir() const {
        std::vector<std::string> names;
        for (auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
        return names;
    }
    fs::path inDir(const std::string& name) const { return dir_ / name; }
    // Matches on the text between level and message, so loggedAtLevel("error") looks for "error:
    // settings:" and ignores log lines from other parts of the engine.
    static bool loggedAtLevel(const std::string& level) { return Log::contains(level + ": settings:"); }

    fs::path dir_;
    std::string file_;
};

// --- values in memory -------------------------------------------------------

TEST_F(SettingsStoreTest, AbsentKeysReadAsTheGivenDefaultOrZero) {
    // A store made without a path has no file behind it.
    SettingsStore store;
    EXPECT_EQ(store.GetInt("COIN"), 0);
    EXPECT_EQ(store.GetInt("COIN", 7), 7);
    EXPECT_EQ(store.GetFloat("GAMESPEED"), 0.f);
    EXPECT_EQ(store.GetFloat("GAMESPEED", 2.5f), 2.5f);
    EXPECT_EQ(store.GetString("MODE_CONTINUE"), "");
    EXPECT_EQ(store.GetString("MODE_CONTINUE", "Classic"), "Classic");
    EXPECT_FALSE(store.HasKey("COIN"));
}

TEST_F(SettingsStoreTest, EachKindReadsBackWhatWasSet) {
    SettingsStore store;
    store.SetInt("COIN", -300);
    store.SetFloat("GAMESPEED", 5.f);
    store.SetString("MODE_CONTINUE", "Classic");
    EXPECT_EQ(store.GetInt("COIN", 1), -300);
    EXPECT_EQ(store.GetFloat("GAMESPEED", 1.f), 5.f);
    EXPECT_EQ(store.GetString("MODE_CONTINUE", "x"), "Classic");
    EXPECT_TRUE(store.HasKey("COIN"));
    EXPECT_TRUE(store.HasKey("GAMESPEED"));
    EXPECT_TRUE(store.HasKey("MODE_CONTINUE"));
}

TEST_F(SettingsStoreTest, KeysAreCaseSensitive) {
    SettingsStore store;
    store.SetInt("COIN", 5);
    EXPECT_FALSE(store.HasKey("coin"));
    EXPECT_EQ(store.GetInt("Coin"), 0);
    store.SetInt("coin", 6);
    EXPECT_EQ(store.GetInt("COIN"), 5);
    EXPECT_EQ(store.GetInt("coin"), 6);
}

// Nothing is converted on reading: the int 3 is not widened to 3.0 and the text "7" is not parsed
// as 7. A value of another kind counts as absent and the caller's default is returned.
TEST_F(SettingsStoreTest, ReadingAnotherKindGivesTheDefault) {
    SettingsStore store;
    store.SetInt("i", 3);
    store.SetFloat("f", 1.5f);
    store.SetString("s", "7");
    EXPECT_EQ(store.GetFloat("i"), 0.f);
    EXPECT_EQ(store.GetFloat("i", 9.f), 9.f);
    EXPECT_EQ(store.GetString("i", "d"), "d");
    EXPECT_EQ(store.GetInt("f", 4), 4);
    EXPECT_EQ(store.GetString("f"), "");
    EXPECT_EQ(store.GetInt("s"), 0);
    EXPECT_EQ(store.GetFloat("s", -1.f), -1.f);
}

// A key has one value across all three kinds. Setting it as another kind drops the earlier value,
// so the int 3 is gone once 2.5 has been stored under "k".
TEST_F(SettingsStoreTest, WritingAnotherKindReplacesTheValue) {
    SettingsStore store;
    store.SetInt("k", 3);
    store.SetFloat("k", 2.5f);
    EXPECT_EQ(store.GetInt("k", -1), -1);
    EXPECT_EQ(store.GetFloat("k"), 2.5f);
    store.SetString("k", "text");
    EXPECT_EQ(store.GetFloat("k", -1.f), -1.f);
    EXPECT_EQ(store.GetString("k"), "text");
}

TEST_F(SettingsStoreTest, DeleteKeyAndDeleteAll) {
    SettingsStore store;
    store.SetInt("a", 1);
    store.SetString("b", "x");
    store.DeleteKey("a");
    // Deleting a key that was never set is allowed and leaves the others alone.
    store.DeleteKey("not there");
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("a", 5), 5);
    EXPECT_TRUE(store.HasKey("b"));
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("b"));
}

// --- on disk ----------------------------------------------------------------

TEST_F(SettingsStoreTest, FreshInstallIsEmptyAndQuiet) {
    // No file and no backup is what a first start looks like, so it is neither logged as a problem
    // nor answered by creating a file.
    SettingsStore store(file_);
    EXPECT_FALSE(store.HasKey("FirstTimePlayGame"));
    EXPECT_TRUE(filesInDir().empty());
    EXPECT_FALSE(loggedAtLevel("warning"));
    EXPECT_FALSE(loggedAtLevel("error"));
}

TEST_F(SettingsStoreTest, WritesStayInMemoryUntilSaved) {
    SettingsStore first(file_);
    first.SetInt("COIN", 300);
    first.SetFloat("GAMESPEED", 5.f);
    // Each temporary store reads the file anew, which makes it a view of the disk and not of what
    // first holds in memory.
    EXPECT_FALSE(SettingsStore(file_).HasKey("COIN"));
    EXPECT_TRUE(first.Save());
    SettingsStore second(file_);
    EXPECT_EQ(second.GetInt("COIN"), 300);
    EXPECT_EQ(second.GetFloat("GAMESPEED"), 5.f);

    // Removals wait for Save just as new values do: until then COIN is still on disk and
    // MODE_CONTINUE is not.
    first.DeleteKey("COIN");
    first.SetString("MODE_CONTINUE", "Classic");
    EXPECT_TRUE(SettingsStore(file_).HasKey("COIN"));
    EXPECT_FALSE(SettingsStore(file_).HasKey("MODE_CONTINUE"));
    EXPECT_TRUE(first.Save());
    SettingsStore third(file_);
    EXPECT_FALSE(third.HasKey("COIN"));
    EXPECT_EQ(third.GetString("MODE_CONTINUE"), "Classic");

    first.DeleteAll();
    EXPECT_TRUE(first.Save());
    EXPECT_FALSE(SettingsStore(file_).HasKey("MODE_CONTINUE"));
}

TEST_F(SettingsStoreTest, NumbersRoundTripExactly) {
    // Picked for the places where text loses floats: the sign of -0, the smallest subnormal
    // FLT_TRUE_MIN, both ends of the range, fractions such as 1/3 with no exact binary form, and
    // the infinities, for which JSON has no number.
    const std::vector<float> floats = {0.1f,    5.f,          -0.f,           1.f / 3,   3.14159274f,
                                       1e30f,   123456.789f,  16777216.f,     FLT_MAX,   -FLT_MAX,
                                       FLT_MIN, FLT_TRUE_MIN, FLT_EPSILON,    -2.5e-12f, HUGE_VALF,
                                       -HUGE_VALF};
    const std::vector<int> ints = {0, 1, -1, 10000000, INT_MAX, INT_MIN, 300};
    {
        // The inner scope ends the writing store before the other one opens, so the values below
        // can only come from the file.
        SettingsStore store(file_);
        for (size_t i = 0; i < floats.size(); ++i) store.SetFloat("f" + std::to_string(i), floats[i]);
        for (size_t i = 0; i < ints.size(); ++i) store.SetInt("i" + std::to_string(i), ints[i]);
        store.SetFloat("nan", std::nanf(""));
        // The s suffix makes a std::string of the full length. A plain literal would be cut at the
        // NUL and the test would miss the part behind it.
        store.SetString("text", "quote\" slash\\ newline\n nul\0 end"s);
        ASSERT_TRUE(store.Save());
    }
    SettingsStore loaded(file_);
    for (size_t i = 0; i < floats.size(); ++i) {
        // 42 is in neither list, so a key that was lost in the file shows up as a wrong value.
        float value = loaded.GetFloat("f" + std::to_string(i), 42.f);
        // Compares bits, because == takes -0 and 0 for equal. NaN is left out of the list and
        // checked by isnan, as its bits need not survive.
        EXPECT_EQ(std::memcmp(&value, &floats[i], sizeof value), 0) << floats[i] << " came back as " << value;
    }
    for (size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(loaded.GetInt("i" + std::to_string(i), 42), ints[i]);
    EXPECT_TRUE(std::isnan(loaded.GetFloat("nan")));
    EXPECT_EQ(loaded.GetString("text"), "quote\" slash\\ newline\n nul\0 end"s);
}

TEST_F(SettingsStoreTest, FileIsReadableSortedJsonThatKeepsKinds) {
    SettingsStore store(file_);
    store.SetInt("COIN", 300);
    store.SetInt("BOOSTER_HEALTH", 10000000);
    store.SetFloat("GAMESPEED", 5.f);
    store.SetFloat("ratio", 0.1f);
    store.SetString("MODE_CONTINUE", "Classic");
    ASSERT_TRUE(store.Save());
    // The exact text matters: keys are sorted, each kind has its own section, and 5.0 keeps its
    // decimal. The ratio is written as 0.1, the short form that reads back to the same float, and
    // not as 0.10000000149011612, its value as a double.
    EXPECT_EQ(readText(file_),
              "{\n"
              "  \"floats\": {\n"
              "    \"GAMESPEED\": 5.0,\n"
              "    \"ratio\": 0.1\n"
              "  },\n"
              "  \"ints\": {\n"
              "    \"BOOSTER_HEALTH\": 10000000,\n"
              "    \"COIN\": 300\n"
              "  },\n"
              "  \"strings\": {\n"
              "    \"MODE_CONTINUE\": \"Classic\"\n"
              "  },\n"
              "  \"version\": 1\n"
              "}\n");
}

TEST_F(SettingsStoreTest, BytesThatAreNotUtf8DoNotBreakTheSave) {
    SettingsStore store(file_);
    // The byte 0xff cannot occur in UTF-8, which JSON text has to be. One such string must not
    // stop the other values from being saved; only the presence of "name" is checked afterwards,
    // not its text.
    store.SetString("name", "bad \xff byte");
    store.SetInt("COIN", 1);
    EXPECT_TRUE(store.Save());
    SettingsStore loaded(file_);
    EXPECT_EQ(loaded.GetInt("COIN"), 1);
    EXPECT_TRUE(loaded.HasKey("name"));
}

// The backup trails the main file by one save: after 1, 2 and 3 have been saved, the main file
// holds 3 and the backup 2. It has the same format, so it can be opened as a store of its own.
TEST_F(SettingsStoreTest, EachSaveKeepsThePreviousFileAsBackup) {
    SettingsStore store(file_);
    store.SetInt("COIN", 1);
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(fs::exists(inDir("settings.json.bak")));  // nothing older to keep yet
    store.SetInt("COIN", 2);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(SettingsStore((dir_ / "settings.json.bak").string()).GetInt("COIN"), 1);
    store.SetInt("COIN", 3);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(SettingsStore((dir_ / "settings.json.bak").string()).GetInt("COIN"), 2);
    EXPECT_EQ(SettingsStore(file_).GetInt("COIN"), 3);
    EXPECT_THAT(filesInDir(), UnorderedElementsAre("settings.json", "settings.json.bak"));
}

// --- damaged files ----------------------------------------------------------

struct DamagedCase {
    // Also becomes the end of the test's name, where GoogleTest allows only letters, digits and
    // underscores.
    const char* name;
    std::string contents;
};
// GoogleTest finds this overload by the argument's type and uses it in failure messages; without
// it the struct would be shown as raw bytes.
void PrintTo(const DamagedCase& damaged, std::ostream* out) { *out << damaged.name; }

class SettingsStoreDamagedFileTest : public SettingsStoreTest, public ::testing::WithParamInterface<DamagedCase> {};

// Stands in for the good backup. Its COIN of 300 differs from what the damaged files hold,
// wherever those can be read as a number other than 300, and GAMESPEED is in none of them.
const std::string kGoodFile = R"({"version":1,"ints":{"COIN":300},"floats":{"GAMESPEED":5.0},"strings":{}})";

// Loading moves the damaged file to the first ".corrupt-" number and takes the values from the
// backup. This counts as a warning and not an error, since nothing was lost for good.
TEST_P(SettingsStoreDamagedFileTest, IsKeptAsideAndTheBackupLoaded) {
    const std::string damaged = GetParam().contents;
    writeText(file_, damaged);
    writeText(inDir("settings.json.bak"), kGoodFile);
    SettingsStore store(file_);
    EXPECT_EQ(store.GetInt("COIN"), 300);
    EXPECT_EQ(store.GetFloat("GAMESPEED"), 5.f);
    EXPECT_EQ(readText(inDir("settings.json.corrupt-1")), damaged);
    // Moved and not copied: the main file is absent until the next save.
    EXPECT_FALSE(fs::exists(file_));
    EXPECT_TRUE(loggedAtLevel("warning"));
    EXPECT_FALSE(loggedAtLevel("error"));

    // The next save writes a good main file and leaves the backup and the damaged copy alone.
    store.SetInt("COIN", 301);
    // There is no main file at this point, so this save has nothing to turn into a backup and the
    // good one stays as it was.
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(SettingsStore(file_).GetInt("COIN"), 301);
    EXPECT_EQ(readText(inDir("settings.json.bak")), kGoodFile);
    EXPECT_EQ(readText(inDir("settings.json.corrupt-1")), damaged);
}

// Besides broken syntax the list holds valid JSON of the wrong shape: no version, an unknown
// version, a version given as text, and sections that are not objects. Text after a complete
// object also condemns the file, although the part before it would parse.
INSTANTIATE_TEST_SUITE_P(
    Contents, SettingsStoreDamagedFileTest,
    ::testing::Values(DamagedCase{"Empty", ""},
                      DamagedCase{"Truncated", "{\"version\":1,\"ints\":{\"COIN\":3"},
                      DamagedCase{"NotJson", "not json at all"},
                      DamagedCase{"Binary", "\xff\xfe\x00\x01"s},
                      DamagedCase{"NotAnObject", "[1, 2, 3]"},
                      DamagedCase{"NoVersion", "{\"ints\":{\"COIN\":1}}"},
                      DamagedCase{"UnknownVersion", "{\"version\":2,\"ints\":{\"COIN\":1}}"},
                      DamagedCase{"VersionAsText", "{\"version\":\"1\",\"ints\":{}}"},
                      DamagedCase{"IntsNotAnObject", "{\"version\":1,\"ints\":[300]}"},
                      DamagedCase{"FloatsNotAnObject", "{\"version\":1,\"floats\":5.0}"},
                      DamagedCase{"JunkAfterTheObject", "{\"version\":1,\"ints\":{\"COIN\":300}} trailing"}),
    [](const ::testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.name); });

TEST_F(SettingsStoreTest, UnreadableFileIsTreatedAsDamaged) {
    writeText(file_, kGoodFile);
    // 299 here against 300 in the main file tells which of the two was loaded.
    writeText(inDir("settings.json.bak"), R"({"version":1,"ints":{"COIN":299}})");
    FaultyFileSystem files;
    // The contents are good and only the first read call fails. The store cannot know that, so it
    // keeps the file aside whole and goes on with the backup.
    files.fail("read", 1);
    SettingsStore store(file_, files);
    EXPECT_EQ(store.GetInt("COIN"), 299);
    EXPECT_EQ(readText(inDir("settings.json.corrupt-1")), kGoodFile);
    EXPECT_TRUE(Log::contains("cannot read"));
}

// With numbers 1 and 2 taken the new copy becomes 3, so the evidence of earlier damage survives
// later damage.
TEST_F(SettingsStoreTest, EarlierDamagedCopiesAreNeverOverwritten) {
    writeText(inDir("settings.json.corrupt-1"), "first");
    writeText(inDir("settings.json.corrupt-2"), "second");
    writeText(file_, "third");
    SettingsStore store(file_);
    EXPECT_EQ(readText(inDir("settings.json.corrupt-1")), "first");
    EXPECT_EQ(readText(inDir("settings.json.corrupt-2")), "second");
    EXPECT_EQ(readText(inDir("settings.json.corrupt-3")), "third");
}

// Each file is set aside under its own name, the backup as "settings.json.bak.corrupt-1". The
// store then starts empty.
TEST_F(SettingsStoreTest, BothFilesDamagedStartsEmptyAndKeepsBoth) {
    writeText(file_, "{broken");
    writeText(inDir("settings.json.bak"), "{\"version\":1,");
    SettingsStore store(file_);
    EXPECT_FALSE(store.HasKey("COIN"));
    EXPECT_EQ(readText(inDir("settings.json.corrupt-1")), "{broken");
    EXPECT_EQ(readText(inDir("settings.json.bak.corrupt-1")), "{\"version\":1,");
    EXPECT_TRUE(loggedAtLevel("warning"));
    EXPECT_FALSE(loggedAtLevel("error"));

    store.SetInt("COIN", 300);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(SettingsStore(file_).GetInt("COIN"), 300);
    // No new backup appears: both older files were moved away, so the save had no previous good
    // file to keep.
    EXPECT_THAT(filesInDir(),
                UnorderedElementsAre("settings.json", "settings.json.corrupt-1", "settings.json.bak.corrupt-1"));
}

// Going on from the backup is no error, and the store remembers that the main file still has to be
// written.
TEST_F(SettingsStoreTest, MissingFileWithABackupLoadsTheBackup) {
    writeText(inDir("settings.json.bak"), kGoodFile);
    SettingsStore store(file_);
    EXPECT_EQ(store.GetInt("COIN"), 300);
    EXPECT_TRUE(store.Save());  // writes the main file again even with nothing changed
    EXPECT_EQ(SettingsStore(file_).GetInt("COIN"), 300);
    EXPECT_FALSE(loggedAtLevel("error"));
}

TEST_F(SettingsStoreTest, BadEntriesAreSkippedAndTheFileKept) {
    // Each bad entry fails for its own reason: 3000000000 is above INT_MAX (2147483647), 1.5 is
    // not whole, 1e300 does not fit a float, and others have the wrong type. The 2 under "floats"
    // is fine and reads as 2.0. COIN under "strings" is refused because the key already exists as
    // an int.
    const std::string text = R"({
      "version": 1,
      "ints": {"COIN": -50, "word": "x", "big": 3000000000, "half": 1.5, "LEVEL": 3},
      "floats": {"whole": 2, "GAMESPEED": 5.0, "word": "fast", "huge": 1e300, "list": [1]},
      "strings": {"MODE": "Classic", "number": 5, "COIN": "also here"},
      "extra": "ignored"
    })";
    writeText(file_, text);
    SettingsStore store(file_);
    EXPECT_EQ(store.GetInt("COIN"), -50);  // a hand edit is used as read
    EXPECT_EQ(store.GetInt("LEVEL"), 3);
    EXPECT_EQ(store.GetFloat("whole"), 2.f);
    EXPECT_EQ(store.GetFloat("GAMESPEED"), 5.f);
    EXPECT_EQ(store.GetString("MODE"), "Classic");
    for (const char* skipped : {"word", "big", "half", "huge", "list", "number"})
        EXPECT_FALSE(store.HasKey(skipped)) << skipped;
    EXPECT_TRUE(Log::contains("skipped bad entry \"big\""));
    EXPECT_TRUE(Log::contains("skipped bad entry \"COIN\" in strings"));
    // The whole original text is kept, so the skipped entries can still be recovered by hand.
    EXPECT_EQ(readText(inDir("settings.json.corrupt-1")), text);

    // Saving replaces the main file; the kept copy still has the skipped entries.
    store.SetInt("LEVEL", 4);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(SettingsStore(file_).GetInt("LEVEL"), 4);
    EXPECT_EQ(readText(inDir("settings.json.corrupt-1")), text);
}

// A bad entry would lose its progress twice over: read as absent, and the
// file without it made the backup that still held it whole.
TEST_F(SettingsStoreTest, ABadEntryIsTakenFromTheBackupAndItsFileNeverBecomesTheBackup) {
    const std::string backup = R"({"version": 1, "ints": {"COIN": 4990, "LEVEL": 2}})";
    // COIN is a number in quotes and STARS has a fraction, so both are bad as ints, while LEVEL is
    // good and newer than the 2 in the backup.
    writeText(file_, R"({"version": 1, "ints": {"COIN": "5000", "LEVEL": 3, "STARS": 1.5}})");
    writeText(inDir("settings.json.bak"), backup);
    SettingsStore store(file_);
    EXPECT_EQ(store.GetInt("COIN"), 4990);  // from the backup
    EXPECT_EQ(store.GetInt("LEVEL"), 3);    // the file's own, newer
    EXPECT_FALSE(store.HasKey("STARS"));    // nowhere whole
    ASSERT_TRUE(store.Save());
    // Usually a save turns the old main file into the backup. Here that would replace the last
    // whole COIN by a file where it is unreadable, so the backup is left as it was.
    EXPECT_EQ(readText(inDir("settings.json.bak")), backup);
    EXPECT_EQ(SettingsStore(file_).GetInt("COIN"), 4990);
    EXPECT_EQ(SettingsStore(file_).GetInt("LEVEL"), 3);

    // The file the store wrote itself is good: the next save backs it up.
    store.SetInt("LEVEL", 4);
    ASSERT_TRUE(store.Save());
    SettingsStore kept(inDir("settings.json.bak").string());
    EXPECT_EQ(kept.GetInt("COIN"), 4990);
    EXPECT_EQ(kept.GetInt("LEVEL"), 3);
}

TEST_F(SettingsStoreTest, AFileWithABadEntryIsKeptAsideOnceNotAtEveryStart) {
    const std::string text = R"({"version": 1, "ints": {"COIN": 300, "big": 3000000000}})";
    writeText(file_, text);
    // None of these stores saves, so the bad entry is still in the main file at each start. It
    // must not add a corrupt-2 and a corrupt-3 with the same text.
    for (int start = 0; start < 3; ++start) EXPECT_EQ(SettingsStore(file_).GetInt("COIN"), 300);
    EXPECT_EQ(readText(inDir("settings.json.corrupt-1")), text);
    EXPECT_THAT(filesInDir(), UnorderedElementsAre("settings.json", "settings.json.corrupt-1"));
}

// What is not a plain file of a sane size is set aside unread, never waited on or read without end.
TEST_F(SettingsStoreTest, SpecialAndHugeFilesAreSetAsideUnread) {
    // 5 << 20 is 5242880 characters of text. The JSON is well formed, so it is refused for its
    // size alone, and NOTE must not turn up in the store.
    const std::string huge = R"({"version": 1, "strings": {"NOTE": ")" + std::string(5u << 20, 'x') + "\"}}";
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
    };
    // Opening a FIFO for reading normally blocks until someone writes, and /dev/zero has no end,
    // so a loader that simply opened and read the path would hang on the first and run on without
    // limit on the second.
    const Case cases[] = {
        {"a FIFO", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
        {"a link to an endless device", [](const std::string& path) { fs::create_symlink("/dev/zero", path); }},
        {"a folder", [](const std::string& path) { fs::create_directory(path); }},
        {"a file over the size limit", [&](const std::string& path) { writeText(path, huge); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes what the previous case left, including its corrupt-1, so that each case finds
        // the same number free.
        for (auto& entry : fs::directory_iterator(dir_)) fs::remove_all(entry.path());
        c.make(file_);
        writeText(inDir("settings.json.bak"), kGoodFile);
        SettingsStore store(file_);
        EXPECT_EQ(store.GetInt("COIN"), 300);  // from the backup
        EXPECT_FALSE(store.HasKey("NOTE"));
        // symlink_status asks about the entry itself, so a link that was moved aside is found
        // without following it to the device.
        EXPECT_TRUE(fs::exists(fs::symlink_status(inDir("settings.json.corrupt-1"))));
        store.SetInt("COIN", 301);
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(SettingsStore(file_).GetInt("COIN"), 301);
    }
}

TEST_F(SettingsStoreTest, DamagedFileThatCannotBeMovedAsideIsNotSavedOver) {
    writeText(file_, "{broken");
    FaultyFileSystem files;
    // The first rename is the attempt to move the damaged file aside while loading.
    files.fail("rename", 1);
    SettingsStore store(file_, files);
    store.SetInt("COIN", 1);
    // The count runs on from the constructor, so number 2 is the retry inside Save. As it fails
    // too, Save gives up instead of writing over the only copy of the damaged file.
    files.fail("rename", 2);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(readText(file_), "{broken");
    EXPECT_TRUE(loggedAtLevel("error"));

    // The store still knows that the file must be moved first, so this Save does both: it sets the
    // damaged file aside and then writes the values.
    files.clearFaults();
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(readText(inDir("settings.json.corrupt-1")), "{broken");
    EXPECT_EQ(SettingsStore(file_).GetInt("COIN"), 1);
}

// --- interrupted saves ------------------------------------------------------

// A folder holding a saved "old" state and its backup; each case then tries to
// save a "new" state over it.
class SettingsStoreInterruptedSaveTest : public SettingsStoreTest {
protected:
    // Two saves are needed to get both files: the first writes COIN 100, and the second makes that
    // the backup and puts the old state in the main file. The log is cleared last, so the tests
    // see only their own messages.
    void SetUp() override {
        SettingsStoreTest::SetUp();
        SettingsStore store(file_);
        store.SetInt("COIN", 100);
        ASSERT_TRUE(store.Save());
        setOld(store);
        ASSERT_TRUE(store.Save());
        Log::clear();
    }
    // Together with setNew this covers a key that disappears, one that appears, and a changed
    // value of each kind. A file mixed from both states would therefore differ from both.
    static void setOld(SettingsStore& store) {
        store.DeleteAll();
        store.SetInt("COIN", 300);
        store.SetInt("OLD_ONLY", 1);
        store.SetFloat("GAMESPEED", 5.f);
        store.SetString("MODE_CONTINUE", "Classic");
    }
    static void setNew(SettingsStore& store) {
        store.DeleteKey("OLD_ONLY");
        store.SetInt("COIN", 450);
        store.SetInt("NEW_ONLY", 7);
        store.SetFloat("GAMESPEED", 2.5f);
        store.SetString("MODE_CONTINUE", "Boxer");
    }
    // "old", "new", or what was found when it is neither.
    static std::string stateOf(const SettingsStore& store) {
        // Joins all values into one string, so a mixed state is returned as found and shows in the
        // failure message. The ending "/no OLD_ONLY" separates a deleted key from one holding 0.
        // Floats print with six decimals, hence 5.000000 and 2.500000 below.
        std::string found = std::to_string(store.GetInt("COIN")) + "/" + std::to_string(store.GetInt("OLD_ONLY")) +
                            "/" + std::to_string(store.GetInt("NEW_ONLY")) + "/" +
                            std::to_string(store.GetFloat("GAMESPEED")) + "/" + store.GetString("MODE_CONTINUE") +
                            (store.HasKey("OLD_ONLY") ? "" : "/no OLD_ONLY");
        if (found == "300/1/0/5.000000/Classic") return "old";
        if (found == "450/0/7/2.500000/Boxer/no OLD_ONLY") return "new";
        return found;
    }
    // Opens the file in a new store, so the answer takes the same path as the next start of the
    // game would, including recovery from the backup.
    std::string stateOnDisk() const { return stateOf(SettingsStore(file_)); }
    // Steps of one full save over a file that has a backup.
    int stepsOfASave() {
        // Works on a copy, so that counting the steps does not move the test's own folder on to
        // the new state.
        fs::path copy = dir_.string() + "-steps";
        fs::copy(dir_, copy);
        FaultyFileSystem files;
        SettingsStore store((copy / "settings.json").string(), files);
        // Opening the store has already made calls; they are dropped so that only those of the
        // save are counted.
        files.resetCounts();
        setNew(store);
        EXPECT_TRUE(store.Save());
        fs::remove_all(copy);
        return files.calls();
    }
    void restoreOldFolder(const fs::path& saved) {
        // Emptying the folder first matters, since files left over from the previous round would
        // otherwise survive the copy.
        fs::remove_all(dir_);
        fs::copy(saved, dir_);
    }
};

struct FaultCase {
    const char* what;
    std::vector<std::pair<const char*, int>> failing;  // op and which call of it
    // The errno value handed to the failing call; its text must appear in the log when the save
    // fails.
    int error;
    bool saved;
    // The state a new store must read afterwards. It need not agree with saved: a failed flush of
    // the folder reports failure although the new file is already in place.
    const char* onDisk;
};

TEST_F(SettingsStoreInterruptedSaveTest, EachFailingStepKeepsOneWholeState) {
    // The rows follow the order of a save: the temporary file is written, flushed and closed, the
    // old file is linked to a new backup name and renamed over the backup, then the temporary is
    // renamed over the main file and the folder flushed. Without hard links the backup is a copy,
    // and its creation is the second "create", after that of the temporary file.
    const std::vector<FaultCase> cases = {
        {"cannot create the temp file", {{"create", 1}}, ENOENT, false, "old"},
        {"read-only folder", {{"create", 1}}, EACCES, false, "old"},
        {"disk full while writing", {{"write", 1}}, ENOSPC, false, "old"},
        {"flush of the temp file", {{"syncFile", 1}}, EIO, false, "old"},
        {"close of the temp file", {{"close", 1}}, EIO, false, "old"},
        {"leftover backup cannot go", {{"remove", 1}}, EACCES, false, "old"},
        {"no hard links: copied instead", {{"link", 1}}, EPERM, true, "new"},
        {"no hard links and the copy fails", {{"link", 1}, {"create", 2}}, ENOSPC, false, "old"},
        {"backup rename", {{"rename", 1}}, EIO, false, "old"},
        {"rename over the file", {{"rename", 2}}, EACCES, false, "old"},
        {"flush of the folder", {{"syncDir", 1}}, EIO, false, "new"},
    };
    fs::path saved = dir_.string() + "-old";
    fs::copy(dir_, saved);
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.what);
        restoreOldFolder(saved);
        Log::clear();
        // Read before the store is opened, to have the exact bytes of both files from before the
        // save.
        const std::string oldMain = readText(file_), oldBackup = readText(inDir("settings.json.bak"));
        FaultyFileSystem files;
        SettingsStore store(file_, files);
        // The call numbers in the table count from the start of Save, so the calls made while
        // loading must be forgotten first.
        files.resetCounts();
        for (auto [op, nth] : c.failing) files.fail(op, nth, c.error);
        setNew(store);

        EXPECT_EQ(store.Save(), c.saved);
        EXPECT_EQ(stateOf(store), "new");  // memory keeps the values either way
        EXPECT_EQ(stateOnDisk(), c.onDisk);
        // A failed save also cleans up after itself: no temporary file and no half-made backup may
        // remain.
        EXPECT_THAT(filesInDir(), UnorderedElementsAre("settings.json", "settings.json.bak"));
        if (!c.saved) {
            EXPECT_TRUE(loggedAtLevel("error"));
            EXPECT_TRUE(Log::contains(std::strerror(c.error)));
        }
        // The backup is untouched or already the old file; once the file is replaced, the old file.
        if (std::string(c.onDisk) == "old")
            EXPECT_THAT(readText(inDir("settings.json.bak")), AnyOf(oldBackup, oldMain));
        else
            EXPECT_EQ(readText(inDir("settings.json.bak")), oldMain);

        // Once the fault is gone the same store saves.
        files.clearFaults();
        // Nothing is set again here; the store has to remember that its values have not reached
        // the disk.
        EXPECT_TRUE(store.Save());
        EXPECT_EQ(stateOnDisk(), "new");
    }
    fs::remove_all(saved);
}

// Complements the table of named faults: each call of a save fails once, whatever it is, so a step
// added to Save later is covered without a new row.
TEST_F(SettingsStoreInterruptedSaveTest, FailingAnySingleCallNeverMixesStates) {
    const int steps = stepsOfASave();
    // The table of faults names eight kinds of call, each used in a normal save. A smaller count
    // would mean that the loop below skips part of the work.
    ASSERT_GE(steps, 8);
    fs::path saved = dir_.string() + "-old";
    fs::copy(dir_, saved);
    for (int n = 1; n <= steps; ++n) {
        restoreOldFolder(saved);
        FaultyFileSystem files;
        SettingsStore store(file_, files);
        files.resetCounts();
        files.fail("any", n);
        setNew(store);
        bool ok = store.Save();
        // The trace is filled while Save runs, so the name of the failed call is known only now.
        // Calls are numbered from 1 but the list starts at 0, hence n - 1.
        SCOPED_TRACE("failed call " + std::to_string(n) + ": " + files.trace.at(n - 1));
        std::string onDisk = stateOnDisk();
        EXPECT_TRUE(onDisk == "old" || onDisk == "new") << onDisk;
        // Tested in one direction only: success promises the new state, but a failure may leave
        // either one, depending on whether the main file had already been replaced.
        if (ok) {
            EXPECT_EQ(onDisk, "new");
        }
        EXPECT_THAT(filesInDir(), UnorderedElementsAre("settings.json", "settings.json.bak"));
    }
    fs::remove_all(saved);
}

// Unlike a failure, a crash gives Save no chance to tidy up or report. Whatever lies in the folder
// at that moment is what the next start has to cope with.
TEST_F(SettingsStoreInterruptedSaveTest, CrashAtAnyCallLeavesAStateTheNextRunRecoversFrom) {
    const int steps = stepsOfASave();
    fs::path saved = dir_.string() + "-old";
    fs::copy(dir_, saved);
    for (int n = 1; n <= steps; ++n) {
        restoreOldFolder(saved);
        {
            FaultyFileSystem files;
            SettingsStore store(file_, files);
            files.resetCounts();
            // The numbered call throws, which stands for the process ending at that point.
            files.crash("any", n);
            setNew(store);
            EXPECT_THROW(store.Save(), SimulatedCrash) << "call " << n;
        }
        Log::clear();
        SCOPED_TRACE("crashed at call " + std::to_string(n));
        SettingsStore next(file_);
        std::string onDisk = stateOf(next);
        EXPECT_TRUE(onDisk == "old" || onDisk == "new") << onDisk;
        // An interrupted save is an ordinary event and not damage: the next start finds a whole
        // file and says nothing.
        EXPECT_FALSE(loggedAtLevel("warning"));

        next.SetInt("COIN", 999);
        EXPECT_TRUE(next.Save());
        EXPECT_EQ(SettingsStore(file_).GetInt("COIN"), 999);
        // The next successful save also clears away whatever the crashed one left behind.
        EXPECT_THAT(filesInDir(), UnorderedElementsAre("settings.json", "settings.json.bak"));
    }
    fs::remove_all(saved);
}

// Two runs on one save folder (parallel test runs, say) halfway through a
// save at the same moment: each has written its own temporary file, and
// neither has clobbered the other's.
TEST_F(SettingsStoreInterruptedSaveTest, RunsSavingSideBySideWriteTheirOwnTemporaryFiles) {
    auto stopBeforeTheFinalRename = [this] {
        FaultyFileSystem files;
        SettingsStore store(file_, files);
        setNew(store);
        // Stopping at the second rename leaves the finished temporary file in place while the main
        // file is still the old one.
        files.crash("rename", 2);  // the first rename puts the backup in place
        EXPECT_THROW(store.Save(), SimulatedCrash);
    };
    // A real second process is needed, because the process id is what makes the names of the
    // temporary files differ.
    pid_t other = fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        // No exception may leave this block: the child would unwind into its copy of the test
        // runner and carry on with tests in the shared folder.
        try {
            stopBeforeTheFinalRename();
        } catch (...) {
        }
        // Ends the child at once, without TearDown, which would delete the folder that the parent
        // is still using.
        _exit(0);
    }
    int status = 0;
    // The child has stopped for good before the parent starts its own save, so the order is fixed
    // although the two saves stand for simultaneous ones.
    ASSERT_EQ(waitpid(other, &status, 0), other);
    stopBeforeTheFinalRename();

    std::vector<std::string> temps;
    for (const auto& name : filesInDir())
        if (name != "settings.json" && name != "settings.json.bak") temps.push_back(name);
    ASSERT_EQ(temps.size(), 2u) << ::testing::PrintToString(filesInDir());
    for (const auto& name : temps) {
        // rfind with position 0 can only match at the start, so this tests for a prefix.
        EXPECT_EQ(name.rfind("settings.json.tmp", 0), 0u) << name;  // beside the target
        EXPECT_EQ(stateOf(SettingsStore(inDir(name).string())), "new") << name;
    }
    // Neither run reached the last rename, so readers of the main file still see the state from
    // before both saves.
    EXPECT_EQ(stateOnDisk(), "old");
}

TEST_F(SettingsStoreInterruptedSaveTest, LeftoverTempFilesAreIgnoredAndReplaced) {
    // The first leftover is a complete file with COIN 450, the harder case: it could pass for a
    // newer save, yet the store must go by the main file. The second is cut off in the middle.
    for (std::string leftover : {std::string(R"({"version":1,"ints":{"COIN":450}})"), std::string(R"({"version":1,"in)")}) {
        SCOPED_TRACE(leftover);
        writeText(inDir("settings.json.tmp"), leftover);
        writeText(inDir("settings.json.bak.new"), leftover);
        SettingsStore store(file_);
        EXPECT_EQ(stateOf(store), "old");
        store.SetInt("COIN", 301);
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(SettingsStore(file_).GetInt("COIN"), 301);
        EXPECT_EQ(SettingsStore((dir_ / "settings.json.bak").string()).GetInt("COIN"), 300);
        EXPECT_THAT(filesInDir(), UnorderedElementsAre("settings.json", "settings.json.bak"));
        // Puts the old state back for the next round, which expects COIN to be 300 when it opens
        // the store.
        store.SetInt("COIN", 300);
        ASSERT_TRUE(store.Save());
    }
}

TEST_F(SettingsStoreTest, AFailedSaveSaysWhyAndTheNextSaveTriesAgain) {
    FaultyFileSystem files;
    SettingsStore store(file_, files);
    store.SetInt("COIN", 1);
    // Only the first create fails, so the second Save below gets through without clearing the
    // fault.
    files.fail("create", 1, ENOSPC);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(store.saveError(), std::strerror(ENOSPC));
    // A failed save must not mark the values as written, or the next Save would find nothing to do
    // and the coin would be lost.
    EXPECT_TRUE(store.unsaved());
    EXPECT_TRUE(store.Save());  // nothing new set: the values still wait for the disk
    EXPECT_EQ(store.saveError(), "");
    EXPECT_EQ(SettingsStore(file_).GetInt("COIN"), 1);
}

// The player learns that progress is not being kept, once, not at every kill.
TEST_F(SettingsStoreTest, ASaveThatFailsIsToldOnScreenOnceUntilOneWorksAgain) {
    const fs::path folder = dir_ / "save";
    fs::create_directories(folder);
    PlayerPrefs::open(settingsFileIn(folder.string()));
    // Puts an ordinary file where the folder was, so each path below it fails with ENOTDIR. Unlike
    // taking away permissions, this also works when the tests run as root.
    auto folderBecomesAFile = [&] {
        fs::remove_all(folder);
        writeText(folder, "");
    };
    folderBecomesAFile();
    PlayerPrefs::SetInt("COIN", 310);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(Toast::current(), std::string("Progress cannot be saved: ") + std::strerror(ENOTDIR));
    // Emptied by hand, so that a second message would be noticed.
    Toast::clear();
    PlayerPrefs::SetInt("COIN", 320);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(Toast::current(), "") << "told once";

    fs::remove(folder);
    fs::create_directories(folder);
    // This success does two things: it brings the 320 from the failed attempt to disk, and it
    // allows the next failure to be announced again.
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(SettingsStore(settingsFileIn(folder.string())).GetInt("COIN"), 320);
    EXPECT_EQ(Toast::current(), "");
    folderBecomesAFile();
    PlayerPrefs::SetInt("COIN", 330);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_NE(Toast::current(), "") << "a new failure after a good save is told again";
    // The store is shared by the process and would otherwise keep pointing into this test's
    // folder.
    PlayerPrefs::reset();
}

// Each save writes <file>.tmp-<pid>; a process killed in the middle leaves it behind.
TEST_F(SettingsStoreTest, TemporaryFilesOfEndedProcessesAreRemoved) {
    // A child that exits at once supplies the number of a process known to have ended. It must
    // also be waited for, since an unreaped child still occupies its process id.
    pid_t ended = fork();
    ASSERT_GE(ended, 0);
    if (ended == 0) _exit(0);
    ASSERT_EQ(waitpid(ended, nullptr, 0), ended);
    // The parent process stands for another running game whose save may be in progress; its
    // temporary files have to stay, and so do this process's own.
    const std::string gone = std::to_string(ended), alive = std::to_string(getppid()), self = std::to_string(getpid());
    const std::vector<std::string> removed = {"settings.json.tmp-" + gone, "leaderboards.json.tmp-" + gone};
    // Apart from the two living processes these fail on the name: notes.txt is not a file the
    // cleanup looks after, and the ending is either not purely a number or empty. The finished
    // settings.json must stay as well.
    const std::vector<std::string> kept = {"settings.json.tmp-" + alive, "settings.json.tmp-" + self,
                                           "notes.txt.tmp-" + gone, "settings.json.tmp-" + gone + "x",
                                           "settings.json.tmp-", "settings.json"};
    for (const auto& names : {removed, kept})
        for (const std::string& name : names) writeText(inDir(name), "{}");
    // The result is the number of files removed; a folder that does not exist gives 0 and no
    // error.
    EXPECT_EQ(removeLeftoverTemporaries(dir_.string()), 2);
    for (const std::string& name : removed) EXPECT_FALSE(fs::exists(inDir(name))) << name;
    for (const std::string& name : kept) EXPECT_TRUE(fs::exists(inDir(name))) << name;
    EXPECT_EQ(removeLeftoverTemporaries((dir_ / "no such folder").string()), 0);
}

TEST_F(SettingsStoreTest, SaveIntoAMissingFolderFailsWithoutCrashing) {
    // Save does not create missing folders. It reports the failure, and the value stays readable
    // in memory.
    SettingsStore store((dir_ / "no such folder" / "settings.json").string());
    store.SetInt("COIN", 1);
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(loggedAtLevel("error"));
    EXPECT_EQ(store.GetInt("COIN"), 1);
}

// --- the process-wide store ---------------------------------------------------

TEST_F(SettingsStoreTest, ProcessStoreLivesInMemoryUntilOpened) {
    PlayerPrefs::reset();
    EXPECT_FALSE(PlayerPrefs::store().persistent());
    PlayerPrefs::SetInt("COIN", 300);
    PlayerPrefs::SetFloat("GAMESPEED", 5.f);
    PlayerPrefs::SetString("MODE_CONTINUE", "Classic");
    // With no file to write to there is nothing that can fail, so Save succeeds and leaves the
    // folder empty.
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(PlayerPrefs::GetInt("COIN"), 300);
    EXPECT_EQ(PlayerPrefs::GetFloat("GAMESPEED"), 5.f);
    EXPECT_EQ(PlayerPrefs::GetString("MODE_CONTINUE"), "Classic");
    EXPECT_EQ(PlayerPrefs::GetInt("GAMESPEED", 3), 3);
    PlayerPrefs::DeleteKey("COIN");
    EXPECT_FALSE(PlayerPrefs::HasKey("COIN"));
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("GAMESPEED"));
    EXPECT_TRUE(filesInDir().empty());
}

TEST_F(SettingsStoreTest, ProcessStoreOpenedOnAFileSavesThere) {
    // Set before a file is opened, to show that values held only in memory are dropped by open and
    // not carried into the file.
    PlayerPrefs::SetInt("unsaved", 1);
    SettingsStore& store = PlayerPrefs::store();
    PlayerPrefs::open(file_);
    // open changes the store in place. Code that has kept a reference from PlayerPrefs::store()
    // goes on with the opened file.
    EXPECT_EQ(&PlayerPrefs::store(), &store);  // references taken earlier stay good
    EXPECT_TRUE(store.persistent());
    EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));
    PlayerPrefs::SetInt("COIN", 300);
    EXPECT_FALSE(SettingsStore(file_).HasKey("COIN"));
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(SettingsStore(file_).GetInt("COIN"), 300);

    // Opening again discards the memory and reads the file, so COIN can only come from the save
    // above.
    PlayerPrefs::open(file_);
    EXPECT_EQ(PlayerPrefs::GetInt("COIN"), 300);
    PlayerPrefs::reset();
    EXPECT_FALSE(PlayerPrefs::store().persistent());
    EXPECT_FALSE(PlayerPrefs::HasKey("COIN"));
}

// --- where the file lives -------------------------------------------------------

class SettingsStoreSaveDirTest : public SettingsStoreTest {
protected:
    // Both variables belong to the whole process, so their values are noted here before a test
    // changes them.
    void SetUp() override {
        SettingsStoreTest::SetUp();
        for (const char* name : {"HOME", "XDG_DATA_HOME"})
            if (const char* value = std::getenv(name)) saved_[name] = value;
    }
    void TearDown() override {
        for (const char* name : {"HOME", "XDG_DATA_HOME"}) {
            // A variable that was not set before has no entry and is removed again; setting it to
            // an empty string would not be the same state.
            if (saved_.count(name))
                setenv(name, saved_[name].c_str(), 1);
            else
                unsetenv(name);
        }
        SettingsStoreTest::TearDown();
    }
    std::map<std::string, std::string> saved_;
};

TEST_F(SettingsStoreSaveDirTest, UsesAndCreatesSdlsPrefPath) {
    // On Linux SDL builds its preferences path below XDG_DATA_HOME when that is set, which keeps
    // this test out of the user's real save folder.
    setenv("XDG_DATA_HOME", dir_.c_str(), 1);
    std::string saveDir = defaultSaveDir();
    // As paths, "Flail" and "Flail/" compare unequal, so saveDir has to come without a closing
    // slash.
    EXPECT_EQ(fs::path(saveDir), dir_ / "FlailStudio" / "Flail");
    EXPECT_TRUE(fs::is_directory(saveDir));
    EXPECT_EQ(settingsFileIn(saveDir), (dir_ / "FlailStudio" / "Flail" / "settings.json").string());
}

TEST_F(SettingsStoreSaveDirTest, FallsBackToTheCurrentFolderWithoutAHome) {
    // Both must go: without XDG_DATA_HOME, SDL would fall back to a folder below HOME. With
    // neither there is no place to ask for, and the current folder is used with a warning in the
    // log.
    unsetenv("XDG_DATA_HOME");
    unsetenv("HOME");
    EXPECT_EQ(defaultSaveDir(), ".");
    EXPECT_TRUE(loggedAtLevel("warning"));
}

}  // namespace
}  // namespace flail
