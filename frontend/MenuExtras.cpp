/*
 * Runs the main menu's privacy notice, outside links and mute button. Start raises the notice
 * while its stored flag is 0 and draws the mute picture; Accept and Visit both set that flag and
 * save it. Muting lives in the audio listener's pause state, not in this class, so the picture is
 * read back from there after each change.
 */
#include "frontend/MenuExtras.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/data/SettingsStore.h"
#include "platform/device/Device.h"
#include "platform/render/Render.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UIGraphics.h"
#include "state/ProjectLinks.h"
#include "state/SettingsKeys.h"

namespace flail {

namespace {
void open(const std::string& url) {
    // An empty link is logged without being handed to the device; a link the device refuses gets
    // the same warning.
    if (url.empty() || !Device::openURL(url)) Log::Warning("link not opened: \"" + url + "\"");
}
}  // namespace

void MenuExtras::Start() {
    if (privacyPanel && PlayerPrefs::GetInt(Keys::privacyPanel) == 0) privacyPanel->SetActive(true);
    showMuteState();
}

void MenuExtras::RateUs() { open(storePageLink()); }
void MenuExtras::MoreGames() { open(configuredLink("moreGames")); }
void MenuExtras::PrivacyPolicy() { open(configuredLink("privacyPolicy")); }

void MenuExtras::SoundController() {
    // The listener's pause covers the game's sound as a whole, and this code does not write it to
    // the settings.
    AudioListener::setPause(!AudioListener::pause());
    showMuteState();
}

void MenuExtras::showMuteState() {
    if (!soundOn) return;
    const Sprite& picture = AudioListener::pause() ? spriteOff : spriteOn;
    // The sound object may be a scene sprite or a UI image; the sprite renderer is tried first,
    // and an object with neither is left as it is.
    if (auto* renderer = soundOn->GetComponent<SpriteRenderer>()) renderer->sprite = picture;
    else if (auto* image = soundOn->GetComponent<Image>()) image->sprite = picture;
}

// Accepting is kept at once: the notice must not come back after a crash.
void MenuExtras::Accept() {
    if (privacyPanel) privacyPanel->SetActive(false);
    PlayerPrefs::SetInt(Keys::privacyPanel, 1);
    PlayerPrefs::Save();
}

// Reading the policy counts as an answer too: the flag is stored whether or not the link opened.
// The panel itself is not hidden here, but the next Start will not raise it.
void MenuExtras::Visit() {
    PrivacyPolicy();
    PlayerPrefs::SetInt(Keys::privacyPanel, 1);
    PlayerPrefs::Save();
}

}  // namespace flail

using flail::MenuExtras;
FLAIL_COMPONENT(MenuExtras) {
    type.field("soundOn", &MenuExtras::soundOn);
    type.field("soundOff", &MenuExtras::soundOff);
    type.field("privacyPanel", &MenuExtras::privacyPanel);
    type.field("spriteOn", &MenuExtras::spriteOn);
    type.field("spriteOff", &MenuExtras::spriteOff);
    type.operation("RateUs", &MenuExtras::RateUs);
    type.operation("MoreGames", &MenuExtras::MoreGames);
    type.operation("PrivacyPolicy", &MenuExtras::PrivacyPolicy);
    type.operation("SoundController", &MenuExtras::SoundController);
    type.operation("Accept", &MenuExtras::Accept);
    type.operation("Visit", &MenuExtras::Visit);
}
