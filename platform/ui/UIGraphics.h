#pragma once
// What an interface object shows: images (shapes or pictures, with a
// horizontal fill for bars) and text labels. Each needs a RectTransform on its
// object (one is added with default values when missing).
#include <algorithm>
#include <string>

#include "platform/data/FieldCodec.h"
#include "platform/render/Sprite.h"
#include "platform/ui/UILayout.h"

namespace flail {

class RenderDevice;
struct TextStyle;

// A float kept within 0..1: assigning 1.5 stores 1.
class Fraction {
public:
    Fraction(float v = 1) : value_(clamp(v)) {}
    Fraction& operator=(float v) { value_ = clamp(v); return *this; }
    operator float() const { return value_; }

private:
    static float clamp(float v) { return v != v ? 0.f : std::clamp(v, 0.f, 1.f); }
    float value_;
};
template <>
struct FieldCodec<Fraction> {
    static void read(const nlohmann::json& j, Fraction& out, LoadContext& ctx) {
        float v = 0;
        FieldCodec<float>::read(j, v, ctx);
        out = v;
    }
};

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;  // takes pointer presses (and blocks what is under it)

    RectTransform& rectTransform() const;
    void Awake() override;

    // Engine side: `tint` multiplies the colour (button states set it).
    Color tint = Color::white();
    Color drawColor() const;
    virtual void drawUI(RenderDevice& device, const RectTransform::Layout& layout) = 0;
};

enum class FillOrigin { Left, Right };
template <>
struct EnumNames<FillOrigin> {
    static std::vector<std::string_view> names() { return {"Left", "Right"}; }
};

class Image : public Graphic {
public:
    Sprite sprite;
    Fraction fillAmount = 1;  // share of the width shown, from `fillOrigin`
    FillOrigin fillOrigin = FillOrigin::Left;

    // Size to the picture's pixel size (100 x 100 for shapes).
    void SetNativeSize();
    void drawUI(RenderDevice& device, const RectTransform::Layout& layout) override;
};

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};
template <>
struct EnumNames<TextAnchor> {
    static std::vector<std::string_view> names() {
        return {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
    }
};

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }  // labels let presses through to their button

    std::string text;
    int fontSize = 24;            // canvas units
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    bool wrap = true;             // break lines at the rectangle's width
    Color outlineColor = Color::black();
    int outlineWidth = 0;         // canvas units; 0 for none

    // Every interface text is drawn this much larger (the large-text option),
    // as far as its rectangle holds it: never wider than the rectangle, no
    // more lines than fit its height, and never smaller than fontSize.
    static inline float enlargement = 1;

    void setText(std::string t) { text = std::move(t); }
    void drawUI(RenderDevice& device, const RectTransform::Layout& layout) override;
    // The size it was last drawn at, in screen units (zero before): the
    // font's pixel size and the text's box.
    int drawnPixelSize() const { return fit_.pixelSize; }
    Vector2 drawnSize() const { return fit_.drawn; }

private:
    struct Fit {
        std::string text;
        int basePixels = 0;
        float enlargement = 0, width = -1, height = -1;
        bool bold = false;
        int pixelSize = 0;
        Vector2 drawn;
    };
    // The largest size from the enlarged one down to `style`'s that fits `box`.
    int fittedSize(RenderDevice& device, const TextStyle& style, const Rect& box, float alignX);
    Fit fit_;
};

}  // namespace flail
