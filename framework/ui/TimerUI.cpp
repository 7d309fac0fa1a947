/*
 * Drives a slider to 1 with one tween, kept in m_Fill, whose completion raises OnTimerEnds.
 */
#include "framework/ui/TimerUI.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Slider.h"

namespace TarvelFramework {

void TimerUI::OnEnable() {
    // Emptied before InitTimer, which fills from the slider's current value.
    if (m_Slider) m_Slider->SetValue(0.0f);
    if (m_StartOnEnable) InitTimer();
}

void TimerUI::OnDisable() {
    // Killed without completing: a bar that was hidden before it filled must not report its end.
    if (m_Slider) engine::Tweens::Kill(*m_Slider);
    m_Fill.Kill();
}

void TimerUI::InitTimer() {
    if (!m_Slider) return;
    m_Fill.Kill();
    engine::Ref<engine::Slider> slider = m_Slider;
    engine::Ref<TimerUI> self(this);
    // With the default times the end comes after 1 + 5 = 6 seconds; a restart from a half-full bar
    // takes just as long.
    m_Fill = engine::Tweens::To<float>(
                 *m_Slider, [slider] { return slider ? slider->value() : 0.0f; },
                 [slider](float v) {
                     if (slider) slider->SetValue(v);
                 },
                 1.0f, m_SliderFillTime)
                 .SetEase(m_AnimationType)
                 .SetDelay(m_Delay)
                 .OnComplete([self] {
                     if (self) self->OnTimerEnds.Invoke();
                 });
}

}  // namespace TarvelFramework
