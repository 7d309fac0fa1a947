#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DesignSpace.h"
#include "engine/core/SceneSystem.h"
#include "engine/render/Image.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Renderer;
class Camera;
class IOverlayDrawer;

/// Draws the scene in frame step 8: the window is cleared to the letterbox colour, the design area to the
/// main camera's background (a camera that fills the window clears all of it to its background, and its
/// world pass draws into the bars too); the world pass draws every enabled renderer on an active object by sorting
/// layer, sorting order, then creation order; then the overlays (screen-space canvases) in their order;
/// then a requested screenshot is taken and the frame presented.
/// Without a backend it draws nothing and touches no SDL at all (headless runs).
class RenderSystem : public SceneSystem {
public:
    RenderSystem();
    ~RenderSystem() override;

    /// Takes the backend frames go to (the window's, or an off-screen one). Replaces any previous one.
    void AttachBackend(std::unique_ptr<RenderBackend> backend);
    /// Gives the backend back (the window owner must do this before it destroys the window).
    std::unique_ptr<RenderBackend> DetachBackend();
    RenderBackend* backend() const { return m_Backend.get(); }

    /// When set, frames are drawn only while a screenshot is pending (headless --screenshot runs).
    void SetDrawOnlyForScreenshots(bool v) { m_OnlyForScreenshots = v; }
    /// Writes the next drawn frame (after the overlays, before presenting) as a PNG. Logs an error if it
    /// cannot; `lastScreenshotOk` tells the outcome.
    void RequestScreenshot(std::string path);
    bool screenshotPending() const { return m_ScreenshotPath.has_value(); }
    std::optional<bool> lastScreenshotOk() const { return m_LastScreenshotOk; }

    /// Draws one frame now (without presenting) and copies it into `out`. False without a backend.
    bool RenderToImage(Image& out);

    /// The letterbox of the backend's current output size (window pixels per design pixel and the bars).
    const Letterbox& letterbox() const { return m_Letterbox; }

    // Registration (done by Renderer, Camera and the UI's canvases).
    void Register(Renderer& renderer);
    void Unregister(Renderer& renderer);
    void Register(Camera& camera);
    void Unregister(Camera& camera);
    void AddOverlay(IOverlayDrawer& overlay);
    void RemoveOverlay(IOverlayDrawer& overlay);
    /// Draws a registered overlay after every other one of the same order (and tie order).
    void BringToFront(IOverlayDrawer& overlay);
    /// Enabled cameras in the order they were enabled.
    const std::vector<Camera*>& cameras() const { return m_Cameras; }

    /// Counters of the last drawn frame.
    struct FrameStats {
        int renderers = 0;
        int overlays = 0;
        Painter::Stats painter;
    };
    const FrameStats& lastFrameStats() const { return m_Stats; }

    void OnRender() override;

private:
    void DrawFrame();
    void TakeScreenshot();

    std::unique_ptr<RenderBackend> m_Backend;
    std::unique_ptr<Painter> m_Painter;
    std::vector<Renderer*> m_Renderers;
    std::vector<Renderer*> m_Sorted;
    std::vector<Camera*> m_Cameras;
    struct OverlayEntry {
        IOverlayDrawer* overlay;
        uint64_t serial;
    };
    std::vector<OverlayEntry> m_Overlays;
    std::vector<OverlayEntry> m_SortedOverlays;
    uint64_t m_OverlaySerial = 0;
    Letterbox m_Letterbox;
    std::optional<std::string> m_ScreenshotPath;
    std::optional<bool> m_LastScreenshotOk;
    Image m_ScreenshotImage;
    FrameStats m_Stats;
    bool m_OnlyForScreenshots = false;
};

}  // namespace engine
