// The match's fields of --report: the player's health left and when the
// match was decided (the first frame with win or lose set).
#include <optional>

#include "match/HealthScript.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "state/BadLogic.h"

namespace flail {
namespace {

std::optional<double> g_decidedAt;

// Watches the match flags at the end of every frame.
class MatchWatch : public Subsystem {
public:
    MatchWatch() { g_decidedAt.reset(); }
    void endFrame() override {
        if (!g_decidedAt && (BadLogic::win || BadLogic::lose)) g_decidedAt = Time::unscaledTime();
    }
};

const SubsystemInstaller watchInstaller(90, [](Engine& engine, const CommandLine&) {
    engine.addSubsystem(std::make_unique<MatchWatch>());
});

const ReportField healthField("playerHealthPercent", []() -> nlohmann::json {
    GameObject* player = FindWithTag("Player");
    HealthScript* health = player ? player->GetComponent<HealthScript>() : nullptr;
    if (!health) return nullptr;
    return health->perHealthLeft();
});

const ReportField decidedField("decidedAtSeconds", []() -> nlohmann::json {
    if (!g_decidedAt) return nullptr;
    return *g_decidedAt;
});

}  // namespace
}  // namespace flail
