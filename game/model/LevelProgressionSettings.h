#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/model/LevelData.h"
#include "game/model/WaveProgressionSettings.h"

/// One entry of the level cycle.
struct LevelGroup {
    /// Waves of a level of this group on the first pass through the cycle (at least 1).
    int32_t m_InitialWaveCounter = 1;
    /// Alternative difficulty mixes; one is drawn per level load.
    std::vector<LevelData> m_LevelVariations;
};

/// How a level index (from 0) becomes the level's waves and ring speed.
struct LevelProgressionSettings {
    /// Waves added to every level for each full pass through `m_Levels` (0 or more).
    int32_t m_WaveLoopAdditionValue = 1;
    /// Ring speed multiplier of level index 0.
    float m_InitialWheelSpeedMultiplier = 1.0f;
    /// Ring speed multiplier added per level index.
    float m_LevelWheelSpeedMultiplier = 0.01f;
    WaveProgressionSettings m_WaveProgressionSettings;
    /// The level cycle: level index L uses entry L mod (number of entries).
    std::vector<LevelGroup> m_Levels;

    /// The variation drawn for `level` (shared generator), with the level's wave count and ring speed
    /// multiplier. A level below 0 is played as level 0, with a warning. The wave count is capped at
    /// `ModelSettings::MAX_WAVES_PER_LEVEL`. Null (with an error logged) when the cycle or the group is
    /// empty, which content validation refuses.
    const LevelData* GetLevelData(int level, int& waveQuantity, float& levelSpeedMultiplier) const;

    /// Checks what the draws rely on and appends each breach to `problems` as "<key path> <what is wrong>"
    /// (key paths of content/progression.json): a cycle or group without entries, a wave count of 0 or less
    /// at any pass, a difficulty a variation can draw that has no waves, and a variation that cannot draw
    /// two different waves. Shares no draw can reach go to `warnings`.
    void CheckInvariants(std::vector<std::string>& problems, std::vector<std::string>& warnings) const;
};
