/*
 * Opens and closes the menu's two-player panels and loads the chosen two-player scene. Both level
 * buttons go through load, which sets loading_, raises panelBlock and starts the delayLoad
 * coroutine. While loading_ is set, further loads are ignored and back reports the key as used
 * without closing a panel.
 */
#include "frontend/Multiplayer.h"

#include "frontend/StartManager.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/scene/TypeRegistry.h"
#include "state/MusicManager.h"

namespace flail {

void Multiplayer::Start() {
    Instance = this;
    showPanel(GUIMultiplayer, false);
    showPanel(GUIVersus, false);
    showPanel(panelBlock, false);
}

void Multiplayer::OnDestroy() {
    // Cleared only if it still points here, so a newer menu that has already registered itself is
    // not wiped out.
    if (Instance.get() == this) Instance = nullptr;
}

void Multiplayer::clickMultiplayer() { showPanel(GUIMultiplayer, true); }
void Multiplayer::back_multiplayer() { showPanel(GUIMultiplayer, false); }
void Multiplayer::clickVersus() { showPanel(GUIVersus, true); }
void Multiplayer::back_versus() { showPanel(GUIVersus, false); }
void Multiplayer::click_classic() { load("2 Player"); }
void Multiplayer::click_Boxer() { load("2PlayerBoxer"); }

bool Multiplayer::back() {
    // True tells the caller the key was dealt with, so nothing else acts on it during the load.
    if (loading_) return true;
    // The versus panel is checked first: with both open, one press closes it and the next closes
    // the two-player panel.
    if (GUIVersus && GUIVersus->activeSelf()) back_versus();
    else if (GUIMultiplayer && GUIMultiplayer->activeSelf()) back_multiplayer();
    else return false;
    return true;
}

void Multiplayer::load(std::string scene) {
    if (loading_) return;  // a second press would load the scene twice
    loading_ = true;
    showPanel(panelBlock, true);
    StartCoroutine(delayLoad(std::move(scene)));
}

// The name is taken by value so that the coroutine owns its copy across the waits; a reference to
// the caller's string would dangle.
Task Multiplayer::delayLoad(std::string scene) {
    if (MusicManager::Instance) MusicManager::Instance->stopMusic();
    // Counted in real seconds, so a time scale of 0 cannot hold it up; the scale is then set to 1
    // for the new scene.
    co_await WaitForSecondsRealtime(0.5f);
    Time::setTimeScale(1);
    SceneManager::LoadScene(scene);
    // Still here a frame later: the scene was refused, so the menu takes input again.
    co_await NextFrame{};
    co_await NextFrame{};
    loading_ = false;
    showPanel(panelBlock, false);
}

}  // namespace flail

using flail::Multiplayer;
FLAIL_COMPONENT(Multiplayer) {
    type.field("GUIMultiplayer", &Multiplayer::GUIMultiplayer);
    type.field("GUIVersus", &Multiplayer::GUIVersus);
    type.field("panelBlock", &Multiplayer::panelBlock);
    type.operation("clickMultiplayer", &Multiplayer::clickMultiplayer);
    type.operation("back_multiplayer", &Multiplayer::back_multiplayer);
    type.operation("clickVersus", &Multiplayer::clickVersus);
    type.operation("back_versus", &Multiplayer::back_versus);
    type.operation("click_classic", &Multiplayer::click_classic);
    type.operation("click_Boxer", &Multiplayer::click_Boxer);
}
