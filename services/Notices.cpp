#include "services/Notices.h"

#include "platform/device/Device.h"
#include "platform/scene/TypeRegistry.h"

namespace flail {

// Published on creation, not at the first update, so a notice asked for in the
// first frame is not lost.
void Notices::Awake() { Instance = this; }

void Notices::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

void Notices::ShowNotice(const std::string& Message) {
    toastString = Message;
    Device::showToast(toastString);
}

}  // namespace flail

using flail::Notices;
FLAIL_COMPONENT(Notices) { type.operation("ShowNotice", &Notices::ShowNotice); }
