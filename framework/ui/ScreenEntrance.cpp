#include "framework/ui/ScreenEntrance.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace TarvelFramework {

void ScreenEntrance::OnEnable() {
    engine::Transform& frame = transform();
    // Shown again before the last entrance ended: it starts afresh rather than from wherever it was.
    engine::Tweens::Kill(frame);
    frame.SetLocalScale({START_SCALE, START_SCALE, 1.0f});
    engine::Tweens::Scale(frame, {1.0f, 1.0f, 1.0f}, SECONDS).SetEase(engine::Ease::OutBack).SetIgnoreTimeScale();
}

ScreenEntrance& ScreenEntrance::Attach(engine::GameObject& root) { return root.AddComponent<ScreenEntrance>(); }

}  // namespace TarvelFramework
