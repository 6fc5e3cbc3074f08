/*
 * Steps a stored setting through a list of named values. The setting is saved as an index into
 * values, so reordering that list changes what existing saves mean.
 */
#include "frontend/OptionChoice.h"

#include "platform/data/SettingsStore.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIWidgets.h"

namespace flail {

void OptionChoice::Start() {
    int count = int(values.size());
    value_ = PlayerPrefs::GetInt(key, defaultValue);
    // With three values, a stored 3 or -1 falls back to defaultValue.
    if (value_ < 0 || value_ >= count) value_ = defaultValue;
    show();
    if (button) button->onClick.AddListener([this] { next(); });
}

void OptionChoice::next() {
    // An empty list would make the remainder below divide by zero.
    if (values.empty()) return;
    // Wraps round: with three values, 2 goes to (2 + 1) % 3 = 0.
    value_ = (value_ + 1) % int(values.size());
    PlayerPrefs::SetInt(key, value_);
    PlayerPrefs::Save();
    show();
}

void OptionChoice::show() {
    // The range is tested again because defaultValue itself may lie past the end of values; the
    // label then keeps its text.
    if (label && value_ >= 0 && value_ < int(values.size())) label->setText(values[size_t(value_)]);
}

}  // namespace flail

using flail::OptionChoice;
FLAIL_COMPONENT(OptionChoice) {
    type.field("key", &OptionChoice::key);
    type.field("values", &OptionChoice::values);
    type.field("defaultValue", &OptionChoice::defaultValue).min(0);
    type.field("button", &OptionChoice::button);
    type.field("label", &OptionChoice::label);
    type.operation("next", &OptionChoice::next);
}
