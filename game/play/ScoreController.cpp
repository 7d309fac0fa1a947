/*
 * Keeps the combo count and turns results into points, which leave here as events, while the best
 * combo and the rainbow count also go to Game as scores.
 */
#include "game/play/ScoreController.h"

#include "framework/core/Game.h"
#include "game/model/ScoreIds.h"
#include "game/play/GameplayEvents.h"

#include <algorithm>

using TarvelFramework::Game;

void ScoreController::OnEnable() { ResetCombo(); }

void ScoreController::ResetCombo() { m_CurrentValue = m_InitialValue; }

int32_t ScoreController::SetResult(bool succeed) {
    if (!succeed) {
        ResetCombo();
        if (m_Events) m_Events->comboReset.Invoke();
        return m_CurrentValue;
    }
    const int32_t base = m_ScoreData.m_ColorAreaValue;
    // The count does not include this hit yet. With a base of 10, counts of 0, 1 and 2 give 10, 10
    // and 20; the maximum keeps the first hit from scoring 0.
    const int32_t points = std::max(base, base * m_CurrentValue);
    m_CurrentValue += 1;
    m_MaxCombo = std::max(m_MaxCombo, m_CurrentValue);
    if (m_Events) m_Events->hit.Invoke(m_CurrentValue, points);
    Game::UpdateHighestScoreValue(ScoreIds::MAXHITS, m_CurrentValue);
    return m_CurrentValue;
}

void ScoreController::HitRainbow() {
    m_RainbowsCounter += 1;
    if (m_Events) m_Events->bonusScored.Invoke(m_ScoreData.m_RainbowCollectedValue);
    Game::UpdateScore(ScoreIds::RAINBOWS, m_RainbowsCounter);
}

void ScoreController::EndCircle() {
    if (m_Events) m_Events->bonusScored.Invoke(m_ScoreData.m_CircleClearedValue);
}

void ScoreController::ReloadScoreUI() {
    if (m_Events) m_Events->scoreReloaded.Invoke();
}
