#pragma once
// The local ads' screens, made of our interface widgets under the ad runner:
// a full-screen page (interstitial or video) named "AdScreen" with a title, a
// line of text, a countdown and a "Close" button, and the banner strip.
#include <string>

#include "platform/ads/AdServices.h"
#include "platform/core/Object.h"

namespace flail {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace flail

namespace flail::internal {

struct AdPage {
    Ref<GameObject> root;
    Ref<Text> countdown;
    Ref<Image> progress;  // the video's progress bar; empty for an interstitial
    Ref<Button> close;
};

AdPage makeAdPage(const std::string& title, const std::string& body, bool withProgress);
Ref<GameObject> makeBannerStrip(const std::string& text, BannerPosition at);

}  // namespace flail::internal
