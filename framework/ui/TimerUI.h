#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiEvent.h"

namespace engine {
class Slider;
}

namespace TarvelFramework {

/// A bar that fills from empty to full once started and then raises OnTimerEnds. It starts empty every time
/// it is enabled and abandons the fill, without raising anything, when it is disabled.
class TimerUI : public engine::Component {
public:
    /// Start filling whenever enabled.
    bool m_StartOnEnable = false;
    /// The bar, with values 0 to 1.
    engine::Ref<engine::Slider> m_Slider;
    engine::Ease m_AnimationType = engine::Ease::Linear;
    /// Seconds before the fill starts.
    float m_Delay = 1.0f;
    /// Seconds the fill takes.
    float m_SliderFillTime = 5.0f;
    /// Raised once the bar is full.
    engine::UiEvent<> OnTimerEnds;

    /// Fills the bar from where it is to full. Starting again while a fill runs restarts it, so the end is
    /// raised once.
    void InitTimer();

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Tween m_Fill;
};

}  // namespace TarvelFramework
