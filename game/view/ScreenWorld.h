#pragma once

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

/// How positions pass between the screen and the world. Screen elements (the face's picture, the launcher's
/// controls) live under a canvas in design pixels; the ring, the bubbles, the orbit and the face's collider
/// are world objects under the main camera. A world point and a screen element meet where the camera draws
/// that point.
///
/// Without a main camera (a bare test scene) design pixels and world units are taken as the same.
namespace ScreenWorld {

/// The world point the main camera draws at the centre of `element`.
engine::Vector3 WorldPositionOf(const engine::RectTransform& element);
/// Moves `element` so that its centre is drawn over the world point `world`.
void SetWorldPositionOf(engine::RectTransform& element, engine::Vector3 world);

}  // namespace ScreenWorld
