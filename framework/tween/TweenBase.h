#pragma once

#include "engine/core/Ref.h"
#include "framework/tween/TweenClip.h"

#include <memory>
#include <string>

namespace engine {
class CanvasGroup;
class Transform;
class UiImage;
}  // namespace engine

namespace Corlen::Tween {

/// One entry of an animator: a clip bound to a target. The entry kind fixes the clip kind it needs; a
/// clip of another kind plays nothing.
struct TweenBase {
    /// Not consulted by playback.
    bool m_SetValueOnEnable = true;
    /// The entry's label in the authoring lists.
    std::string name = "NAME_HERE";
    /// Skipped entirely: not played, not counted.
    bool disabled = false;
    /// Seconds added to the clip's delay.
    float delay = 0.0f;
    std::shared_ptr<TweenClip> clip;
};

/// Needs a TransformTweenClip.
struct TransformTween : TweenBase {
    engine::Ref<engine::Transform> target;
    /// Set only when the target is a UI rectangle: position clips then move its anchored position.
    bool isRectTransform = false;
};

/// Needs an ImageTweenClip.
struct ImageTween : TweenBase {
    engine::Ref<engine::UiImage> target;
};

/// Needs a CanvasGroupTweenClip.
struct CanvasGroupTween : TweenBase {
    engine::Ref<engine::CanvasGroup> target;
};

}  // namespace Corlen::Tween
