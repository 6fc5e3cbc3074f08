#pragma once
// Short notices ("No video available") through the engine's notice overlay,
// on every platform.
#include <string>

#include "platform/scene/Component.h"

namespace flail {

class ToastMessage : public Component {
public:
    static inline Ref<ToastMessage> Instance;
    std::string toastString;  // the text shown last

    void Awake() override;
    void OnDestroy() override;
    void ShowToastMessage(const std::string& Message);
};

}  // namespace flail
