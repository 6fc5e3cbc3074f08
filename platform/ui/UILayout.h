#pragma once
// Screen interface layout: canvases and rectangle transforms.
//
// A Canvas is the root of an interface tree. It covers the whole screen; with
// a CanvasScaler its units are scaled from a reference resolution. Every
// interface object carries a RectTransform that places it in its parent's
// rectangle: anchors (fractions of the parent's rectangle), a pivot (fraction
// of its own), the pivot's offset from the anchors and the size beyond the
// anchors' span, as in common UI toolkits. The object's transform adds on
// top: its local position shifts it (in canvas units, so tweens can slide
// widgets), its local scale scales it and its children around the pivot.
//
// Drawing order: canvases by sorting layer and order (overlay canvases after
// the world, camera canvases among the world's renderers); inside a canvas,
// parents before children and earlier siblings before later ones, so later
// siblings are on top and take the pointer first.
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/data/FieldCodec.h"
#include "platform/core/Rect.h"

namespace flail {

class Camera;
class Graphic;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };
template <>
struct EnumNames<RenderMode> {
    static std::vector<std::string_view> names() { return {"ScreenSpaceOverlay", "ScreenSpaceCamera"}; }
};

class CanvasScaler;

class Canvas : public Component {
public:
    Canvas();
    ~Canvas() override;

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;  // ScreenSpaceCamera: drawn among that camera's world renderers
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    int sortingLayerIndex() const;
    uint64_t creationSerial() const { return serial_; }
    // Screen units per canvas unit (the CanvasScaler's factor, else 1).
    float scaleFactor() const;
    // Not inside another canvas.
    bool isRootCanvas() const;
    // Canvas units of the whole screen.
    Vector2 size() const;

    void Awake() override;  // adds a RectTransform when the object has none

private:
    CanvasScaler* scaler() const;

    uint64_t serial_;
    // The scaler, looked up again only when the scene's hierarchy changed:
    // every title over a fighter asks for the factor each frame.
    mutable CanvasScaler* scaler_ = nullptr;
    mutable uint64_t scalerAt_ = 0;
    mutable bool scalerFound_ = false;
};

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
template <>
struct EnumNames<ScaleMode> {
    static std::vector<std::string_view> names() { return {"ConstantPixelSize", "ScaleWithScreenSize"}; }
};

// How big canvas units are on screen. ScaleWithScreenSize blends (in log
// space) between matching the reference width (match 0) and height (match 1).
class CanvasScaler : public Component {
public:
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    float scaleFactor = 1;  // ConstantPixelSize
    Vector2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0;

    float factorFor(Vector2 screen) const;
};

class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{};
    Vector2 sizeDelta{100, 100};

    // Own rectangle in own units, relative to the pivot.
    Rect rect() const;
    Rect screenRect() const;
    // Where the pivot is on screen (the interface's "world position").
    Vector2 screenPosition() const;
    // Moves the anchored position so that the pivot lands on `screen`.
    void setScreenPosition(Vector2 screen);
    // Screen units per own unit.
    Vector2 screenScale() const;
    // Maps a screen point into own units relative to the pivot.
    Vector2 screenToLocal(Vector2 screen) const;
    Canvas* canvas() const;           // the root canvas above it, if any
    RectTransform* parentRect() const;

    // Engine side. `pressScale` is the pressed-button feedback.
    Vector2 pressScale{1, 1};
    struct Layout {
        Vector2 origin;   // screen position of the pivot
        Vector2 scale;    // screen units per own unit
        Rect rect;        // own rectangle relative to the pivot
        Rect screen() const;
        Vector2 toScreen(Vector2 local) const { return {origin.x + local.x * scale.x, origin.y + local.y * scale.y}; }
    };
    Layout layout() const;
    static Layout canvasLayout(const Canvas& canvas);
    static Layout childLayout(const Layout& parent, const RectTransform& child);

    void onHierarchyChanged() override { linksFound_ = false; }

private:
    Layout parentLayout() const;  // the screen, outside any canvas
    // What layout() needs from the hierarchy, found again only when objects,
    // components or parents changed: titles that follow the fighters lay
    // themselves out every frame.
    struct Links {
        Canvas* rootCanvas = nullptr;  // its own canvas, when that is a root canvas
        RectTransform* parent = nullptr;
    };
    const Links& links() const;
    mutable Links links_;
    mutable uint64_t linksAt_ = 0;
    mutable bool linksFound_ = false;
};

// Clips the drawing and the pointer hits of its children to its rectangle.
class RectMask2D : public Component {};

}  // namespace flail
