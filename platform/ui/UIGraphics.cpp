/*
 * Draws interface images and text labels and registers their scene fields. An image stays in its
 * own units and reaches the target through one combined transform, while a text is laid out in
 * screen units, where its font size must be a whole number of pixels. Before drawing, a text picks
 * its size by measuring, and keeps the result in `fit_` so that an unchanged label is not measured
 * again.
 */
#include "platform/ui/UIGraphics.h"

#include <cmath>

#include "platform/render/internal/RenderDevice.h"
#include "platform/scene/TypeRegistry.h"

namespace flail {

// --- Graphic -----------------------------------------------------------------------

void Graphic::Awake() {
    if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

RectTransform& Graphic::rectTransform() const {
    auto* r = GetComponent<RectTransform>();
    if (!r) throw MissingReference("interface object " + name() + " has no RectTransform");
    return *r;
}

// Leaves `color` itself untouched, so setting `tint` back to white restores the look.
Color Graphic::drawColor() const {
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
}

namespace {
// The order matters: the centre offset is in own units relative to the pivot, so it must come
// before the scaling, and the pivot's screen position after it.
Affine2 localToTarget(const RectTransform::Layout& l, RenderDevice& device) {
    return Affine2::translation(l.rect.center())
        .then(Affine2::scaling(l.scale))
        .then(Affine2::translation(l.origin))
        .then(device.screenToTarget());
}
}  // namespace

// --- Image -------------------------------------------------------------------------

void Image::SetNativeSize() { rectTransform().sizeDelta = sprite.pixelSize(); }

void Image::drawUI(RenderDevice& device, const RectTransform::Layout& layout) {
    // Half extents in own units; the transform already holds the scale.
    device.drawSprite(sprite, localToTarget(layout, device), layout.rect.size() * 0.5f, drawColor(), false, false,
                      fillAmount, fillOrigin == FillOrigin::Right);
}

// --- Text --------------------------------------------------------------------------

void Text::drawUI(RenderDevice& device, const RectTransform::Layout& layout) {
    if (text.empty()) return;
    Rect box = layout.screen();
    // A mirrored object has a negative scale, which must not make the font size negative.
    float scale = std::fabs(layout.scale.y);
    TextStyle style;
    style.pixelSize = int(std::lround(float(fontSize) * scale));
    style.bold = bold;
    style.outline = outlineWidth > 0 ? std::max(1, int(std::lround(float(outlineWidth) * scale))) : 0;
    // 0 turns wrapping off, so a box narrower than one unit still passes 1.
    style.wrapWidth = wrap ? std::max(1, int(box.width)) : 0;
    // Relies on the enum's order, three columns to a row: MiddleRight is 5, giving column 2 and
    // row 1, so align is (1, 0.5).
    int a = static_cast<int>(alignment);
    Vector2 align{float(a % 3) * 0.5f, float(a / 3) * 0.5f};
    style.pixelSize = fittedSize(device, style, box, align.x);
    Vector2 drawn = device.drawText(text, style, box, align, drawColor(), outlineColor);
    if (drawn.x > 0) fit_.drawn = drawn;
}

int Text::fittedSize(RenderDevice& device, const TextStyle& style, const Rect& box, float alignX) {
    if (fit_.text == text && fit_.basePixels == style.pixelSize && fit_.enlargement == enlargement &&
        fit_.width == box.width && fit_.height == box.height && fit_.bold == bold)
        return fit_.pixelSize;
    // Stores the normal size as the result first, so every early return below yields it and it is
    // cached too.
    fit_ = {text, style.pixelSize, enlargement, box.width, box.height, bold, style.pixelSize, {}};
    int largest = int(std::lround(float(style.pixelSize) * std::max(1.f, enlargement)));
    // Counts lines as the text's height over that of a single "A"; 0 when nothing could be
    // measured.
    auto lines = [&](int pixels, float& width) {
        TextStyle s = style;
        s.pixelSize = pixels;
        Vector2 size = device.measureText(text, s, alignX);
        Vector2 line = device.measureText("A", s, alignX);
        width = size.x;
        return size.x > 0 && line.y > 0 ? std::round(size.y / line.y) : 0.f;
    };
    float width = 0;
    float normalLines = lines(style.pixelSize, width);
    if (normalLines <= 0) return fit_.pixelSize;
    // No wider than the box with its outline, no more lines than at the
    // normal size, and those lines' ink (about the font's size each) within
    // the box's height.
    auto fits = [&](int pixels) {
        float n = lines(pixels, width);
        // The outline grows with the font, on both sides: 2 at size 20 becomes 3 at size 30, so 6
        // in all.
        float rim = 2 * std::ceil(float(style.outline) * float(pixels) / float(style.pixelSize));
        return n > 0 && n <= normalLines && width + rim <= box.width + 0.5f && n * float(pixels) <= box.height + 0.5f;
    };
    // From 24 enlarged by 1.5, this tries 36, 34 and so on down to 26; without enlargement the
    // loop never runs.
    int step = std::max(1, (largest - style.pixelSize) / 6);
    for (int pixels = largest; pixels > style.pixelSize; pixels -= step)
        if (fits(pixels)) return fit_.pixelSize = pixels;
    return fit_.pixelSize;
}

}  // namespace flail

using namespace flail;

FLAIL_COMPONENT(Image) {
    type.field("sprite", &Image::sprite);
    type.field("color", &Image::color);
    type.field("raycastTarget", &Image::raycastTarget);
    type.field("fillAmount", &Image::fillAmount);
    type.field("fillOrigin", &Image::fillOrigin);
}

// `enlargement` is not a field here: it is static, one value shared by all texts and set from
// code.
FLAIL_COMPONENT(Text) {
    type.field("text", &Text::text);
    type.field("fontSize", &Text::fontSize);
    type.field("color", &Text::color);
    type.field("alignment", &Text::alignment);
    type.field("bold", &Text::bold);
    type.field("wrap", &Text::wrap);
    type.field("outlineColor", &Text::outlineColor);
    type.field("outlineWidth", &Text::outlineWidth);
    type.field("raycastTarget", &Text::raycastTarget);
}
