#include "services/LeaderboardPoster.h"

#include "match/MatchEvents.h"
#include "platform/data/SettingsStore.h"
#include "platform/device/Device.h"
#include "platform/device/Leaderboards.h"
#include "platform/scene/TypeRegistry.h"
#include "state/SettingsKeys.h"

namespace flail {

void LeaderboardPoster::Awake() {
    instance = this;
    // A new best of the endless run is posted where the boards live in that scene.
    MatchEvents::newBestKills = [](int kills) {
        if (instance) instance->submitHighScore(kills);
    };
}

void LeaderboardPoster::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void LeaderboardPoster::Start() {
    Ref<LeaderboardPoster> self = this;  // the answer may come after this object is gone
    Device::webGet(probeAddress, [self](const WebResponse& probe) {
        if (!self || !probe.ok) return;
        // The posts go out whatever the sign-in reports.
        LeaderboardService::current().signIn([self](bool) {
            if (self) self->postBoth();
        });
    });
}

void LeaderboardPoster::showLeaderBoardsUI() {
    if (boardsScreen) boardsScreen->SetActive(true);
    postBoth();
}

void LeaderboardPoster::hideLeaderBoardsUI() {
    if (boardsScreen) boardsScreen->SetActive(false);
}

// The stored values, read now: the endless mode records BESTKILL on its own.
void LeaderboardPoster::postBoth() {
    submitStar(PlayerPrefs::GetInt(Keys::TOTALSTAR));
    submitHighScore(PlayerPrefs::GetInt(Keys::BESTKILL));
}

void LeaderboardPoster::submitStar(int stars) {
    LeaderboardService::current().postScore(LEADERBOARD_STARS, stars, nullptr);
}

void LeaderboardPoster::submitHighScore(int score) {
    LeaderboardService::current().postScore(LEADERBOARD_HS, score, nullptr);
}

}  // namespace flail

using flail::LeaderboardPoster;
FLAIL_COMPONENT(LeaderboardPoster) {
    type.field("probeAddress", &LeaderboardPoster::probeAddress);
    type.field("boardsScreen", &LeaderboardPoster::boardsScreen);
    type.operation("showLeaderBoardsUI", &LeaderboardPoster::showLeaderBoardsUI);
    type.operation("hideLeaderBoardsUI", &LeaderboardPoster::hideLeaderBoardsUI);
}
