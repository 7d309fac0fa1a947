#pragma once

#include <cstdint>

/// The points the score controller gives.
struct ScoreData {
    /// Base points of a hit; multiplied by the combo count.
    int32_t m_ColorAreaValue = 10;
    /// Points for collecting a rainbow.
    int32_t m_RainbowCollectedValue = 200;
    /// Points for completing a wave.
    int32_t m_CircleClearedValue = 100;
};
