// The debug log: which lines are kept, and the check that lets callers skip
// building lines nobody keeps or sees.
#include <gtest/gtest.h>

#include "support/FlailTest.h"

#include "platform/core/Log.h"

using namespace flail;

namespace {
// The log's levels and lines are shared by the whole process, so each test starts with no lines.
class LogTest : public test::FlailTest {
protected:
    void SetUp() override {
        FlailTest::SetUp();
        Log::clear();
    }
    void TearDown() override {
        // Puts back the default levels, which other tests count on: the last one here needs Debug
        // lines to be kept.
        Log::setKeepLevel(LogLevel::Debug);
        Log::setEchoLevel(LogLevel::Warning);
        Log::clear();
        FlailTest::TearDown();
    }
};
}  // namespace

TEST_F(LogTest, LinesBelowTheKeepLevelAreNeitherKeptNorEnabled) {
    Log::setKeepLevel(LogLevel::Info);
    EXPECT_FALSE(Log::enabled(LogLevel::Debug));
    EXPECT_TRUE(Log::enabled(LogLevel::Info));
    Log::Debug("dropped");
    Log::Info("kept");
    EXPECT_EQ(Log::lines(), std::vector<std::string>{"info: kept"});
}

TEST_F(LogTest, AnEchoedLevelIsEnabledThoughNotKept) {
    Log::setKeepLevel(LogLevel::Error);
    Log::setEchoLevel(LogLevel::Debug);
    // A level is enabled if its lines are kept or echoed. Checking the keep level alone would make
    // callers skip lines that should appear on stderr.
    EXPECT_TRUE(Log::enabled(LogLevel::Debug));
    testing::internal::CaptureStderr();
    Log::Debug("seen");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "debug: seen\n");
    EXPECT_TRUE(Log::lines().empty());
}

TEST_F(LogTest, EverythingIsKeptByDefault) {
    EXPECT_TRUE(Log::enabled(LogLevel::Debug));
    Log::Debug("a");
    Log::Error("b");
    EXPECT_EQ(Log::lines(), (std::vector<std::string>{"debug: a", "error: b"}));
}
