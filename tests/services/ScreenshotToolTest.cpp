/*
 * Runs a ScreenshotTool in a small scene with a red camera and checks what reaches the disk: file
 * names, PNG header, the cap on shots, and that nothing is written outside the save folder. The
 * fixture points the device at a save folder one level below a temporary root, and files()
 * searches that whole root, so a stray shot beside the folder is found too. Tests that expect
 * shots, or a refusal by an enabled tool, apply the project patch before run() builds the scene
 * and steps the frames.
 */
#include "services/ScreenshotTool.h"

#include <filesystem>
#include <fstream>

#include "platform/device/Device.h"
#include "support/ProjectPatch.h"
#include "support/TempDir.h"
#include "support/UIFixture.h"

using namespace flail;
using namespace flail::test;
namespace fs = std::filesystem;

namespace {

class ScreenshotToolTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        fs::create_directories(saves);
        Device::setSaveFolder(saves);
    }
    // The folder text is pasted into the JSON unescaped, so it must hold no quotes or backslashes.
    ScreenshotTool* run(const std::string& folder, float seconds, bool snap = true) {
        GameObject* go = build(R"({"objects": [
          {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera", "backgroundColor": "#ff0000"}]},
          {"name": "Shots", "components": [{"type": "ScreenshotTool", "folder": ")" + folder + R"(", "snap": )" +
                               (snap ? "true" : "false") + "}]}]}");
        (void)go;
        // Sixty frames make one second, so 1.5 seconds are 90 frames.
        frames(int(seconds * 60));
        return FindObject("/Shots")->GetComponent<ScreenshotTool>();
    }
    // Every file below the run's folder (the save folder's parent too).
    std::vector<fs::path> files() const {
        // The iterator does not descend into linked directories, but is_regular_file() follows a
        // link, so a link to a file would be listed.
        std::vector<fs::path> out;
        for (auto& e : fs::recursive_directory_iterator(saves.parent_path()))
            if (e.is_regular_file()) out.push_back(e.path());
        return out;
    }
    TempFolder root{"flail-shots"};
    // Built from root, so it must stay declared after it.
    fs::path saves = root / "saves";
};

TEST(ScreenshotToolNames, FrameNumbersArePaddedToAtLeastFourDigits) {
    struct Case { long long frame; const char* name; };
    for (Case c : {Case{0, "ScreenshotFolder/0000 shot.png"}, Case{7, "ScreenshotFolder/0007 shot.png"},
                   Case{930, "ScreenshotFolder/0930 shot.png"}, Case{12345, "ScreenshotFolder/12345 shot.png"}})
        EXPECT_EQ(ScreenshotTool::shotName("ScreenshotFolder", c.frame), c.name);
}

TEST_F(ScreenshotToolTest, OffUnlessTheProjectTurnsItOn) {
    ScreenshotTool* tool = run("ScreenshotFolder", 2);
    EXPECT_EQ(tool->shotsTaken(), 0);
    EXPECT_FALSE(fs::exists(saves / "ScreenshotFolder"));
    EXPECT_TRUE(files().empty());
}

TEST_F(ScreenshotToolTest, WritesTheFrameAsAPngEveryHalfSecondUntilTheCap) {
    // At a shot every half second, four seconds would give about eight, so a count of three can
    // only come from the limit.
    usePatchedProject(R"({"screenshots": {"enabled": true, "limit": 3}})");
    ScreenshotTool* tool = run("ScreenshotFolder", 4);
    EXPECT_EQ(tool->shotsTaken(), 3);
    std::vector<fs::path> shots = files();
    ASSERT_EQ(shots.size(), 3u) << "stopped at the cap";
    for (const fs::path& shot : shots) {
        EXPECT_EQ(shot.parent_path(), saves / "ScreenshotFolder");
        const std::string name = shot.filename().string();
        // Without a space in the name, digits is the whole name and the suffix check below fails.
        const std::string digits = name.substr(0, name.find(' '));
        EXPECT_TRUE(digits.size() >= 4 && digits.find_first_not_of("0123456789") == std::string::npos &&
                    name.substr(digits.size()) == " shot.png")
            << shot;
        std::ifstream in(shot, std::ios::binary);
        // Eight signature bytes, then the length and type of the first chunk, put the width at
        // offset 16 and the height at 20. The zero fill makes a short file fail the checks.
        unsigned char head[24] = {};
        in.read(reinterpret_cast<char*>(head), sizeof head);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(head + 1), 3), "PNG") << shot;
        // PNG stores numbers with the high byte first: 0, 0, 5, 0 gives 5 * 256 = 1280.
        int width = head[16] << 24 | head[17] << 16 | head[18] << 8 | head[19];
        int height = head[20] << 24 | head[21] << 16 | head[22] << 8 | head[23];
        EXPECT_EQ(width, 1280) << "the whole frame";
        EXPECT_EQ(height, 720);
    }
}

TEST_F(ScreenshotToolTest, NothingWhileSnapIsOff) {
    usePatchedProject(R"({"screenshots": {"enabled": true}})");
    EXPECT_EQ(run("ScreenshotFolder", 2, false)->shotsTaken(), 0);
    EXPECT_TRUE(files().empty());
}

TEST_F(ScreenshotToolTest, RefusesAFolderOutsideTheSaveFolder) {
    usePatchedProject(R"({"screenshots": {"enabled": true}})");
    fs::path outside = saves.parent_path() / "outside";
    fs::create_directories(outside);
    fs::create_symlink(outside, saves / "link");
    // Three ways out: up through the parent, by the full path, and through a link that lies inside
    // the save folder.
    for (std::string folder : {std::string("../outside"), outside.string(), std::string("link/shots")}) {
        SCOPED_TRACE(folder);
        EXPECT_EQ(run(folder, 1.5f)->shotsTaken(), 0);
        EXPECT_TRUE(files().empty());
        // The next pass builds objects at the same paths, so the old ones must go first or
        // FindObject could return the earlier tool.
        Destroy(FindObject("/Shots"));
        Destroy(FindObject("/Main Camera"));
        frames(1);
    }
}

TEST_F(ScreenshotToolTest, NeverWritesThroughALinkPutInTheFolderOrInItsPlace) {
    usePatchedProject(R"({"screenshots": {"enabled": true}})");
    fs::path outside = saves.parent_path() / "outside";
    fs::create_directories(outside);
    // Known text, so a write through any of the links below would show as a change.
    std::ofstream(outside / "keep") << "kept";
    auto outsideFiles = [&] {
        int n = 0;
        for (auto& e : fs::directory_iterator(outside)) n += e.path().filename() != "keep";
        return n;
    };
    auto kept = [&] {
        std::ifstream in(outside / "keep");
        std::string text;
        std::getline(in, text);
        return text;
    };
    // Every name a shot of this run can take is a link to a file outside.
    fs::create_directories(saves / "ScreenshotFolder");
    // Names for frames 0 to 999 are taken, far more than the 120 frames of the run.
    for (long long frame = 0; frame < 1000; ++frame)
        fs::create_symlink(outside / "keep", saves / ScreenshotTool::shotName("ScreenshotFolder", frame));
    ScreenshotTool* tool = run("ScreenshotFolder", 2);
    // The counter rises although only links remain in the folder, so it is no count of files
    // written there.
    EXPECT_GT(tool->shotsTaken(), 0);
    EXPECT_EQ(kept(), "kept");
    for (auto& e : fs::directory_iterator(saves / "ScreenshotFolder")) EXPECT_TRUE(e.is_symlink()) << e.path();
    Destroy(FindObject("/Shots"));
    Destroy(FindObject("/Main Camera"));
    frames(1);

    // The folder checked at the start, then swapped for a link out.
    fs::remove_all(saves / "ScreenshotFolder");
    tool = run("ScreenshotFolder", 0.2f);
    fs::remove_all(saves / "ScreenshotFolder");
    fs::create_symlink(outside, saves / "ScreenshotFolder");
    // Another 1.5 seconds with the same tool, so shots come due after the swap.
    frames(90);
    EXPECT_GT(tool->shotsTaken(), 0);
    EXPECT_EQ(outsideFiles(), 0);
    EXPECT_EQ(kept(), "kept");
}

}  // namespace
