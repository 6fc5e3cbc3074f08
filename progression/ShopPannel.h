#pragma once
// The pop-in of a shop panel's card: in when the panel opens, out when it closes.
#include "platform/scene/Component.h"

namespace flail {

class ShopPannel : public Component {
public:
    Ref<Transform> pannel;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace flail
