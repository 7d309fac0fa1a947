/*
 * Restarts a scale-up animation whenever its object is enabled.
 */
#include "framework/ui/PopIn.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace TarvelFramework {

void PopIn::OnEnable() {
    engine::Transform& t = transform();
    // Ends a growth cut short by hiding, so two tweens never drive the scale together.
    engine::Tweens::Kill(t);
    t.SetLocalScale({0.0f, 0.0f, 1.0f});
    engine::Tweens::Scale(t, {1.0f, 1.0f, 1.0f}, m_Seconds)
        .SetDelay(m_Delay)
        .SetEase(engine::Ease::OutBack)
        .SetIgnoreTimeScale();
}

}  // namespace TarvelFramework
