/*
 * Lets the player rebind controls, one key or pad button at a time. A click on a row's button
 * calls listen, which stores the control and device; Update then waits for a press, and take or
 * finish writes the result and ends the listening. Rows are matched to controls by index, so their
 * order must follow the Control enum. Other code can ask takesInput whether the page is using the
 * current press.
 */
#include "frontend/ControlsPage.h"

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIWidgets.h"

namespace flail {

namespace {
// Null when the row, its child or the Button is missing; callers skip such a row.
Button* rowButton(GameObject* row, bool pad) {
    if (!row) return nullptr;
    Transform* t = row->transform().Find(pad ? "Pad" : "Key");
    return t ? t->gameObject().GetComponent<Button>() : nullptr;
}
}  // namespace

void ControlsPage::Awake() { Instance = this; }

void ControlsPage::Start() {
    // Rows beyond the last control get no listener, as their index would not be a valid Control.
    for (size_t n = 0; n < rows.size() && n < size_t(Control::Count); ++n)
        for (bool pad : {false, true})
            if (Button* b = rowButton(rows[n].get(), pad))
                b->onClick.AddListener([this, n, pad] { listen(Control(n), pad); });
    showBindings();
    showPadNames();
}

// Covers the page being hidden by some way other than close, so it doesn't reopen still waiting
// for a press.
void ControlsPage::OnDisable() { listening_.reset(); }

bool ControlsPage::isOpen() const { return gameObject().activeInHierarchy(); }

bool ControlsPage::takesInput() {
    ControlsPage* page = Instance.get();
    if (!page || !page->isOpen()) return false;
    // Still true in the frame that ended the listening, so an Escape that cancels is not also
    // taken as a menu key by a caller asking later in that frame.
    return page->listening_ || page->finishedFrame_ == Time::frameCount();
}

void ControlsPage::open() {
    show(card, false);
    gameObject().SetActive(true);
    listening_.reset();
    if (notice) notice->setText("");
    showBindings();
    showPadNames();
}

void ControlsPage::close() {
    listening_.reset();
    gameObject().SetActive(false);
    show(card, true);
}

void ControlsPage::resetDefaults() {
    // Without this the next key press would rebind the control that was waiting.
    listening_.reset();
    Controls::resetToDefaults();
    showBindings();
    if (notice) notice->setText("Every control is back to its default.");
}

std::string ControlsPage::nameOf(Control control) const {
    const ControlInfo& i = Controls::info(control);
    // Player 0 means the control belongs to no single player and gets no prefix; player 2 gives
    // "PLAYER 2 " before the label.
    std::string player = i.player ? "PLAYER " + std::to_string(i.player) + " " : "";
    return player + i.label;
}

Text* ControlsPage::label(Control control, bool pad) const {
    size_t n = size_t(control);
    Button* b = n < rows.size() ? rowButton(rows[n].get(), pad) : nullptr;
    Transform* t = b ? b->transform().Find("Label") : nullptr;
    return t ? t->gameObject().GetComponent<Text>() : nullptr;
}

void ControlsPage::showBindings() {
    for (size_t n = 0; n < size_t(Control::Count); ++n) {
        ActionBinding b = Controls::binding(Control(n));
        if (Text* key = label(Control(n), false)) key->setText(Controls::keyLabel(b.key));
        if (Text* pad = label(Control(n), true)) pad->setText(Controls::padLabel(b.pad));
    }
}

void ControlsPage::showPadNames() {
    for (size_t i = 0; i < padNames.size(); ++i) {
        if (!padNames[i]) continue;
        // Players count from 1, so padNames[0] shows the pad of player 1.
        int player = int(i) + 1;
        std::string name = Input::gamepadName(player);
        // A connected pad may report an empty name, so presence is tested separately from the
        // name.
        if (!Input::hasGamepad(player)) name = "no pad";
        else if (name.empty()) name = "pad";
        padNames[i]->setText(name);
    }
}

void ControlsPage::listen(Control control, bool pad) {
    listening_ = control;
    forPad_ = pad;
    listenFrame_ = Time::frameCount();
    // Restores every label first, which clears the prompt of a row that was still waiting; the new
    // prompt must be written after it.
    showBindings();
    if (Text* l = label(control, pad)) l->setText(pad ? "PRESS A BUTTON" : "PRESS A KEY");
    if (notice)
        notice->setText(std::string(pad ? "Press a pad button" : "Press a key") + " for " + nameOf(control) +
                        ". Escape cancels.");
}

void ControlsPage::finish(const std::string& message) {
    listening_.reset();
    // Read by takesInput, since listening_ is already empty by now.
    finishedFrame_ = Time::frameCount();
    showBindings();
    if (notice) notice->setText(message);
}

void ControlsPage::take(const std::optional<Control>& swapped, const std::string& given, bool pad) {
    // Copied before finish empties listening_. The caller has already made the new binding, so the
    // lookup for the swapped control below gives what it received in exchange.
    Control control = *listening_;
    std::string message = nameOf(control) + ": " + given;
    if (swapped) {
        ActionBinding theirs = Controls::binding(*swapped);
        std::string back = pad ? Controls::padLabel(theirs.pad) : Controls::keyLabel(theirs.key);
        // For example: "K moved from PLAYER 1 JUMP, which takes L instead."
        message = given + " moved from " + nameOf(*swapped) + ", which takes " + back + " instead.";
    }
    finish(message);
}

void ControlsPage::Update() {
    showPadNames();  // a pad plugged in or out while the page shows
    // A click in frame 100 is answered from frame 101 on, so the press that chose the row is not
    // taken as its new binding.
    if (!listening_ || Time::frameCount() <= listenFrame_) return;
    Control control = *listening_;
    if (auto key = Input::keyPressedThisFrame()) {
        // Tested before the device, so Escape also cancels a wait for a pad button, and it can't
        // be bound as a key here.
        if (*key == Input::keyName("Escape")) {
            ActionBinding b = Controls::binding(control);
            finish("Cancelled: " + nameOf(control) + " keeps " +
                   (forPad_ ? Controls::padLabel(b.pad) : Controls::keyLabel(b.key)) + ".");
        } else if (!forPad_) {
            take(Controls::setKey(control, *key), Controls::keyLabel(*key), false);
        }
        // While a pad button is awaited, other keys end up here without effect and the page goes
        // on listening.
        return;
    }
    // A pad press while a key is awaited is ignored in the same way.
    if (auto press = Input::padButtonPressedThisFrame(); press && forPad_)
        take(Controls::setPad(control, press->button), Controls::padLabel(press->button), true);
}

}  // namespace flail

using flail::ControlsPage;
FLAIL_COMPONENT(ControlsPage) {
    type.field("rows", &ControlsPage::rows);
    type.field("padNames", &ControlsPage::padNames);
    type.field("notice", &ControlsPage::notice);
    type.field("card", &ControlsPage::card);
    type.operation("open", &ControlsPage::open);
    type.operation("close", &ControlsPage::close);
    type.operation("resetDefaults", &ControlsPage::resetDefaults);
}
