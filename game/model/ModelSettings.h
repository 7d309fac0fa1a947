#pragma once

namespace ModelSettings {

/// Draws in a row that may come up with the wave just played before the wave draw stops trusting chance and
/// picks among the other waves the level can reach (a pool of one wave that happens to be the last one would
/// otherwise redraw for ever).
inline constexpr int MAX_WAVE_REDRAWS = 64;

/// Waves a single level may hold. A level index read from a damaged save can be huge; the wave count grows
/// with it and would otherwise allocate without bound.
inline constexpr int MAX_WAVES_PER_LEVEL = 999;

/// The fastest an authored rotation pattern may turn the ring, in degrees per second at gameplay time scale 1
/// (at the steepest point of its eased steps). Faster rings cannot be timed by a player, and the bubble's
/// contact sweep is proven up to this speed times the level's multiplier.
inline constexpr float MAX_RING_DEGREES_PER_SECOND = 720.0f;

/// The ring's layout: slot 1 at the top, the others following clockwise this many degrees apart. Bubbles fly
/// straight up from below the ring, so the piece that meets them is the one straight below its centre.
inline constexpr float SLOT_SPACING_DEGREES = 45.0f;

/// Gameplay seconds (at time scale 1) within which the patterns of a wave played in sequence must have brought
/// the middle of every slot below the launcher. A ring that only creeps round would leave the player waiting
/// for the last piece.
inline constexpr float MAX_SECONDS_TO_COME_ROUND = 30.0f;

}  // namespace ModelSettings
