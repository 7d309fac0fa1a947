#pragma once

#include "game/model/DifficultyScale.h"

/// One share of a level variation's difficulty mix.
struct DifficultySettings {
    DifficultyScale m_DifficultyScale = DifficultyScale::VERY_EASY;
    /// The share as a fraction of 1 (not a percentage, whatever the name says): it is compared with a draw
    /// from [0, 1].
    float m_ProbabilityPercentage = 1.0f;
};
