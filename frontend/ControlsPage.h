#pragma once
// The CONTROLS page of the options: every action with its key and its pad
// button, for each player. Pressing one waits for the next key (or pad
// button) and gives it to that action; Escape cancels. A key another action
// of the same player had is swapped, and the notice line says so. RESET puts
// every action back to its default. The pads plugged in show by name.
//
// Scene data: "rows" lists the actions' rows in the order of state/Controls.h
// (P1_UP .. BOOSTER_KILL); each row has the buttons "Key" and "Pad", each with
// a "Label" text.
#include <optional>
#include <vector>

#include "platform/scene/Component.h"
#include "state/Controls.h"
#include "state/ResetOnNewMatch.h"

namespace flail {

class Text;

class ControlsPage : public Component {
public:
    // The page of the scene, while it lives.
    static inline Ref<ControlsPage> Instance;
    FLAIL_RESET_ON_NEW_MATCH(Instance);

    std::vector<Ref<GameObject>> rows;
    std::vector<Ref<Text>> padNames;  // player 1's pad, player 2's
    Ref<Text> notice;
    Ref<GameObject> card;             // the options card, hidden while the page shows

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    void open();
    void close();
    void resetDefaults();
    // Waits for the next key (or, with `pad`, pad button) for `control`.
    void listen(Control control, bool pad);
    bool isOpen() const;
    std::optional<Control> listening() const { return listening_; }

    // The page is waiting for a key, or took one this frame: the menus leave
    // the keys and buttons of this frame alone.
    static bool takesInput();

private:
    Text* label(Control control, bool pad) const;
    void showBindings();
    void showPadNames();
    void finish(const std::string& message);
    void take(const std::optional<Control>& swapped, const std::string& given, bool pad);
    std::string nameOf(Control control) const;

    std::optional<Control> listening_;
    bool forPad_ = false;
    long long listenFrame_ = -1;    // the frame the wait began: its own press is not taken
    long long finishedFrame_ = -1;  // the frame a key or button was taken or the wait cancelled
};

}  // namespace flail
