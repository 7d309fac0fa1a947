#include "game/view/ScreenWorld.h"

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

using namespace engine;

namespace ScreenWorld {

Vector3 WorldPositionOf(const RectTransform& element) {
    const Vector2 design = Canvas::DesignCenterOf(element);
    if (const Camera* camera = Camera::main()) return camera->DesignToWorld(design);
    return {design.x, design.y, 0};
}

void SetWorldPositionOf(RectTransform& element, Vector3 world) {
    const Camera* camera = Camera::main();
    const Vector2 target = camera ? camera->WorldToDesign(world) : Vector2{world.x, world.y};
    const Vector2 now = Canvas::DesignCenterOf(element);
    // Moved by the difference in design pixels, taken into the element's own canvas space, so anchors,
    // pivots and parents stay as they are.
    const Vector3 from = Canvas::DesignToWorldFor(element, now);
    const Vector3 to = Canvas::DesignToWorldFor(element, target);
    element.SetPosition(element.position() + (to - from));
}

}  // namespace ScreenWorld
