#pragma once

#include <vector>

#include "game/model/DifficultySettings.h"
#include "game/model/WaveProgressionSettings.h"

/// One difficulty mix of a level group.
struct LevelData {
    /// Read in list order: a draw x in [0, 1] takes the first entry whose running sum of shares reaches x.
    std::vector<DifficultySettings> m_DifficultySettings;

    /// Exactly `wavesCounter` waves drawn for a level (none for 0 or less), and their difficulties, one per
    /// wave in the same order. No wave is the one drawn just before it; the first is never `lastWave`, the
    /// wave played last before this level (null at the first load).
    ///
    /// Content validation makes sure two different waves can be drawn. Should chance still keep coming up
    /// with the previous wave, the draw gives up after `ModelSettings::MAX_WAVE_REDRAWS` draws in a row and
    /// picks among the other waves this mix can reach, with a warning, so it always ends.
    std::vector<const SurfaceCircleWave*> GetWaves(int wavesCounter, const WaveProgressionSettings& settings,
                                                   std::vector<DifficultyScale>& wavesDifficultyScales,
                                                   const SurfaceCircleWave* lastWave) const;

    /// The difficulty a draw of `x` yields: the first entry where x ≤ the running sum of shares (summed in
    /// float, in list order), `VERY_EASY` when the list ends first.
    DifficultyScale DifficultyAt(float x) const;

    /// Every difficulty some draw in [0, 1] can yield, each once, in the order the draw first reaches them
    /// (`VERY_EASY` last when the shares add up to less than 1). `entryReachable`, when given, gets one flag
    /// per entry of `m_DifficultySettings`.
    std::vector<DifficultyScale> ReachableDifficulties(std::vector<bool>* entryReachable = nullptr) const;

private:
    DifficultyScale SortWaveDifficult() const;
};
