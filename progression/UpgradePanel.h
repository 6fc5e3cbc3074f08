#pragma once
// The upgrade panel: health and strength upgrades for coins. Each one adds 2
// to its stored total (the player's maximum health, the weight of the
// player's strikes) and raises its price by 100; coins, price and total are
// saved together. Opening the panel only shows what is stored.
#include <cstdint>

#include "platform/scene/Component.h"
#include "state/ResetOnNewMatch.h"

namespace flail {

class Text;

class UpgradePanel : public Component {
public:
    static constexpr int32_t kStep = 2;         // added to a total per upgrade
    static constexpr int32_t kPriceStep = 100;  // added to a price per upgrade
    static constexpr int32_t kBaseTotal = 20;   // a total never stored counts as this

    static inline int32_t strengthpower = 0, healthpower = 0;        // prices
    static inline int32_t incTotalhealth = 0, incTotalstrength = 0;  // totals, as stored
    FLAIL_RESET_ON_NEW_MATCH(strengthpower, healthpower, incTotalhealth, incTotalstrength);

    Ref<Text> healthPrice, strengthPrice, coinText;
    Ref<Text> healthTotal, strengthTotal;  // optional: the stored totals
    Ref<GameObject> blockImage1;  // covers the health upgrade while unaffordable
    Ref<GameObject> blockImage2;  // covers the strength upgrade while unaffordable

    void OnEnable() override;

    void healthFun();
    void strengthFun();

    // A stored total, or kBaseTotal when none was ever written.
    static int32_t storedTotal(const char* key);

private:
    // Pays `price` and adds to `total`, all saved at once; false when short.
    bool buy(int32_t& price, int32_t& total, const char* priceKey, const char* totalKey, GameObject* block);
    void show();
};

}  // namespace flail
