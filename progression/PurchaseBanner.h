#pragma once
// The purchase banner: shows a short text ("Health +1", "+50") and plays its
// animation, whose last event hides it again.
#include <string>

#include "platform/scene/Component.h"

namespace flail {

class Animator;
class Text;

class PurchaseBanner : public Component {
public:
    Ref<Text> txtTitle;
    Ref<Animator> anim;
    Ref<GameObject> panel;

    void Start() override;
    void setText(const std::string& text);      // text + " +1"
    void setTextCoin(const std::string& text);  // exactly the text
    void disableAnim();

private:
    void show(const std::string& title);
    bool shownBeforeStart_ = false;
};

}  // namespace flail
