#include "frontend/GameSpeedSlider.h"

#include <cstdlib>
#include <cmath>
#include <cstdio>

#include "platform/core/Log.h"
#include "platform/data/SettingsStore.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UIWidgets.h"
#include "state/SettingsKeys.h"

namespace flail {

namespace {
// Shortest decimal form that reads back to the same float: 5 for 5.0, 3.3 for 3.3f.
std::string shortest(float v) {
    char buffer[48];
    for (int decimals = 0; decimals <= 9; ++decimals) {
        std::snprintf(buffer, sizeof buffer, "%.*f", decimals, double(v));
        if (std::strtof(buffer, nullptr) == v) break;
    }
    return buffer;
}
}  // namespace

float GameSpeedSlider::rounded(float value) {
    // Halves go to the even digit, on the double value.
    double scaled = double(value) * 10;
    double r = std::nearbyint(scaled);  // the default rounding mode is to nearest, ties to even
    return float(r / 10);
}

std::string GameSpeedSlider::label(float value) { return "gamespeed: " + shortest(value); }

void GameSpeedSlider::Start() {
    float v = PlayerPrefs::GetFloat(Keys::GAMESPEED);
    if (slider) {
        slider->SetValueWithoutNotify(v);
        slider->onValueChanged.AddListener([this](float) { onChangeValue(); });
        slider->onRelease.AddListener([this](float) { onRelease(); });
    }
    if (txtInfo) txtInfo->setText(label(v));
    Log::Debug("game speed " + shortest(v));
}

void GameSpeedSlider::onChangeValue() {
    if (!slider) return;
    float r = rounded(slider->value);
    if (txtInfo) txtInfo->setText(label(r));
    // In memory only: a drag writes the file once, when it ends.
    PlayerPrefs::SetFloat(Keys::GAMESPEED, r);
}

void GameSpeedSlider::onRelease() {
    if (slider) PlayerPrefs::SetFloat(Keys::GAMESPEED, rounded(slider->value));
    PlayerPrefs::Save();
}

}  // namespace flail

using flail::GameSpeedSlider;
FLAIL_COMPONENT(GameSpeedSlider) {
    type.field("slider", &GameSpeedSlider::slider);
    type.field("txtInfo", &GameSpeedSlider::txtInfo);
    type.operation("onChangeValue", &GameSpeedSlider::onChangeValue);
    type.operation("onRelease", &GameSpeedSlider::onRelease);
}
