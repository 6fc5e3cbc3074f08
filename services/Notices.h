#pragma once
// Short notices ("No video available") through the engine's notice overlay,
// on every platform.
#include <string>

#include "platform/scene/Component.h"
#include "state/ResetOnNewMatch.h"

namespace flail {

class Notices : public Component {
public:
    static inline Ref<Notices> Instance;
    FLAIL_RESET_ON_NEW_MATCH(Instance);
    std::string toastString;  // the text shown last

    void Awake() override;
    void OnDestroy() override;
    void ShowNotice(const std::string& Message);
};

}  // namespace flail
