#include "progression/BoosterManager.h"

#include "control/PlayerDriver.h"
#include "fighter/Health.h"
#include "match/LevelScreens.h"
#include "match/Roster.h"
#include "platform/anim/Animator.h"
#include "platform/core/Coroutine.h"
#include "platform/data/SettingsStore.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UIGraphics.h"
#include "progression/BoosterScript.h"
#include "progression/PauseGameScript.h"
#include "state/Comfort.h"
#include "state/MatchFlags.h"
#include "state/MusicManager.h"
#include "state/SettingsKeys.h"
#include "state/Vibration.h"

namespace flail {

namespace {

constexpr const char* kStockKeys[3] = {Keys::BOOSTER_HEALTH, Keys::BOOSTER_STRENGH, Keys::BOOSTER_KILL};

bool shown(const GameObject* object) { return object && object->activeInHierarchy(); }

}  // namespace

const char* BoosterManager::stockKey(int index) { return index >= 0 && index < 3 ? kStockKeys[index] : ""; }

std::array<int32_t, 3> BoosterManager::storedStock() {
    return {PlayerPrefs::GetInt(kStockKeys[0]), PlayerPrefs::GetInt(kStockKeys[1]), PlayerPrefs::GetInt(kStockKeys[2])};
}

void BoosterManager::Awake() {
    instance = this;
    values = storedStock();
    MatchFlags::boosterStrength = false;
    MatchFlags::useHealth = false;
    UsedSkill = false;
}

void BoosterManager::Start() {
    // The health-up button starts hidden, so its own first update comes late.
    for (BoosterScript* button : GetComponentsInChildren<BoosterScript>(true)) button->wire();
    refreshLabels();
}

void BoosterManager::refreshFromStore() {
    values = storedStock();
    refreshLabels();
}

void BoosterManager::refreshLabels() {
    // Every button of a booster shows its count (the HUD has two kill-all buttons).
    for (BoosterScript* button : GetComponentsInChildren<BoosterScript>(true))
        if (button->index >= 0 && button->index < 3) button->setInfo(values[static_cast<size_t>(button->index)]);
    if (PauseGameScript::Instance) PauseGameScript::Instance->setStateBlock(values[0] <= 0, values[1] <= 0, values[2] <= 0);
}

bool BoosterManager::refused() const {
    // Boosters act only in the fight: not before its "GO!", not once it is decided.
    if (LevelScreens::Instance && !LevelScreens::Instance->ready()) return true;
    if (MatchFlags::win || MatchFlags::lose) return true;
    GameObject* player = LevelScreens::playerObject;
    auto* health = player ? player->GetComponent<Health>() : nullptr;
    return health && health->deathed;
}

void BoosterManager::spend(int32_t index) {
    auto at = static_cast<size_t>(index);
    --values[at];
    PlayerPrefs::SetInt(kStockKeys[at], values[at]);
    PlayerPrefs::Save();
    refreshLabels();
    UsedSkill = true;
}

void BoosterManager::resumeIfStopped() {
    // Only a stop the player asked for is ended: during the countdown the fight
    // must wait for its "GO!".
    bool paused = LevelScreens::Instance && shown(LevelScreens::Instance->pauseGameScript);
    bool offered = shown(boosterscreen);
    if (offered) boosterscreen->SetActive(false);
    if ((paused || offered) && LevelScreens::Instance) LevelScreens::Instance->click_UnPause();
}

void BoosterManager::ActiveBooster(int32_t index) {
    if (index < 0 || index > 2 || refused()) return;
    // A second tap while a kill-all is on its way would pay (or offer) for nothing.
    if (index == kKill && killing_) return;
    inde = index;
    values = storedStock();
    if (values[static_cast<size_t>(index)] <= 0) {
        openOffer();
        return;
    }
    switch (index) {
    case kKill:
        spend(kKill);
        resumeIfStopped();
        StartCoroutine(delayBOOSTER_KILL());
        for (GameObject* button : {LevelScreens::killAllbtns.get(), LevelScreens::Killb.get()})
            if (button)
                if (auto* anim = button->GetComponent<Animator>()) anim->setEnabled(false);
        break;
    case kStrength:
        // One strength booster per level.
        if (MatchFlags::boosterStrength) return;
        spend(kStrength);
        resumeIfStopped();
        MatchFlags::boosterStrength = true;
        break;
    case kHealth:
        if (MatchFlags::useHealth) return;
        spend(kHealth);
        resumeIfStopped();
        HealthUp();
        if (LevelScreens::healthUpbtn) LevelScreens::healthUpbtn->SetActive(false);
        break;
    }
}

void BoosterManager::HealthUp() {
    setHudFill("PlaHealthFill", 1);
    if (PlayerDriver::Instance) PlayerDriver::Instance->resetDamageHealth();
}

Task BoosterManager::delayBOOSTER_KILL() {
    killing_ = true;
    if (BattlePart) {
        // Its white backdrop flashes the whole screen; with the flashes off the title shows alone.
        if (auto* backdrop = BattlePart->GetComponent<Image>()) backdrop->setEnabled(Comfort::screenFlashes());
        BattlePart->SetActive(true);
    }
    co_await WaitForSecondsRealtime(0.5f);
    // The enemies alive when it strikes, whether or not the match was paused
    // before and whoever started it (the bar or a rewarded video).
    if (Roster::Instance) {
        Roster::Instance->findEnemies();
        Roster::Instance->deleteAllEnemy();
    }
    if (BattlePart) BattlePart->SetActive(false);
    killing_ = false;
    // Felt even with vibration switched off.
    Vibration::always(1);
}

void BoosterManager::openOffer() {
    if (!boosterscreen || shown(boosterscreen)) return;
    // Not during the countdown: its "GO!" would start the fight behind the offer.
    if (LevelScreens::Instance && !LevelScreens::Instance->ready()) return;
    PauseGame();
    // The fight stops behind the offer as behind the pause panel.
    if (LevelScreens::Instance) LevelScreens::Instance->NoBooster();
    boosterscreen->SetActive(true);
}

void BoosterManager::CloseDialogue(GameObject* dialog) {
    if (!dialog) return;
    bool open = dialog->activeSelf();
    dialog->SetActive(false);
    // An unpause at the level's own time scale: the clock, the camera and the
    // HUD come back with it.
    if (open && LevelScreens::Instance) LevelScreens::Instance->click_UnPause();
}

void BoosterManager::PauseGame() {
    if (Roster::Instance) Roster::Instance->findEnemies();
    if (MusicManager::Instance && MusicManager::Instance->admusicBG) MusicManager::Instance->admusicBG->Pause();
}

}  // namespace flail

using flail::BoosterManager;
FLAIL_COMPONENT(BoosterManager) {
    type.field("boosterHealth", &BoosterManager::boosterHealth);
    type.field("boosterStrength", &BoosterManager::boosterStrength);
    type.field("boosterKill", &BoosterManager::boosterKill);
    type.field("boosterscreen", &BoosterManager::boosterscreen);
    type.field("BattlePart", &BoosterManager::BattlePart);
    type.operation("ActiveBooster", &BoosterManager::ActiveBooster);
    type.operation("HealthUp", &BoosterManager::HealthUp);
    type.operation("delayBOOSTER_KILL", &BoosterManager::delayBOOSTER_KILL);
    type.operation("PauseGame", &BoosterManager::PauseGame);
    type.operation("CloseDialogue", &BoosterManager::closeOffer);
}
