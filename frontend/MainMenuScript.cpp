/*
 * Opens the configured links, shows the privacy notice and switches the sound for the menu. Links
 * are looked up by name at each click, and every one goes through open, which logs a failure
 * instead of raising it. The mute state lives in AudioListener, not here, so the picture is
 * redrawn from there at Start and after each toggle. The notice depends on one stored flag, which
 * both Accept and Visit set.
 */
#include "frontend/MainMenuScript.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/data/Project.h"
#include "platform/data/SettingsStore.h"
#include "platform/device/Device.h"
#include "platform/render/Render.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UIGraphics.h"
#include "state/SettingsKeys.h"

namespace flail {

std::string configuredLink(const std::string& name) {
    const nlohmann::json& raw = ProjectSettings::get().raw;
    // A missing or wrongly typed entry is treated as absent, so a faulty project file gives an
    // empty link and not a JSON exception.
    if (!raw.contains("links") || !raw["links"].is_object()) return "";
    const nlohmann::json& links = raw["links"];
    return links.contains(name) && links[name].is_string() ? links[name].get<std::string>() : "";
}

// The id is appended with no separator, so the configured text must already end where the id
// belongs.
std::string storePageLink() { return configuredLink("storeDetails") + Device::applicationId(); }

namespace {
void open(const std::string& url) {
    // An empty link stops at the first test and never reaches the device.
    if (url.empty() || !Device::openURL(url)) Log::Warning("link not opened: \"" + url + "\"");
}
}  // namespace

void MainMenuScript::Start() {
    // A stored 0 means the notice has not been answered yet. This only ever shows the panel;
    // hiding it is left to Accept.
    if (privacyPanel && PlayerPrefs::GetInt(Keys::privacyPanel) == 0) privacyPanel->SetActive(true);
    showMuteState();
}

void MainMenuScript::RateUs() { open(storePageLink()); }
void MainMenuScript::MoreGames() { open(configuredLink("moreGames")); }
void MainMenuScript::PrivacyPolicy() { open(configuredLink("privacyPolicy")); }

void MainMenuScript::SoundController() {
    AudioListener::setPause(!AudioListener::pause());
    showMuteState();
}

void MainMenuScript::showMuteState() {
    if (!soundOn) return;
    const Sprite& picture = AudioListener::pause() ? spriteOff : spriteOn;
    // The picture may be a scene sprite or a UI image; the sprite renderer wins if the object has
    // both.
    if (auto* renderer = soundOn->GetComponent<SpriteRenderer>()) renderer->sprite = picture;
    else if (auto* image = soundOn->GetComponent<Image>()) image->sprite = picture;
}

// Accepting is kept at once: the notice must not come back after a crash.
void MainMenuScript::Accept() {
    if (privacyPanel) privacyPanel->SetActive(false);
    PlayerPrefs::SetInt(Keys::privacyPanel, 1);
    PlayerPrefs::Save();
}

void MainMenuScript::Visit() {
    // Opening the policy also counts as an answer, so the flag is stored as in Accept, but the
    // panel is left as it is.
    PrivacyPolicy();
    PlayerPrefs::SetInt(Keys::privacyPanel, 1);
    PlayerPrefs::Save();
}

void UICaller::PrivacyPolicy() { open(configuredLink("privacyPolicy")); }
void UICaller::Rateus() { open(storePageLink()); }
// Reads a different link entry than MainMenuScript::MoreGames, so the two can lead to different
// pages.
void UICaller::MoreGame() { open(configuredLink("developerPage")); }

}  // namespace flail

using flail::MainMenuScript;
using flail::UICaller;
FLAIL_COMPONENT(MainMenuScript) {
    type.field("soundOn", &MainMenuScript::soundOn);
    type.field("soundOff", &MainMenuScript::soundOff);
    type.field("privacyPanel", &MainMenuScript::privacyPanel);
    type.field("spriteOn", &MainMenuScript::spriteOn);
    type.field("spriteOff", &MainMenuScript::spriteOff);
    type.operation("RateUs", &MainMenuScript::RateUs);
    type.operation("MoreGames", &MainMenuScript::MoreGames);
    type.operation("PrivacyPolicy", &MainMenuScript::PrivacyPolicy);
    type.operation("SoundController", &MainMenuScript::SoundController);
    type.operation("Accept", &MainMenuScript::Accept);
    type.operation("Visit", &MainMenuScript::Visit);
}
FLAIL_COMPONENT(UICaller) {
    type.operation("PrivacyPolicy", &UICaller::PrivacyPolicy);
    type.operation("Rateus", &UICaller::Rateus);
    type.operation("MoreGame", &UICaller::MoreGame);
}
