#include "support/FlailTest.h"

#include <vector>

#include "platform/core/internal/EngineState.h"
#include "platform/data/Project.h"
#include "platform/data/SettingsStore.h"

namespace flail::test {
namespace {
// The tests read the game's own data where this build has it, as the game
// does when run from its build folder.
class BuildData : public ::testing::Environment {
    void SetUp() override {
        Assets::setRoot(FLAIL_ASSETS_DIR);
        Assets::setGenerated(FLAIL_GENERATED_DIR);
    }
};
[[maybe_unused]] ::testing::Environment* const g_buildData = ::testing::AddGlobalTestEnvironment(new BuildData);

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
