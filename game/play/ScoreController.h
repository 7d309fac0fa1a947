#pragma once

#include "engine/core/Component.h"
#include "game/model/ScoreData.h"

#include <cstdint>

struct GameplayEvents;

/// Turns gameplay results into points: every hit raises the combo count and scores the base points times
/// the count before the hit (at least once the base), a miss resets the count; rainbows and completed waves
/// score fixed bonuses. It sits on the gameplay screen, and raises what it scores through the gameplay's
/// events (the hit with its combo and points, the combo's reset, a bonus), which the score's view shows
/// (the combo label, the floating points, the score display that keeps the running score).
class ScoreController : public engine::Component {
public:
    ScoreData m_ScoreData;
    /// The combo count: consecutive hits since the last miss.
    int32_t m_CurrentValue = 0;
    /// What a reset returns the count to.
    int32_t m_InitialValue = 0;
    /// Rainbows collected since this component was created (never reset).
    int32_t m_RainbowsCounter = 0;
    /// Where the scores are raised; handed over by the gameplay (GameplayController::SetScoreController).
    /// Without one, nothing is shown of them.
    GameplayEvents* m_Events = nullptr;

    /// A hit (true) scores and raises the combo, a miss resets it. Returns the new count (0 after a miss).
    int32_t SetResult(bool succeed);
    /// A rainbow was collected: its bonus, and the score "RAINBOWS" set to the rainbows since creation.
    void HitRainbow();
    /// A wave was completed: its bonus.
    void EndCircle();
    /// Has the score display reload the stored scores.
    void ReloadScoreUI();

    /// The longest combo since this component was created.
    int32_t maxCombo() const { return m_MaxCombo; }
    /// Rainbows collected since this component was created.
    int32_t rainbowsHit() const { return m_RainbowsCounter; }

    void OnEnable() override;

private:
    int32_t m_MaxCombo = 0;

    void ResetCombo();
};
