#pragma once
// The mode list: one button per record of the mode table, in table order.
// Each start of the menu recounts every mode's stars and the stars total.
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "state/ModeInPlay.h"
#include "state/ResetOnNewMatch.h"

namespace flail {

class ButtonMode;

class SelectModeManager : public Component {
public:
    static inline Ref<SelectModeManager> Instance;  // the live mode list
    FLAIL_RESET_ON_NEW_MATCH(Instance);
    std::vector<Ref<ButtonMode>> buttonMode;          // configured, in display order

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The record of `key`, or an empty record when the table has none.
    MODEINFO GetInfoMode(const std::string& key) const;
    const MODEINFO* findInfoMode(const std::string& key) const;
    std::string GetKeyNextMode(const std::string& key) const { return GetInfoMode(key).keyNext; }
};

// The mode list's coin label.
class SelectModeScript : public Component {
public:
    static inline Ref<SelectModeScript> Instance;
    FLAIL_RESET_ON_NEW_MATCH(Instance);
    Ref<class Text> txtCoin;

    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;
    void setCoin(int coin);
};

}  // namespace flail
