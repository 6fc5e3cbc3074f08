#pragma once
// The boards screen of the local leaderboard service: each board as ranked
// lines ("1.  Player  12"), redrawn when a board changes, and "OFFLINE" while
// the network is unreachable (the lines are then the ones kept on the device).
#include <string>

#include "platform/scene/Component.h"

namespace flail {

class Text;

class LeaderboardScreen : public Component {
public:
    Ref<Text> txtStars;   // the total-stars board
    Ref<Text> txtKills;   // the best endless kill count board
    Ref<Text> txtStatus;
    int maxRows = 5;

    void OnEnable() override;
    void Update() override;

    // The ranked lines of one board, "No scores yet" when it is empty.
    static std::string boardText(const std::string& board, int maxRows);

private:
    void refresh();
    int shownRevision_ = -1;
    bool shownReachable_ = false;
};

}  // namespace flail
