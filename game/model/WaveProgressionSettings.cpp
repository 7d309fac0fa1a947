/*
 * Finds a difficulty's pool by linear scan and draws one wave from it by index.
 */
#include "game/model/WaveProgressionSettings.h"

#include "engine/core/Random.h"

const std::vector<const SurfaceCircleWave*>* WaveProgressionSettings::GetList(DifficultyScale scale) const {
    // The result points into the entry itself, so changing m_WaveDifficultySettings can leave it
    // dangling.
    for (const auto& entry : m_WaveDifficultySettings)
        if (entry.m_DifficultyScale == scale) return &entry.m_Waves;
    return nullptr;
}

const SurfaceCircleWave* WaveProgressionSettings::SortWave(DifficultyScale scale) const {
    const auto* pool = GetList(scale);
    if (!pool || pool->empty()) return nullptr;
    return (*pool)[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(pool->size())))];
}
