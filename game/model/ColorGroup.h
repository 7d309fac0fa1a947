#pragma once

#include <cstdint>
#include <string_view>

/// A colour group of the ring: pieces and bubbles match when their groups are equal. There is no group 0:
/// group g shows entry g of the level's shuffled palette, so entry 0 is never shown on a piece.
/// Also known as `SurfaceCircleWave::ColorGroup`.
enum class ColorGroup : int32_t {
    Group_A = 1,
    Group_B = 2,
    Group_C = 3,
    Group_D = 4,
    Group_E = 5,
    Group_F = 6,
};

inline constexpr int COLOR_GROUP_COUNT = 6;

/// "Group_A" … "Group_F"; "?" for a value outside the enum.
std::string_view ColorGroupName(ColorGroup group);
