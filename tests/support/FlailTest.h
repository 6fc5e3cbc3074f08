#pragma once
// The base of every fixture: each test starts as in a fresh process, whatever
// ran before it in this one. The engine's state is reset as a new Engine
// resets it, the game's match state by its one call, and the settings are an
// empty store in memory. The same again after the test, for the next one.
#include <gtest/gtest.h>

namespace flail::test {

class FlailTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

}  // namespace flail::test
