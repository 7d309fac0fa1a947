#pragma once

#include <cstdint>
#include <string_view>

/// How hard a wave is. The number is also what analytics report as a wave's difficulty.
enum class DifficultyScale : int32_t {
    VERY_EASY = 0,
    EASY = 1,
    MEDIUM = 2,
    HARD = 3,
    VERY_HARD = 4,
};

inline constexpr int DIFFICULTY_SCALE_COUNT = 5;

/// "VERY_EASY" … "VERY_HARD"; "?" for a value outside the enum.
std::string_view DifficultyScaleName(DifficultyScale scale);
