/*
 * Checks that CommandLine::parse turns a list of arguments, without the program name, into
 * options, or returns an empty result and an error text.
 */
#include <gtest/gtest.h>

#include "platform/app/CommandLine.h"

using namespace flail;

TEST(CommandLine, ParsesEveryOption) {
    std::string error;
    auto cl = CommandLine::parse({"--scene", "Sandbox", "--headless", "--frames", "600", "--seconds", "2.5",
                                  "--seed", "7", "--save-dir", "/tmp/x", "--report", "--screenshot", "a.png",
                                  "--assets", "/tmp/mod", "--width", "1024", "--height", "768"},
                                 error);
    // Stops here on failure, because the lines below dereference the result.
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
}

TEST(CommandLine, RejectsBadInput) {
    // Each list is a whole command line. They cover unknown options, missing values, text after a
    // number, values out of range, and "nan", which common number parsers accept.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"}, {"--frames"}, {"--frames", "ten"}, {"--frames", "-1"}, {"--seconds", "1s"},
        {"--seconds", "nan"}, {"--seed", "-3"}, {"--scene"}, {"extra"}, {"--assets"},
        {"--width", "0"}, {"--width", "wide"}, {"--height", "100000"}, {"--height"},
    };
    for (const auto& args : bad) {
        // A fresh string for each case, so an earlier message cannot pass for this one's.
        std::string error;
        EXPECT_FALSE(CommandLine::parse(args, error)) << args.front();
        EXPECT_FALSE(error.empty());
    }
}
