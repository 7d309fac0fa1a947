#pragma once

#include <cstdint>

namespace engine {

class Painter;

/// Something drawn over the world after it, in design space (a screen-space UI canvas). Register it with
/// `RenderSystem::AddOverlay` while it is enabled and remove it when disabled or destroyed.
class IOverlayDrawer {
public:
    virtual ~IOverlayDrawer() = default;
    /// Overlays draw in ascending order; equal orders in ascending tie order, then in registration order
    /// (RenderSystem::BringToFront registers one again, last).
    virtual int OverlayOrder() const = 0;
    virtual int64_t OverlayTieOrder() const { return 0; }
    /// Called once per rendered frame with the painter's view set to design space (1080 × 1920, origin
    /// bottom-left, y up) and clipped to the letterboxed design area (to the whole window when
    /// OverlayFillsWindow says so).
    virtual void DrawOverlay(Painter& painter) = 0;
    /// Draws over the bars beside the design area too: for what must hide everything else on screen.
    virtual bool OverlayFillsWindow() const { return false; }
};

}  // namespace engine
