#include "services/ToastMessage.h"

#include "platform/device/Device.h"
#include "platform/scene/TypeRegistry.h"

namespace flail {

// Published on creation, not at the first update, so a notice asked for in the
// first frame is not lost.
void ToastMessage::Awake() { Instance = this; }

void ToastMessage::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

void ToastMessage::ShowToastMessage(const std::string& Message) {
    toastString = Message;
    Device::showToast(toastString);
}

}  // namespace flail

using flail::ToastMessage;
FLAIL_COMPONENT(ToastMessage) { type.operation("ShowToastMessage", &ToastMessage::ShowToastMessage); }
