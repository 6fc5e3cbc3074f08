#pragma once
// The sharing panel's two one-time rewards, 50 coins each: one for sharing the
// game, one for inviting friends. Each is kept in its own key (FB_SHARE,
// FB_INVITE: 1 = can be claimed, 0 = claimed); a fresh install may claim each
// once. The share and invite buttons open their link through the device's safe
// opener and pay when it was opened.
#include "platform/scene/Component.h"
#include "state/ResetOnNewMatch.h"

namespace flail {

class PurchaseBanner;
class Text;

class SharingRewards : public Component {
public:
    static inline Ref<SharingRewards> Instance;
    static inline bool invite = false;  // the invite reward can be claimed
    static inline bool share = false;   // the share reward can be claimed
    FLAIL_RESET_ON_NEW_MATCH(Instance, invite, share);
    static constexpr int kRewardCoins = 50;

    Ref<PurchaseBanner> buyComplete;
    Ref<GameObject> faceWindow;
    Ref<GameObject> blockShare, blockInvite;  // covers over a used reward button
    Ref<Text> coinText;                       // the wallet label refreshed after a claim
    Ref<Text> menuLabel;  // the menu's share button: "SHARE +50" while a reward is left, else "SHARE"

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void activeFaceWindow(bool state);
    // Re-arms (true) both rewards or shows both covers (false, nothing stored).
    // Deliberately not bound to any control: a player must not re-arm them.
    void resetInvite_Share(bool state);
    void AddCoinOnShare();
    void AddCoinOnInvite();
    // The panel's buttons.
    void shareGame();
    void inviteFriends();

private:
    void claim(bool& armed, GameObject* cover, const char* key);
    void showMenuLabel();
};

}  // namespace flail
