#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "framework/core/ILifeDisplay.h"

#include <cstdint>
#include <vector>

namespace engine {
class Text;
}

namespace TarvelFramework {

/// The lives widget on the gameplay screen. The gameplay state finds it below its screen and reports every
/// change of the lives to it. The label shrinks away, takes the new number and grows back; a newer update
/// cancels an older one, so only the latest number is written. A number told before the widget ever showed
/// one, or in the frame it comes on screen, is written at once: what the label showed then (the template's
/// placeholder, the count of a game that was lost) is not a number of lives to shrink away from.
class LifeUI : public engine::Component, public ILifeDisplay {
public:
    /// The label showing the number of lives; may be empty (the widget then only keeps the number).
    engine::Ref<engine::Text> m_CurrentLife;
    /// Seconds of each half of the update: shrinking, the pause, growing back.
    float m_TextAnimationTime = 1.0f;

    /// Called by the gameplay state whenever its lives change.
    void OnLifeUpdate(int lives) override;
    /// The lives last reported.
    int Lives() const { return m_Lives; }

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine UpdateRoutine(int lives);
    /// Ends an update still under way: the latest number, at full scale, without animation.
    void FinishAtOnce();
    void KeepTween(const engine::Tween& tween);

    int m_Lives = 0;
    /// A number has been written into the label.
    bool m_HasShown = false;
    /// The frame the widget was last enabled in.
    std::int64_t m_EnabledFrame = -1;
    /// An update has begun and its number is not written yet (or could not be animated while inactive).
    bool m_UpdatePending = false;
    /// Scale tweens this widget started on the label; other tweens of the label are not ours to stop.
    std::vector<engine::Tween> m_ScaleTweens;
};

}  // namespace TarvelFramework
