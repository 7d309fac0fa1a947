#pragma once

#include <vector>

#include "game/model/DifficultyScale.h"
#include "game/model/SurfaceCircleWave.h"

/// The pool of waves of one difficulty. The waves belong to the content.
struct WaveDifficultySettings {
    DifficultyScale m_DifficultyScale = DifficultyScale::VERY_EASY;
    std::vector<const SurfaceCircleWave*> m_Waves;
};

/// The wave pools, one per difficulty.
struct WaveProgressionSettings {
    std::vector<WaveDifficultySettings> m_WaveDifficultySettings;

    /// One wave drawn uniformly from the pool of `scale` (shared generator); null when there is no such pool
    /// or it is empty.
    const SurfaceCircleWave* SortWave(DifficultyScale scale) const;
    /// The pool of `scale`: the waves of the first entry of that difficulty (later entries of the same
    /// difficulty are never used); null when there is none.
    const std::vector<const SurfaceCircleWave*>* GetList(DifficultyScale scale) const;
};
