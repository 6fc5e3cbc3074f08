/*
 * Each late update sizes and places an interface element so that it covers a world point on
 * screen. The size comes from the camera's pixels per unit, the place from projecting the point.
 */
#include "fighter/FollowWorldPoint.h"

#include "platform/render/Render.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UILayout.h"

namespace flail {

void FollowWorldPoint::LateUpdate() {
    Camera* camera = Camera::main();
    auto* rect = GetComponent<RectTransform>();
    if (!camera || !rect || unitsPerWorldUnit <= 0) return;
    Canvas* canvas = rect->canvas();
    Transform& point = target ? *target : canvas ? canvas->transform() : transform();
    // Scale first: the pivot's place does not depend on its own scale.
    float perCanvasUnit = canvas ? canvas->scaleFactor() : 1;
    // With 50 pixels per world unit, 10 interface units per world unit and a canvas factor of 2,
    // the scale is 50 / (10 * 2) = 2.5.
    float scale = camera->pixelsPerUnit() / (unitsPerWorldUnit * perCanvasUnit);
    transform().setLocalScale({scale, scale, 1});
    Vector3 screen = camera->WorldToScreenPoint(point.position());
    rect->setScreenPosition({screen.x, screen.y});
}

}  // namespace flail

using flail::FollowWorldPoint;
FLAIL_COMPONENT(FollowWorldPoint) {
    type.field("target", &FollowWorldPoint::target);
    type.field("unitsPerWorldUnit", &FollowWorldPoint::unitsPerWorldUnit);
}
