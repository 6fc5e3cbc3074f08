#pragma once
// One day button of the daily reward: the day's name (also its claim flag in
// the settings store), its coins, and the cover shown while it cannot be claimed.
#include <string>

#include "platform/scene/Component.h"

namespace flail {

class Button;
class DailyReward;
class Text;

class DailyRewardDay : public Component {
public:
    std::string day;   // the day name and claim flag key
    std::string coin;  // the reward, in decimal
    Ref<Text> txtTitle, txtCoin;
    Ref<Button> btn;
    Ref<GameObject> block;  // covers the button when it cannot be claimed
    Ref<GameObject> claimHint;  // "TAP TO CLAIM", shown while it can be claimed
    bool coinGeted = false;

    void _Start(DailyReward& owner, const std::string& dayName, int coins);
    // A blocked button can be neither clicked nor reached by keyboard or gamepad focus.
    void _blockButton(bool blocked);
    void onClickBtn();
    bool check__();

private:
    Ref<DailyReward> owner_;
};

}  // namespace flail
