#pragma once
// A review aid in every level's HUD: F9 shows (and hides) the screen's safe
// area, outlined in green, with what covers the screen shaded red, to check
// the framing by eye. Headless, an --input "key" action shows it for a
// screenshot.
#include <vector>

#include "platform/core/Rect.h"
#include "platform/scene/Component.h"

namespace flail {

class Image;

class SafeAreaOutline : public Component {
public:
    bool shown = false;  // configured: shown from the start

    void Update() override;
    void LateUpdate() override;

private:
    Image* piece(std::vector<Ref<Image>>& pieces, size_t index, Color color);
    void place(Image& image, const Rect& screen);
    std::vector<Ref<Image>> edges_, covers_;
};

}  // namespace flail
