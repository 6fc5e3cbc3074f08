#pragma once
// The base of every fixture: each test starts as in a fresh process, whatever
// ran before it in this one. The engine's state is reset as a new Engine
// resets it, then whatever else its test binary adds (the game's tests add the
// game's match state), and the settings are an empty store in memory. The
// same again after the test, for the next one.
#include <gtest/gtest.h>

namespace flail::test {

class FlailTest : public ::testing::Test {
public:
    // One more reset of the fresh start, before any test runs (GameTestMain.cpp).
    static void alsoReset(void (*reset)());

protected:
    void SetUp() override;
    void TearDown() override;
};

}  // namespace flail::test
