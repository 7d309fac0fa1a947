/*
 * Asks the render system for a single screenshot at the right moment and tells at the end whether
 * it was written. Begin comes before the first frame, AfterFrame follows each one and Finish
 * closes the run; m_Requested keeps the request from being repeated.
 */
#include "app/ScreenshotCapture.h"

#include "engine/core/DesignSpace.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderBackend.h"

namespace app {

void ScreenshotCapture::Begin(engine::Scene& scene, const std::string& path, int atFrame, bool headless, int width,
                              int height) {
    m_Path = path;
    // Width and height count as a pair: 800 by 0 gives the default for both.
    m_Width = width > 0 && height > 0 ? width : engine::DesignSpace::kDefaultWindowWidth;
    m_Height = width > 0 && height > 0 ? height : engine::DesignSpace::kDefaultWindowHeight;
    m_AtFrame = atFrame;
    m_Requested = false;
    m_Headless = headless;
    if (m_Path.empty()) return;
    // Headless: only the one frame is drawn; the other frames of the run stay free of any rendering.
    if (headless) EnsureBackend(scene);
    // Frame 1 has no frame before it, so AfterFrame would be too late to ask for it.
    if (m_AtFrame <= 1) Request(scene);
}

engine::RenderSystem& ScreenshotCapture::EnsureBackend(engine::Scene& scene) {
    auto& render = scene.System<engine::RenderSystem>();
    if (!render.backend()) {
        render.AttachBackend(engine::SdlRenderBackend::CreateOffscreen(m_Width, m_Height));
        render.SetDrawOnlyForScreenshots(m_Headless);
    }
    return render;
}

void ScreenshotCapture::AfterFrame(engine::Scene& scene, int framesRun) {
    // Asks one frame ahead: for frame 10 the request is made once 9 have run.
    if (!m_Path.empty() && !m_Requested && framesRun == m_AtFrame - 1) Request(scene);
}

void ScreenshotCapture::Request(engine::Scene& scene) {
    // No window renderer by now: draw off-screen so that the frame is still written.
    auto& render = EnsureBackend(scene);
    render.RequestScreenshot(m_Path);
    m_Requested = true;
}

bool ScreenshotCapture::Finish(engine::Scene& scene) {
    if (m_Path.empty()) return true;
    auto* render = scene.FindSystem<engine::RenderSystem>();
    if (render && render->lastScreenshotOk().value_or(false)) return true;
    // Logs a run that ended too early. A screenshot that was tried and failed also returns false,
    // but without this message.
    if (!m_Requested || (render && render->screenshotPending()))
        engine::Log::Error("Screenshot: the run ended before frame " + std::to_string(m_AtFrame) + "; " + m_Path +
                           " was not written");
    return false;
}

}  // namespace app
