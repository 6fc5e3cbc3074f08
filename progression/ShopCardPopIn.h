#pragma once
// The pop-in of a shop panel's card: in when the panel opens, out when it closes.
#include "platform/scene/Component.h"

namespace flail {

class ShopCardPopIn : public Component {
public:
    Ref<Transform> panel;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace flail
