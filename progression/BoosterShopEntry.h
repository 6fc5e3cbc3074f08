#pragma once
// One entry of the booster shop: the stock key it sells, its name on the
// purchase banner, its price, and the labels that show the stock.
#include <cstdint>
#include <string>

#include "platform/data/FieldCodec.h"
#include "platform/scene/Component.h"

namespace flail {

class BoosterShopPanel;
class Button;
class Text;

// One of the three booster stock keys; anything else is a data error at load.
struct BoosterStockKey {
    std::string name;
    // 0 health, 1 strength, 2 kill-all; -1 when unset.
    int index() const;
};

template <>
struct FieldCodec<BoosterStockKey> {
    static void read(const nlohmann::json& j, BoosterStockKey& out, LoadContext&);
};

class BoosterShopEntry : public Component {
public:
    Ref<Text> txtValue;   // "X " + the stock
    Ref<Text> txtNumber;  // optional: the bare stock
    BoosterStockKey key_Booster;
    std::string keyUI;    // the name on the purchase banner
    int32_t price = 0;    // coins per purchase
    int32_t value = 0;    // stock as last read
    Ref<Button> btnBuy;
    Ref<BoosterShopPanel> boosterShopPanel;  // the enclosing shop panel, found on first update
    bool isActiveButton = true;

    void OnEnable() override;
    void Start() override;

    void OnClickBuy();
    // Reads the stock again and shows it.
    void UpdateBooster();
    void setValueText(int32_t count);

    // Every shop entry and the booster bar of the scene show the stored stock again.
    static void refreshAll();
};

}  // namespace flail
