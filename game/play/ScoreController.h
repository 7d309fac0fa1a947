#pragma once

#include "engine/core/Component.h"

/// Scoring and the combo count of the gameplay. For now it keeps the combo count only (a hit raises it, a
/// miss resets it) and counts what it is told; the points, the wave bonus and the score display are still
/// to be written behind these operations.
class ScoreController : public engine::Component {
public:
    /// A throw ended in a hit (true) or a miss (false); returns the new combo count.
    int SetResult(bool result) {
        m_Combo = result ? m_Combo + 1 : 0;
        if (m_Combo > m_MaxCombo) m_MaxCombo = m_Combo;
        return m_Combo;
    }
    /// The wave's last piece broke.
    void EndCircle() { ++m_CirclesEnded; }
    /// A rainbow was collected.
    void HitRainbow() { ++m_RainbowsHit; }
    /// A level starts: the display shows the saved values again.
    void ReloadScoreUI() { m_Combo = 0; }

    int combo() const { return m_Combo; }
    int maxCombo() const { return m_MaxCombo; }
    int circlesEnded() const { return m_CirclesEnded; }
    int rainbowsHit() const { return m_RainbowsHit; }

private:
    int m_Combo = 0;
    int m_MaxCombo = 0;
    int m_CirclesEnded = 0;
    int m_RainbowsHit = 0;
};
