#include "support/FlailTest.h"

#include <vector>

#include "platform/core/internal/EngineState.h"
#include "platform/data/SettingsStore.h"

namespace flail::test {
namespace {
std::vector<void (*)()>& moreResets() {
    static std::vector<void (*)()> resets;
    return resets;
}

void freshProcess() {
    internal::resetEngineState();
    for (auto reset : moreResets()) reset();
    PlayerPrefs::reset();
}
}  // namespace

void FlailTest::alsoReset(void (*reset)()) { moreResets().push_back(reset); }

void FlailTest::SetUp() { freshProcess(); }
void FlailTest::TearDown() { freshProcess(); }

}  // namespace flail::test
