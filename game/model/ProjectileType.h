#pragma once

#include <cstdint>

/// The kinds of bubble. Bit 0 is the rainbow property (matches a piece of any colour), bit 1 the bomb
/// property (also breaks the unblocked neighbours of the piece it hits).
enum class ProjectileType : int32_t {
    DEFAULT = 0,
    RAINBOW = 1,
    BOMB = 2,
    RAINBOW_BOMB = 3,
};

inline constexpr bool IsRainbow(ProjectileType type) { return (static_cast<int32_t>(type) & 1) != 0; }
inline constexpr bool IsBomb(ProjectileType type) { return (static_cast<int32_t>(type) & 2) != 0; }
/// `type` with the rainbow or bomb property added (a bomb made rainbow becomes a rainbow bomb).
inline constexpr ProjectileType WithRainbow(ProjectileType type) {
    return static_cast<ProjectileType>(static_cast<int32_t>(type) | 1);
}
inline constexpr ProjectileType WithBomb(ProjectileType type) {
    return static_cast<ProjectileType>(static_cast<int32_t>(type) | 2);
}
