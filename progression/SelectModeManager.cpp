/*
 * Matches the configured mode buttons to the mode table by index and adds up their stars for the
 * wallet. Awake has the table ensured before Start looks records up in it. The second component,
 * SelectModeScript, keeps the coin label.
 */
#include "progression/SelectModeManager.h"

#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UIGraphics.h"
#include "progression/ButtonMode.h"
#include "state/ModeTable.h"
#include "state/Wallet.h"

namespace flail {

void SelectModeManager::Awake() {
    if (!Instance) Instance = this;
    ensureModeTable();
}

void SelectModeManager::OnDestroy() {
    // Only the registered instance clears the pointer, so destroying a duplicate leaves the live
    // list reachable.
    if (Instance.get() == this) Instance = nullptr;
}

void SelectModeManager::Start() {
    int total = 0;
    for (size_t i = 0; i < buttonMode.size(); ++i) {
        ButtonMode* button = buttonMode[i].get();
        if (!button) continue;
        const MODEINFO* record = modeAt(static_cast<int>(i));
        // More buttons than modes: the spare ones stay out of sight.
        button->gameObject().SetActive(record != nullptr);
        if (!record) continue;
        button->_SETUP(*record);
        // Read after _SETUP has run for this record, so the order of these two lines matters.
        total += button->numStarActive;
    }
    // Assigned, not added, so that another start of the menu does not count the same stars twice.
    Wallet::totalStar = total;
    Wallet::UpTotalStar();
}

const MODEINFO* SelectModeManager::findInfoMode(const std::string& key) const { return modeByKey(key); }

MODEINFO SelectModeManager::GetInfoMode(const std::string& key) const {
    const MODEINFO* record = findInfoMode(key);
    // Returns a copy, so callers need no null check; findInfoMode is the one that tells an unknown
    // key apart.
    return record ? *record : MODEINFO{};
}

void SelectModeScript::OnEnable() {
    if (!Instance) Instance = this;
}

void SelectModeScript::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

void SelectModeScript::Start() {
    Wallet::GetCoin();
    setCoin(Wallet::coin);
}

void SelectModeScript::setCoin(int coin) {
    if (txtCoin) txtCoin->setText(std::to_string(coin));
}

}  // namespace flail

using flail::SelectModeManager;
using flail::SelectModeScript;
FLAIL_COMPONENT(SelectModeManager) { type.field("buttonMode", &SelectModeManager::buttonMode); }
FLAIL_COMPONENT(SelectModeScript) { type.field("txtCoin", &SelectModeScript::txtCoin); }
