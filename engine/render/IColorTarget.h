#pragma once

#include "engine/core/Math.h"

namespace engine {

/// A component whose colour can be animated (sprite renderers, UI images and labels). The animator and the
/// tweening library find it on a target object with a dynamic_cast over its components.
class IColorTarget {
public:
    virtual ~IColorTarget() = default;
    virtual Color GetColor() const = 0;
    virtual void SetColor(Color color) = 0;
};

}  // namespace engine
