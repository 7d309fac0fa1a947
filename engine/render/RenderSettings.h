#pragma once

#include <cstddef>

#include "engine/core/Math.h"

namespace engine {

/// Tunables of the render layer. Window pixels are the pixels of the output (window or off-screen image);
/// world units are the camera's; design pixels are the 1080 × 1920 layout space.
namespace RenderSettings {
/// Width of the alpha ramp drawn along every shape edge (window pixels). Half of it lies inside the shape,
/// half outside, so the 50 % contour sits on the true edge.
inline constexpr float kFeatherPixels = 1.0f;
/// Largest distance between a tessellated arc and the true circle (window pixels); sets the segment count.
inline constexpr float kArcTolerancePixels = 0.25f;
/// Segments used for a full circle are kept within these bounds whatever its size on screen.
inline constexpr int kMinCircleSegments = 8;
inline constexpr int kMaxCircleSegments = 160;
/// Feather offsets at sharp corners (star tips) are capped at this many feather widths.
inline constexpr float kMiterLimit = 3.0f;
/// Colour of the bars around the letterboxed design area.
inline constexpr Color kLetterboxColor{0.0f, 0.0f, 0.0f, 1.0f};
/// Background colour a new camera clears its view to.
inline constexpr Color kDefaultCameraBackground{0.09f, 0.10f, 0.16f, 1.0f};
/// A camera's default orthographic size (world units, half the view height): 1920 design px / 100 / 2.
inline constexpr float kDefaultOrthographicSize = 9.6f;
/// Downward acceleration of particles at gravity modifier 1 (world units per second squared).
inline constexpr float kGravity = 9.81f;
/// Default particle cap of a particle system.
inline constexpr int kDefaultMaxParticles = 1000;
/// A trail adds a point once its head has moved this far from the previous point (world units).
inline constexpr float kTrailMinVertexDistance = 0.05f;
/// Font size of a new TextRenderer (local units: world units on a plain object, 60 design pixels at the
/// default camera).
inline constexpr float kDefaultWorldTextSize = 0.6f;
/// Text smaller than this in its local units (world text) is laid out at this size and drawn scaled down,
/// so that its font metrics are as fine as a UI label's (local units).
inline constexpr float kTextLayoutSize = 64.0f;
/// An overlay's commands that stay the same from frame to frame become a layer drawn in one copy once more
/// than this many of them do (fewer are cheaper to draw than to keep).
inline constexpr size_t kLayerMinCommands = 1;
/// Where the DejaVu fonts of the Debian package fonts-dejavu-core live.
inline constexpr const char* kFontDirectory = "/usr/share/fonts/truetype/dejavu/";
inline constexpr const char* kRegularFontFile = "DejaVuSans.ttf";
inline constexpr const char* kBoldFontFile = "DejaVuSans-Bold.ttf";
/// Opened font faces kept (one per style and pixel size); the least recently used one is closed beyond this.
inline constexpr int kMaxOpenFonts = 24;
}  // namespace RenderSettings

}  // namespace engine
