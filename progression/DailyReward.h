#pragma once
// The daily reward of the main menu: a six-day cycle kept in DAYLATE,
// MONTHLATE and DAYCOUNT. The menu's first update advances it at most once a
// day and opens the window while today's reward is unclaimed.
#include <string>
#include <vector>

#include "platform/core/Coroutine.h"
#include "platform/scene/Component.h"
#include "state/ResetOnNewMatch.h"

namespace flail {

class BoosterShopPanel;
class DailyRewardDay;
class Text;

class DailyReward : public Component {
public:
    static inline Ref<DailyReward> Instance;  // the last one started
    static inline std::string linkSharegame;   // the page its rate button opens
    FLAIL_RESET_ON_NEW_MATCH(Instance, linkSharegame);

    Ref<GameObject> winDaily;
    int dayCount = 0, DayLate = 0, monthLate = 0;
    int currentDay = 0, currentMonth = 0;
    std::vector<std::string> nameDay;  // configured; each is also that day's claim flag key
    std::vector<Ref<DailyRewardDay>> btnGetCoin;
    std::vector<int> Coins;
    Ref<Text> coinText;  // configured: the wallet label refreshed after a claim
    Ref<BoosterShopPanel> boosterItem;  // optional: the shop panel whose coin label follows a claim

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void resetAlldayly(const std::string& dayName);
    // The other days' flags to 0, not yet saved (a claim saves once).
    void clearOtherDays(const std::string& dayName);
    void showTextCoinEffect();
    void clickBackDaily();
    void showStore(GameObject* panel);
    void rateApp();
    // The window closes 1.5 real seconds after a claim.
    void closeSoon();

private:
    void advanceCycle();
    Task delayClose();
};

}  // namespace flail
