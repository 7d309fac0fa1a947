/*
 * Updates the wave counter and announces the wave: the first wave shows the level's start text at
 * once, later ones a delayed text followed by OnAnnounced.
 */
#include "game/view/WaveFeedbackComponent.h"

#include "engine/tween/Tweens.h"

using namespace engine;

void WaveFeedbackComponent::ShowNextWaveText(Text* label, int currentLevel, int currentWave, int totalWaves) {
    if (label) label->SetText(std::to_string(currentWave) + "/" + std::to_string(totalWaves));
    if (currentWave <= 1) {
        if (m_WaveInfoAnimation) m_WaveInfoAnimation->ShowLevelStartText(currentLevel);
        if (label) {
            Tweens::Kill(label->transform(), true);
            label->transform().SetLocalScale(Vector3::Zero());
            // Scaled to zero above, the counter stays invisible for 0.5 s, then pops in.
            Tweens::Scale(label->transform(), 1.0f, 0.2f).SetEase(Ease::OutBack).SetDelay(0.5f);
        }
        return;
    }
    if (label) {
        // A punch or grow still running ends first, so the counter always comes back to its own scale.
        Tweens::Kill(label->transform(), true);
        Tweens::PunchScale(label->transform(), Vector3::One() * m_TextShakeIntensity, m_TextShakeDuration, 4, 0.5f);
    }
    // With three waves, wave 2 gets the next-wave term and wave 3 the final one.
    StartCoroutine(ShowAnimatedText(m_NextWaveTextDelay, currentWave < totalWaves ? m_NextWaveTerm : m_FinalWaveTerm));
}

// The text is taken by value so that it outlives the caller during the wait.
Routine WaveFeedbackComponent::ShowAnimatedText(float delay, std::string text) {
    co_await WaitForSeconds(delay);
    if (m_WaveInfoAnimation) m_WaveInfoAnimation->ShowAnimatedText(text);
    OnAnnounced.Invoke(text == m_FinalWaveTerm);
}
