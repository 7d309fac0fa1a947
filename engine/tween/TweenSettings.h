#pragma once

// Tunables of the tweening library.

namespace engine::TweenSettings {

/// How far past its ends an out-back or in-back curve swings (the classic 1.70158 gives about 10 %).
inline constexpr float BACK_OVERSHOOT = 1.70158f;

/// Peak height of the elastic curves, as a multiple of the distance (values below 1 count as 1).
inline constexpr float ELASTIC_AMPLITUDE = 1.0f;

/// Length of one elastic swing as a fraction of the tween for the in and out curves, and for in-out.
inline constexpr float ELASTIC_PERIOD = 0.3f;
inline constexpr float ELASTIC_PERIOD_IN_OUT = 0.45f;

/// One-way passes of the flash curve. An odd count ends on the end value, an even one on the start value.
inline constexpr int FLASH_COUNT = 3;

/// Two times closer than this (seconds) count as equal, so float steps that add up to a duration reach it.
inline constexpr double TIME_SLACK = 1e-6;

/// At most this many loop callbacks are raised for one step that jumps over many short loops.
inline constexpr int MAX_LOOP_CALLBACKS_PER_STEP = 64;

}  // namespace engine::TweenSettings
