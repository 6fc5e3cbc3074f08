#pragma once
// World rendering: the camera and what it draws (sprite renderers, particle
// systems). Each frame the window draws every active renderer, ordered by
// sorting layer (as listed in project.json), then sorting order, then
// creation order; screen-space canvases come after the world (see UILayout.h).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Rect.h"
#include "platform/render/Sprite.h"

namespace flail {

class RenderDevice;

// A component that draws into the world pass.
class Renderer : public Component {
public:
    Renderer();
    ~Renderer() override;

    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    int sortingLayerIndex() const;
    uint64_t creationSerial() const { return serial_; }

    // The window's world pass draws it.
    virtual void draw(RenderDevice& device) = 0;
    // Whether it would draw exactly as when last asked (the window keeps the
    // scene's still parts in a picture). Asked once per drawn frame; false for
    // what changes on its own or cannot tell.
    virtual bool drawsAsBefore() { return false; }

private:
    uint64_t serial_;
};

// An orthographic camera looking down the z axis at the x-y plane.
class Camera : public Component {
public:
    Camera();
    ~Camera() override;

    float orthographicSize = 5;  // half the view height, in world units
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};

    // The enabled camera tagged "MainCamera", else the first enabled camera.
    static Camera* main();

    float aspect() const;            // from the screen
    int pixelWidth() const;
    int pixelHeight() const;
    float pixelsPerUnit() const;     // screen units per world unit
    // Viewport: 0..1 from the bottom-left corner of the view; z is the
    // distance along the view axis (world z minus the camera's z).
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    // Screen: units of Screen (pointer positions), origin at the bottom-left.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
};

// Draws a shape or a picture of `size` world units (at scale 1), centred on
// its object and turned with it.
class SpriteRenderer : public Renderer {
public:
    Sprite sprite;
    Color color = Color::white();  // channels above 1 draw as 1
    Vector2 size{1, 1};
    bool flipX = false, flipY = false;

    // World size of the drawn area: `size` times the object's scale.
    Vector2 boundsSize() const;
    // The upright world rectangle around the drawn area, turned with its object.
    Rect worldBounds() const;

    void draw(RenderDevice& device) override;
    bool drawsAsBefore() override;

private:
    // The bounds last worked out, and the pose they were worked out for.
    struct Bounds {
        uint64_t at = ~uint64_t(0);
        Vector2 size;
        Rect rect;
    };
    mutable Bounds bounds_;
    // What it drew when last asked.
    struct Drawn {
        float values[12] = {};
        Sprite sprite;
        bool flipX = false, flipY = false, known = false;
    } drawn_;
};

// The ordering key of the world pass: layer, order, then creation.
struct SortKey {
    int layer = 0;
    int order = 0;
    uint64_t serial = 0;
    bool operator<(const SortKey& o) const {
        if (layer != o.layer) return layer < o.layer;
        if (order != o.order) return order < o.order;
        return serial < o.serial;
    }
};

// Place of a sorting layer in project.json's list; an unknown name sorts with "Default".
int sortingLayerOrder(std::string_view name);

}  // namespace flail
