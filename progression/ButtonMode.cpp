/*
 * Shows one game mode on the selection screen and lets the player buy or open it. _SETUP copies a
 * mode record into the button, reads the unlock flag from the store and passes it to SetStatus,
 * which decides what can be pressed. Buying changes wallet, unlock flag and first level before one
 * save, then refreshes the screen. Opening hands the stored record to the level manager and asks
 * the menu for the level list.
 */
#include "progression/ButtonMode.h"

#include "platform/core/Log.h"
#include "platform/data/SettingsStore.h"
#include "platform/render/Sprite.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIWidgets.h"
#include "progression/LevelManager.h"
#include "progression/MenuEvents.h"
#include "progression/SelectModeManager.h"
#include "state/LevelStars.h"
#include "state/ModeTable.h"
#include "state/SettingsKeys.h"
#include "state/Wallet.h"

namespace flail {
namespace {
// Lets optional widgets of different types be shown or hidden without a null test at each call.
void show(Component* c, bool shown) {
    if (c) c->gameObject().SetActive(shown);
}
}  // namespace

void ButtonMode::Awake() {
    if (buttonUnlock) buttonUnlock->onClick.AddListener([this] { onClick_buttonUnlock(); });
}

void ButtonMode::_SETUP(const MODEINFO& record) {
    // Stored first because SetStatus below judges playability from CURmodeInfo, not from the
    // record passed in.
    CURmodeInfo = record;
    key = record.keyMode;
    priceUnlock = record.price;
    maxLevel = record.maxLevel;
    nameUI = record.nameUI;
    if (imageMap && !record.imageMode.empty()) imageMap->sprite = Sprite::named(record.imageMode);
    if (imageMap && !record.color.empty()) {
        LoadContext unused;
        FieldCodec<Color>::read(record.color, imageMap->color, unused);
    }
    if (txtPriceUnlock) txtPriceUnlock->setText(std::to_string(priceUnlock));
    int stars = getTotalNumStarMode(maxLevel);
    // Each level gives up to three stars, so 17 stars in a mode of 10 levels reads "17/30".
    if (info) info->setText(isPlayable(record) ? std::to_string(stars) + "/" + std::to_string(3 * maxLevel) : "SOON");
    unlocked = PlayerPrefs::GetInt(Keys::modeUnlocked(key)) == 1;
    SetStatus(unlocked);
    if (txtTitle) txtTitle->setText(nameUI);
}

// A mode without levels counts 0 without asking for its stars. The result is also kept in
// numStarActive.
int ButtonMode::getTotalNumStarMode(int levels) {
    numStarActive = levels > 0 ? starTotalOfMode(key, levels) : 0;
    return numStarActive;
}

void ButtonMode::SetStatus(bool isUnlocked) {
    // A mode whose levels are not built yet can be neither opened nor bought.
    bool playable = isPlayable(CURmodeInfo);
    // Three cases follow: unlocked and playable can be opened, locked and playable shows price and
    // buy button, and an unplayable mode offers neither. The lock picture depends on the unlock
    // state alone.
    if (buttonMode) buttonMode->interactable = isUnlocked && playable;
    show(buttonUnlock.get(), !isUnlocked && playable);
    show(txtPriceUnlock.get(), !isUnlocked && playable);
    if (imgUnlock) imgUnlock->SetActive(!isUnlocked);
}

bool ButtonMode::checkUnlocked() const { return priceUnlock <= Wallet::coin; }

void ButtonMode::onClick_buttonUnlock() {
    // The unlocked test stops a repeated click from charging twice, since the flag is set further
    // down in the same call.
    if (unlocked || !isPlayable(CURmodeInfo)) return;
    if (!checkUnlocked()) {
        Log::Debug("Khong du tien unlock mode");
        return;
    }
    // checkUnlocked compares with <=, so a price of 500 can be paid from exactly 500 coins,
    // leaving 0 and never a negative wallet.
    Wallet::coin -= priceUnlock;
    PlayerPrefs::SetInt(Keys::modeUnlocked(key), 1);
    // Opens level 1 unless it is open already: the quick-play track may have won it before.
    std::string firstLevel = Keys::levelStars(key, 1);
    if (PlayerPrefs::GetInt(firstLevel) == 0) PlayerPrefs::SetInt(firstLevel, 4);
    Wallet::UpCoin();  // saves the coins, the flag and level 1 together
    if (SelectModeScript::Instance) SelectModeScript::Instance->setCoin(Wallet::coin);
    tell(MenuEvents::coinsChanged);
    unlocked = true;
    if (txtTitle && !CURmodeInfo.color.empty()) {
        LoadContext unused;
        FieldCodec<Color>::read(CURmodeInfo.color, txtTitle->color, unused);
    }
    // Swaps the buy controls for an enabled mode button at once, without another _SETUP.
    SetStatus(true);
}

void ButtonMode::OnClickButton() {
    if (!unlocked || !isPlayable(CURmodeInfo)) return;
    // The level limit and the level manager's record are set before levelListDue is told, so the
    // list is filled for this mode when the menu responds.
    ModeInPlay::maxlevel = maxLevel;
    if (LevelManager::Instance) LevelManager::Instance->_setInfo(CURmodeInfo);
    tell(MenuEvents::levelListDue);
}

}  // namespace flail

using flail::ButtonMode;
// Key, price, level count and name are not registered here, because _SETUP fills them from the
// mode record.
FLAIL_COMPONENT(ButtonMode) {
    type.field("info", &ButtonMode::info);
    type.field("buttonMode", &ButtonMode::buttonMode);
    type.field("buttonUnlock", &ButtonMode::buttonUnlock);
    type.field("txtPriceUnlock", &ButtonMode::txtPriceUnlock);
    type.field("imgUnlock", &ButtonMode::imgUnlock);
    type.field("txtTitle", &ButtonMode::txtTitle);
    type.field("imageMap", &ButtonMode::imageMap);
    type.operation("OnClickButton", &ButtonMode::OnClickButton);
    type.operation("onClick_buttonUnlock", &ButtonMode::onClick_buttonUnlock);
}
