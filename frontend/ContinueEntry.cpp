/*
 * Reads the saved continue record, checks it against the mode table and shows it, then loads that
 * level on a click. Start decides continueLevel, which gates the click. The click fades the menu
 * out and starts a coroutine that fills in the shared match state before it loads the scene.
 */
#include "frontend/ContinueEntry.h"

#include "frontend/StartManager.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/SettingsStore.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UIGraphics.h"
#include "state/MatchFlags.h"
#include "state/ModeInPlay.h"
#include "state/ModeTable.h"
#include "state/MusicManager.h"
#include "state/SettingsKeys.h"

namespace flail {

void ContinueEntry::Start() {
    // The table has to exist before modeByKey looks the saved mode up.
    ensureModeTable();
    modeName = PlayerPrefs::GetString(Keys::MODE_CONTINUE);
    levelName = PlayerPrefs::GetInt(Keys::LEVEL_CONTINUE);
    bestkill = PlayerPrefs::GetInt(Keys::BESTKILL);
    // An empty mode name means there is no record, and the table is not consulted.
    continueLevel = !modeName.empty();
    const MODEINFO* mode = continueLevel ? modeByKey(modeName) : nullptr;
    // The record becomes a scene name: only a level of a mode the table knows is offered.
    if (continueLevel && (!mode || !isPlayable(*mode) || levelName < 1 || levelName > mode->maxLevel)) {
        Log::Warning("continue record \"" + modeName + "\" level " + std::to_string(levelName) +
                     " is not a level of the mode table; nothing to continue");
        // Besides changing the text, this makes OnClickContinue do nothing.
        continueLevel = false;
    }
    // mode is dereferenced only while continueLevel is true, and the check above has cleared that
    // flag for a null mode.
    if (txtInfo)
        txtInfo->setText(continueLevel ? "< " + mode->nameUI + " " + std::to_string(levelName) + " >"
                                       : "< Unavailable >");
    if (txtBestKill) txtBestKill->setText(std::string(" ").append(std::to_string(bestkill)));
}

void ContinueEntry::OnClickContinue() {
    if (!continueLevel || loading_) return;
    // Never cleared here, so a second click during the fade can't start a second load.
    loading_ = true;
    if (StartManager::Instance) {
        StartManager::Instance->offAll();
        StartManager::Instance->fade_LoadOut(0.5f);
    }
    StartCoroutine(loadLevel());
}

Task ContinueEntry::loadLevel() {
    if (MusicManager::Instance) MusicManager::Instance->stopMusic();
    // The mode, level and flags are set before the scene loads, so they are in place when its
    // objects start.
    ModeInPlay::nameMode = modeName;
    ModeInPlay::nameLevel = std::to_string(levelName);
    // Continuing is never a replay: its missions are recorded.
    ModeInPlay::replay = false;
    ModeInPlay::continuing = true;
    MatchFlags::speedVelocity = PlayerPrefs::GetFloat(Keys::GAMESPEED);
    // As long as the fade started by the click, and in real time, so a changed time scale doesn't
    // stretch it.
    co_await WaitForSecondsRealtime(0.5f);
    // Mode key and level make the scene name: a key of "arcade" with level 7 loads "arcade_7".
    SceneManager::LoadScene(modeName + "_" + std::to_string(levelName));
}

}  // namespace flail

using flail::ContinueEntry;
FLAIL_COMPONENT(ContinueEntry) {
    type.field("txtInfo", &ContinueEntry::txtInfo);
    type.field("txtBestKill", &ContinueEntry::txtBestKill);
    type.operation("OnClickContinue", &ContinueEntry::OnClickContinue);
}
