#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DesignSpace.h"
#include "engine/core/SceneSystem.h"
#include "engine/render/CommandRecorder.h"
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

    /// Overlays whose drawing is the same as in the frame before are drawn from a layer made of them once
    /// (on by default). Off, every overlay is drawn anew each frame, as a plain SDL program would.
    void SetOverlayLayers(bool on) { m_OverlayLayers = on; }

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
        /// Overlays drawn from the layer made of them (unchanged since the frame before).
        int layered = 0;
        Painter::Stats painter;
    };
    const FrameStats& lastFrameStats() const { return m_Stats; }

    void OnRender() override;

private:
    void DrawFrame();
    void TakeScreenshot();
    struct OverlayLayer {
        IOverlayDrawer* overlay = nullptr;
        /// What the overlay drew last frame, and what it draws now.
        CommandRecorder::List last, current;
        /// The commands the layer was made of (the first `cachedCount` of a frame), and the layer itself.
        CommandRecorder::List cached;
        size_t cachedCount = 0;
        Texture texture;  // empty for a layer with nothing in it
        PixelRect bounds;
        bool usable = false;
    };
    void DrawOverlayLayered(OverlayLayer& layer, Painter& painter);
    /// Makes the layer of the first `commands` commands of `layer.current`; false when the backend cannot.
    bool MakeLayer(OverlayLayer& layer, size_t commands);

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
    bool m_OverlayLayers = true;
    std::vector<OverlayLayer> m_Layers;
    std::unique_ptr<CommandRecorder> m_Recorder;
    Image m_LayerPixels;
};

}  // namespace engine
