// The game's test binary: every fixture's fresh start also resets the game's
// match state, as a new process has it.
#include <gmock/gmock.h>

#include "app/Game.h"
#include "support/FlailTest.h"

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    flail::test::FlailTest::alsoReset(flail::resetMatchState);
    return RUN_ALL_TESTS();
}
