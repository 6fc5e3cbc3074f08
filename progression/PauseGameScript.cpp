#include "progression/PauseGameScript.h"

#include <string>

#include "match/LevelScreens.h"
#include "platform/data/SettingsStore.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UIGraphics.h"
#include "state/SettingsKeys.h"
#include "state/Wallet.h"

namespace flail {

namespace {
constexpr const char* kStockKeys[3] = {Keys::BOOSTER_HEALTH, Keys::BOOSTER_STRENGH, Keys::BOOSTER_KILL};

// The first run's ten million health boosters must fit their small card.
std::string stockText(int count) {
    if (count >= 1000000) return std::to_string(count / 1000000) + "M";
    if (count >= 100000) return std::to_string(count / 1000) + "K";
    return std::to_string(count);
}
}

void PauseGameScript::Awake() { Instance = this; }

void PauseGameScript::OnEnable() {
    if (coins) coins->setText(std::to_string(Wallet::coin));
    showStock();
}

void PauseGameScript::Start() {
    // The level's screens hide this panel at level start and show it on pause,
    // so it must not hide itself here: its first showing would vanish at once.
    if (LevelScreens* screens = LevelScreens::Instance) state = screens->EndlessMode;
    if (state)
        for (const Ref<GameObject>& overlay : blockItem)
            if (overlay) overlay->SetActive(false);
    showStock();
}

void PauseGameScript::showStock() {
    // On every opening; the booster bar sets the blocks again as boosters are used.
    int stock[3];
    for (int i = 0; i < 3; ++i) {
        stock[i] = PlayerPrefs::GetInt(kStockKeys[i]);
        if (i < int(counts.size()) && counts[i]) counts[i]->setText(stockText(stock[i]));
    }
    setStateBlock(stock[0] <= 0, stock[1] <= 0, stock[2] <= 0);
}

void PauseGameScript::setStateBlock(bool healthEmpty, bool strengthEmpty, bool killEmpty) {
    if (state) return;
    bool empty[3] = {healthEmpty, strengthEmpty, killEmpty};
    for (int i = 0; i < 3; ++i)
        if (i < int(blockItem.size()) && blockItem[i]) blockItem[i]->SetActive(empty[i]);
}

}  // namespace flail

using flail::PauseGameScript;
FLAIL_COMPONENT(PauseGameScript) {
    type.field("panelBlockModeEndless", &PauseGameScript::panelBlockModeEndless);
    type.field("blockItem", &PauseGameScript::blockItem);
    type.field("counts", &PauseGameScript::counts);
    type.field("coins", &PauseGameScript::coins);
}
