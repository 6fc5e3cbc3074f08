#pragma once
// Scores for the leaderboards: at the first update, when a probe of the
// network answers, signs the player in and posts the star total (TOTALSTAR)
// and the best endless kill count (BESTKILL); on request opens the boards
// screen and posts both again. The service refuses posts while the network is
// unreachable, so nothing is posted then.
#include <string>

#include "platform/scene/Component.h"
#include "state/ResetOnNewMatch.h"

namespace flail {

class LeaderboardPoster : public Component {
public:
    static inline Ref<LeaderboardPoster> instance;
    FLAIL_RESET_ON_NEW_MATCH(instance);
    static constexpr char LEADERBOARD_STARS[] = "flail_total_stars";
    static constexpr char LEADERBOARD_HS[] = "flail_best_endless_kills";

    // Configured: the address whose answer counts the network as connected,
    // and the boards screen (the local service has none of its own).
    std::string probeAddress = "https://www.google.com/";
    Ref<GameObject> boardsScreen;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void showLeaderBoardsUI();
    void hideLeaderBoardsUI();
    void submitStar(int stars);
    void submitHighScore(int score);

private:
    void postBoth();
};

}  // namespace flail
