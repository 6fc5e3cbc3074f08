// Drives the UIGallery review scene: the parts of the interface that only code
// can start (tweens, the countdown, a notice) and reactions to its widgets.
#include <array>
#include <cmath>
#include <cstdio>

#include "platform/anim/Animator.h"
#include "platform/anim/Tween.h"
#include "platform/core/Time.h"
#include "platform/device/Toast.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UIWidgets.h"

namespace flail {

// Each reference is tested before use, so a scene may leave out a widget and the rest of the
// gallery still runs.
class UIGalleryDemo : public Component {
public:
    Ref<Text> countdown;
    Ref<Animator> countdownAnim;
    Ref<Slider> speedSlider;
    Ref<Text> speedLabel;
    Ref<Text> clickLabel;
    Ref<Transform> badge;
    Ref<Transform> coin;
    Ref<GameObject> blocker;

    void Start() override {
        Toast::show("Notice: no video available right now");
        if (badge) Tween::moveLocalX(*badge, 0, 1).setEase(Ease::OutBounce);
        if (coin) Tween::scale(*coin, {1.25f, 1.25f, 1}, 0.6f).setEase(Ease::InOutSine).setLoops(-1, true);
        if (speedSlider) {
            // Fills the label from the slider's starting value; the listener attached next takes
            // care of later changes.
            showSpeed(speedSlider->value);
            speedSlider->onValueChanged.AddListener([this](float v) { showSpeed(v); });
        }
        if (blocker) blocker->SetActive(false);
    }

    void Update() override {
        static constexpr std::array<const char*, 4> kSteps{"3", "2", "1", "GO!"};
        // Steps last one unscaled second in a cycle of five: at 0.2 s int(0.7) % 5 is 0 ("3"), at
        // 0.5 s it is 1 ("2"), at 3.5 s it is 4 (hidden), and at 4.5 s int(5.0) % 5 brings "3"
        // back.
        int step = int(Time::unscaledTime() + 0.5f) % 5;  // half a second in, so frame 120 shows a number
        // Goes on only when the step changes. Without this test the animator would be restarted on
        // every frame and never get past its beginning.
        if (step == shownStep_ || !countdown) return;
        shownStep_ = step;
        // Step 4 is the pause between rounds: it has no entry in kSteps, so the text is hidden,
        // and the test below keeps the index inside the array. The object is switched on again
        // before its animator restarts.
        countdown->gameObject().SetActive(step < 4);
        if (step < 4) {
            countdown->text = kSteps[size_t(step)];
            if (countdownAnim) countdownAnim->Restart();
        }
    }

    void click_Play() {
        ++clicks_;
        if (clickLabel) clickLabel->text = "Clicks: " + std::to_string(clicks_);
        Toast::show("PLAY pressed");
    }
    void click_Block() {
        if (blocker) blocker->SetActive(true);
    }
    void click_CloseBlock() {
        if (blocker) blocker->SetActive(false);
    }
    void joystick_Down() { Toast::show("Joystick held"); }

private:
    void showSpeed(float v) {
        char text[48];
        // Rounds to one decimal, so 1.26 reads "Game speed: 1.3". The size given to snprintf cuts
        // a longer text short at the buffer's end.
        std::snprintf(text, sizeof text, "Game speed: %.1f", double(v));
        if (speedLabel) speedLabel->text = text;
    }

    // The step drawn last; -1 equals no real step, so the first Update with a countdown draws at
    // once.
    int shownStep_ = -1;
    int clicks_ = 0;
};

}  // namespace flail

using namespace flail;

FLAIL_COMPONENT(UIGalleryDemo) {
    type.field("countdown", &UIGalleryDemo::countdown);
    type.field("countdownAnim", &UIGalleryDemo::countdownAnim);
    type.field("speedSlider", &UIGalleryDemo::speedSlider);
    type.field("speedLabel", &UIGalleryDemo::speedLabel);
    type.field("clickLabel", &UIGalleryDemo::clickLabel);
    type.field("badge", &UIGalleryDemo::badge);
    type.field("coin", &UIGalleryDemo::coin);
    type.field("blocker", &UIGalleryDemo::blocker);
    type.operation("click_Play", &UIGalleryDemo::click_Play);
    type.operation("click_Block", &UIGalleryDemo::click_Block);
    type.operation("click_CloseBlock", &UIGalleryDemo::click_CloseBlock);
    type.operation("joystick_Down", &UIGalleryDemo::joystick_Down);
}
