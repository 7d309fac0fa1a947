/*
 * Opens the window and connects it to the scene's event pump, renderer and audio, and undoes the
 * first two connections on closing. Open goes step by step and stops at the first failure,
 * printing one reason; audio comes last, so a run without a renderer never opens the device.
 */
#include "app/GameWindow.h"

#include <cstdio>
#include <string>

#include "app/CommandLine.h"
#include "app/DisplayCheck.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/WindowPump.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderBackend.h"

namespace app {

bool GameWindow::Open(engine::Scene& scene, const Options& options) {
    std::string why;
    m_Window = std::make_unique<engine::Window>();
    bool opened = false;
    {
        // SDL's reasons become part of the one line below rather than lines of their own.
        engine::Log::Capture quiet;
        engine::Window::Options window;
        // Both sizes must be positive to count: 800 by 0 leaves the window's default size.
        if (options.windowWidth > 0 && options.windowHeight > 0) {
            window.width = options.windowWidth;
            window.height = options.windowHeight;
        }
        opened = m_Window->Open(window);
        // Copied out while the capture is still in scope; the last entry is taken as the reason.
        if (!opened && !quiet.Entries().empty()) why = quiet.Entries().back().message;
    }
    if (opened && ShowsNothing(m_Window->videoDriver())) {
        opened = false;
        why = "SDL fell back to its " + m_Window->videoDriver() + " video driver";
    }
    if (!opened) {
        ReportNoDisplay(why.empty() ? "no window could be opened" : why);
        // Dropping the window makes a later Close skip it.
        m_Window.reset();
        return false;
    }
    scene.System<engine::WindowPump>().Attach(m_Window.get());
    auto backend = engine::SdlRenderBackend::CreateForWindow(m_Window->handle());
    if (!backend) backend = engine::SdlRenderBackend::CreateForWindow(m_Window->handle(), true);
    if (!backend) {
        std::fprintf(stderr, "ringshot: the window has no renderer\n");
        return false;
    }
    scene.System<engine::RenderSystem>().AttachBackend(std::move(backend));
    scene.System<engine::AudioSystem>().OpenDevice();
    return true;
}

void GameWindow::Close(engine::Scene& scene) {
    // The backend was made from the window's handle, so it is detached before the window closes.
    if (auto* render = scene.FindSystem<engine::RenderSystem>()) render->DetachBackend();
    if (auto* pump = scene.FindSystem<engine::WindowPump>()) pump->Attach(nullptr);
    if (m_Window) m_Window->Close();
}

}  // namespace app
