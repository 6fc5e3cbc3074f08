/*
 * Checks how argument lists become options, without starting the game. A good list gives an
 * options object whose fields are compared one by one; a bad list gives an empty result and a
 * message in the error string passed in. The last test also works with real folders, because
 * whether a save folder lies inside the game's data depends on the disk and not just on the text
 * of the path.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/app/CommandLine.h"
#include "support/TempDir.h"

using namespace flail;

TEST(CommandLine, ParsesEveryOption) {
    std::string error;
    auto cl = CommandLine::parse({"--scene", "Sandbox", "--headless", "--frames", "600", "--seconds", "2.5",
                                  "--seed", "7", "--save-dir", "/tmp/x", "--report", "--screenshot", "a.png",
                                  "--assets", "/tmp/mod", "--width", "1024", "--height", "768",
                                  "--bot-skill", "expert"},
                                 error);
    ASSERT_TRUE(cl) << error;
    EXPECT_EQ(cl->scene, "Sandbox");
    EXPECT_TRUE(cl->headless);
    EXPECT_EQ(*cl->frames, 600);
    EXPECT_DOUBLE_EQ(*cl->seconds, 2.5);
    EXPECT_EQ(*cl->seed, 7u);
    EXPECT_EQ(cl->saveDir, "/tmp/x");
    EXPECT_TRUE(cl->report);
    EXPECT_EQ(cl->screenshot, "a.png");
    EXPECT_EQ(cl->assets, "/tmp/mod");
    EXPECT_EQ(*cl->width, 1024);
    EXPECT_EQ(*cl->height, 768);
    EXPECT_EQ(cl->botSkill, "expert");
    // With no arguments the parse succeeds and the bot skill has its default.
    EXPECT_EQ(CommandLine::parse({}, error)->botSkill, "medium");
}

TEST(CommandLine, RejectsBadInput) {
    // Covers a missing value, trailing text after a number, values out of range and a stray word.
    // "Medium" is refused although "medium" is valid: skill names are case-sensitive.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"}, {"--frames"}, {"--frames", "ten"}, {"--frames", "-1"}, {"--seconds", "1s"},
        {"--seconds", "nan"}, {"--seed", "-3"}, {"--scene"}, {"extra"}, {"--assets"},
        {"--width", "0"}, {"--width", "wide"}, {"--height", "100000"}, {"--height"},
        {"--bot-skill"}, {"--bot-skill", "godlike"}, {"--bot-skill", "Medium"},
    };
    for (const auto& args : bad) {
        std::string error;
        EXPECT_FALSE(CommandLine::parse(args, error)) << args.front();
        EXPECT_FALSE(error.empty());
    }
}

// A settings file among the game's data is read as data at the next start,
// and stops it: such a save folder is refused as a bad value.
TEST(CommandLine, RefusesASaveFolderInsideTheGamesData) {
    namespace fs = std::filesystem;
    const fs::path mod = test::uniqueTempDir("flail-mod");
    fs::remove_all(mod);
    fs::create_directories(mod / "assets" / "scenes");
    // Through this link the same folder has two names, so the check has to resolve paths before
    // comparing them.
    fs::create_directory_symlink(mod / "assets", mod / "link");
    const std::string assets = FLAIL_ASSETS_DIR;
    // The last two rows give the options in both orders, so the check must wait until all
    // arguments are read. A folder that doesn't exist yet, such as "new", is refused too.
    const std::vector<std::vector<std::string>> refused = {
        {"--save-dir", assets},
        {"--save-dir", assets + "/"},
        {"--save-dir", assets + "/templates/saves"},
        {"--save-dir", assets + "/scenes/../scenes"},
        {"--assets", (mod / "assets").string(), "--save-dir", (mod / "link" / "scenes").string()},
        {"--save-dir", (mod / "assets" / "new").string(), "--assets", (mod / "assets").string()},
    };
    for (const auto& args : refused) {
        std::string error;
        EXPECT_FALSE(CommandLine::parse(args, error)) << testing::PrintToString(args);
        EXPECT_NE(error.find("is inside the game's data folder"), std::string::npos) << error;
    }
    // The "-saves" folder begins with the same text as the data folder but lies beside it, so a
    // plain prefix comparison would wrongly refuse it.
    const std::vector<std::vector<std::string>> accepted = {
        {"--save-dir", assets + "-saves"},
        {"--save-dir", (mod / "assets").string()},  // the game's own data is elsewhere
        {"--assets", (mod / "assets").string(), "--save-dir", assets + "-saves"},
    };
    for (const auto& args : accepted) {
        std::string error;
        EXPECT_TRUE(CommandLine::parse(args, error)) << error;
    }
    fs::remove_all(mod);
}
