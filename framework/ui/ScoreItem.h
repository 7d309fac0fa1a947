#pragma once

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

#include <vector>

namespace engine {
class Text;
}

namespace TarvelFramework {

/// One number shown on screen (the current or the best score of a ScoreUI).
struct ScoreItem {
    engine::Ref<engine::Text> m_TextValue;
    /// Count up to new positive values instead of writing them at once.
    bool m_ShouldAnimate = false;
    /// Seconds a count-up takes.
    float m_AnimationTime = 1.0f;

    /// The count-ups started on this item that may still be running (run time only, never authored).
    std::vector<engine::Tween> m_CountUps;
};

}  // namespace TarvelFramework
