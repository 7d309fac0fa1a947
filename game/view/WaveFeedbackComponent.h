#pragma once

#include <string>

#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "framework/ui/CongratulationsUI.h"

/// The wave counter on the face and the announcements at the start of a level, of a further wave and of
/// the last wave.
class WaveFeedbackComponent : public engine::Component {
public:
    // Authored.
    /// Shows the level and wave announcements.
    engine::Ref<TarvelFramework::CongratulationsUI> m_WaveInfoAnimation;
    /// Localisation terms of a further wave and of the last one.
    std::string m_NextWaveTerm;
    std::string m_FinalWaveTerm;
    /// Seconds from the counter's punch to the wave announcement.
    float m_NextWaveTextDelay = 0.5f;
    float m_TextShakeIntensity = 1.2f;
    /// Seconds of the counter's punch.
    float m_TextShakeDuration = 0.6f;

    /// A further wave (false) or the last one (true) was announced: its sound.
    engine::CallbackList<bool> OnAnnounced;

    /// A wave starts: `label` shows "currentWave/totalWaves"; the first wave announces the level
    /// (`currentLevel` zero-based), a later one the next or the final wave.
    void ShowNextWaveText(engine::Text* label, int currentLevel, int currentWave, int totalWaves);
    /// Waits `delay` game seconds, shows `text` (a term) and announces it.
    engine::Routine ShowAnimatedText(float delay, std::string text);
};
