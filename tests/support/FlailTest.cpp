/*
 * Both hooks run the same reset, so a derived fixture that overrides one has to call it from its
 * own.
 */
#include "support/FlailTest.h"

#include "app/Game.h"
#include "platform/core/internal/EngineState.h"
#include "platform/data/SettingsStore.h"

namespace flail::test {
namespace {
void freshProcess() {
    internal::resetEngineState();
    resetMatchState();
    PlayerPrefs::reset();
}
}  // namespace

void FlailTest::SetUp() { freshProcess(); }
void FlailTest::TearDown() { freshProcess(); }

}  // namespace flail::test
