#pragma once

#include "engine/core/Math.h"

// Tunables of the UI layer. Lengths are design pixels (the 1080 × 1920 layout space), times are real
// (unscaled) seconds: the UI keeps responding while the game's time scale is 0.

namespace engine::UiSettings {

/// How far a pressed pointer must move before it starts a drag (and cancels the click of what it pressed),
/// in design pixels. 20 design pixels are 10 window pixels in the default 540 × 960 window.
inline constexpr float DRAG_THRESHOLD = 20.0f;

/// Tints a selectable's target graphic takes in each state; multiplied with the graphic's own colour.
inline constexpr Color NORMAL_TINT{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color PRESSED_TINT{0.78f, 0.78f, 0.78f, 1.0f};
inline constexpr Color DISABLED_TINT{0.78f, 0.78f, 0.78f, 0.5f};
/// Time a tint change takes, in seconds (0 switches at once).
inline constexpr float TINT_FADE_SECONDS = 0.1f;

/// Fraction of a scroll view's fling velocity left after one second of coasting.
inline constexpr float SCROLL_DECELERATION_RATE = 0.135f;
/// Below this speed a coasting scroll view stops, in design pixels per second.
inline constexpr float SCROLL_STOP_SPEED = 1.0f;
/// How quickly the drag velocity follows the pointer, per second (higher = less smoothing).
inline constexpr float SCROLL_VELOCITY_SMOOTHING = 10.0f;
/// Distance one mouse-wheel notch scrolls, in design pixels.
inline constexpr float SCROLL_WHEEL_STEP = 80.0f;

/// Font size a new label starts with, in design pixels (height of the em square).
inline constexpr float DEFAULT_FONT_SIZE = 48.0f;

}  // namespace engine::UiSettings
