/*
 * Sends the stored star total and best kill count to the leaderboard service and switches the
 * boards screen on and off. Start runs a chain of callbacks: a web probe, then the sign-in, then
 * postBoth. Opening the screen calls postBoth directly, without a probe or sign-in of its own.
 */
#include "services/LeaderboardController.h"

#include "platform/data/SettingsStore.h"
#include "platform/device/Device.h"
#include "platform/device/Leaderboards.h"
#include "platform/scene/TypeRegistry.h"
#include "state/SettingsKeys.h"

namespace flail {

void LeaderboardController::Awake() { instance = this; }

void LeaderboardController::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void LeaderboardController::Start() {
    Ref<LeaderboardController> self = this;  // the answer may come after this object is gone
    Device::webGet(probeAddress, [self](const WebResponse& probe) {
        // A failed probe ends the chain with no retry; the next posts then come from
        // showLeaderBoardsUI.
        if (!self || !probe.ok) return;
        // The posts go out whatever the sign-in reports.
        LeaderboardService::current().signIn([self](bool) {
            // Checked again because the object may also go away between the probe's answer and the
            // sign-in's.
            if (self) self->postBoth();
        });
    });
}

void LeaderboardController::showLeaderBoardsUI() {
    if (boardsScreen) boardsScreen->SetActive(true);
    postBoth();
}

void LeaderboardController::hideLeaderBoardsUI() {
    if (boardsScreen) boardsScreen->SetActive(false);
}

// The stored values, read now: the endless mode records BESTKILL on its own.
void LeaderboardController::postBoth() {
    // Both scores come from the settings store and not from memory, so a new record has to be
    // stored before this runs to be included.
    submitStar(PlayerPrefs::GetInt(Keys::TOTALSTAR));
    submitHighScore(PlayerPrefs::GetInt(Keys::BESTKILL));
}

void LeaderboardController::submitStar(int stars) {
    // Posts just the number it is given and stores nothing; the null last argument means the
    // outcome is not followed up here.
    LeaderboardService::current().postScore(LEADERBOARD_STARS, stars, nullptr);
}

void LeaderboardController::submitHighScore(int score) {
    LeaderboardService::current().postScore(LEADERBOARD_HS, score, nullptr);
}

}  // namespace flail

using flail::LeaderboardController;
FLAIL_COMPONENT(LeaderboardController) {
    type.field("probeAddress", &LeaderboardController::probeAddress);
    type.field("boardsScreen", &LeaderboardController::boardsScreen);
    type.operation("showLeaderBoardsUI", &LeaderboardController::showLeaderBoardsUI);
    type.operation("hideLeaderBoardsUI", &LeaderboardController::hideLeaderBoardsUI);
}
