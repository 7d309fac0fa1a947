#pragma once

#include "engine/core/Math.h"

namespace engine {

/// The portrait design resolution everything is laid out in, and how it is letterboxed into a window.
namespace DesignSpace {
inline constexpr float kWidth = 1080.0f;   // design pixels
inline constexpr float kHeight = 1920.0f;  // design pixels
inline constexpr int kDefaultWindowWidth = 540;   // window pixels
inline constexpr int kDefaultWindowHeight = 960;  // window pixels
/// World units per design pixel: the camera's default orthographic size (half the view height) is 9.6 units.
inline constexpr float kPixelsPerUnit = 100.0f;
}  // namespace DesignSpace

/// The design area scaled uniformly into a window and centred, with bars on the two spare sides.
struct Letterbox {
    float scale = 1.0f;     // window pixels per design pixel
    float offsetX = 0.0f;   // window pixels left of the design area
    float offsetY = 0.0f;   // window pixels above the design area
    int windowWidth = 0, windowHeight = 0;

    static Letterbox Fit(int windowWidth, int windowHeight) {
        Letterbox l;
        l.windowWidth = windowWidth;
        l.windowHeight = windowHeight;
        float sx = windowWidth / DesignSpace::kWidth, sy = windowHeight / DesignSpace::kHeight;
        l.scale = sx < sy ? sx : sy;
        l.offsetX = (windowWidth - DesignSpace::kWidth * l.scale) * 0.5f;
        l.offsetY = (windowHeight - DesignSpace::kHeight * l.scale) * 0.5f;
        return l;
    }
    /// Window pixel (origin top-left, y down) → design position (origin bottom-left, y up).
    Vector2 WindowToDesign(float px, float py) const {
        return {(px - offsetX) / scale, DesignSpace::kHeight - (py - offsetY) / scale};
    }
    /// Design position → window pixel.
    Vector2 DesignToWindow(Vector2 d) const {
        return {offsetX + d.x * scale, offsetY + (DesignSpace::kHeight - d.y) * scale};
    }
};

}  // namespace engine
