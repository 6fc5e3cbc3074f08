/*
 * Draws both boards as text and redraws them only when needed. Update compares the service's
 * revision and the network state with the values remembered at the last drawing, and refresh()
 * runs when either differs. OnEnable refreshes without comparing.
 */
#include "services/LeaderboardScreen.h"

#include "platform/device/Device.h"
#include "platform/device/Leaderboards.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UIGraphics.h"
#include "services/LeaderboardPoster.h"

namespace flail {

std::string LeaderboardScreen::boardText(const std::string& board, int maxRows) {
    std::string lines;
    int rank = 0;
    for (const LeaderboardEntry& e : LeaderboardService::current().board(board)) {
        // `rank` still holds the number of rows written, so with maxRows 5 the loop stops at the
        // sixth entry. Ranks follow the service's order, and equal scores get different ranks.
        if (rank == maxRows) break;
        if (!lines.empty()) lines += "\n";
        lines += std::to_string(++rank) + ".  " + e.player + "  " + std::to_string(e.score);
    }
    return lines.empty() ? "No scores yet" : lines;
}

void LeaderboardScreen::OnEnable() { refresh(); }

void LeaderboardScreen::Update() {
    if (LeaderboardService::current().revision() != shownRevision_ || Device::networkReachable() != shownReachable_)
        refresh();
}

void LeaderboardScreen::refresh() {
    // Both values are remembered with each drawing; otherwise Update would find a difference and
    // rebuild the texts on every frame.
    shownRevision_ = LeaderboardService::current().revision();
    shownReachable_ = Device::networkReachable();
    if (txtStars) txtStars->setText(boardText(LeaderboardPoster::LEADERBOARD_STARS, maxRows));
    if (txtKills) txtKills->setText(boardText(LeaderboardPoster::LEADERBOARD_HS, maxRows));
    if (txtStatus) txtStatus->setText(shownReachable_ ? "" : "OFFLINE");
}

}  // namespace flail

using flail::LeaderboardScreen;
FLAIL_COMPONENT(LeaderboardScreen) {
    type.field("txtStars", &LeaderboardScreen::txtStars);
    type.field("txtKills", &LeaderboardScreen::txtKills);
    type.field("txtStatus", &LeaderboardScreen::txtStatus);
    type.field("maxRows", &LeaderboardScreen::maxRows);
}
