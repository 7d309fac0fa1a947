/*
 * Opens and closes the SDL window and tracks its size. Open() starts SDL's video subsystem, works
 * out a placement, through FitOnScreen() where there is a real screen, creates the window and
 * reads back its size; later sizes arrive through OnResized(). Close() undoes whatever part of
 * that was done, so the failure path after window creation and the destructor both rely on it.
 */
#include "engine/platform/Window.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/BrowserPage.h"
#include "engine/platform/PlatformSettings.h"

namespace engine {

Window::~Window() { Close(); }

bool Window::Open(const Options& options) {
    if (m_Window) return true;
    if (Application::isHeadless()) {
        Log::Warning("Window: a headless run opens no window");
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("Window: SDL video could not start: ") + SDL_GetError());
        return false;
    }
    // Set before the window exists, so that Close() also shuts the subsystem down when
    // SDL_CreateWindow fails below.
    m_OwnsVideo = true;
    Uint32 flags = SDL_WINDOW_SHOWN;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    // A phone's page is two or three device pixels to a CSS pixel; drawing at the device's makes text sharp.
    if constexpr (BrowserPage::IsBrowser()) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    // A window taller or wider than the screen would open partly off it, its bottom (and the play button)
    // out of reach; it opens smaller instead. The drivers that show nothing have no screen to keep to, and a
    // page sizes its canvas itself.
    Placement at{static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED), options.width,
                 options.height};
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    SDL_Rect usable{};
    // If the bounds of display 0 cannot be read, the size asked for and SDL's own centring stay in
    // force.
    if (driver != "dummy" && driver != "offscreen" && driver != "emscripten" &&
        SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        at = FitOnScreen(options.width, options.height, {usable.x, usable.y, usable.w, usable.h});
        if (at.width != options.width || at.height != options.height)
            Log::Info("Window: " + std::to_string(options.width) + "x" + std::to_string(options.height) +
                      " does not fit on the screen; opened at " + std::to_string(at.width) + "x" +
                      std::to_string(at.height));
    }
    m_Window = SDL_CreateWindow(PlatformSettings::WINDOW_TITLE, at.x, at.y, at.width, at.height, flags);
    if (!m_Window) {
        Log::Error(std::string("Window: the window could not be opened: ") + SDL_GetError());
        Close();
        return false;
    }
    SDL_SetWindowMinimumSize(m_Window, PlatformSettings::MIN_WINDOW_WIDTH, PlatformSettings::MIN_WINDOW_HEIGHT);
    // The desktop may grant another size than the one asked for, so the real one is read back.
    SDL_GetWindowSize(m_Window, &m_Width, &m_Height);
    return true;
}

// Can be called repeatedly: each step is guarded by its own member, which is cleared once undone.
// The window goes before the subsystem it lives on.
void Window::Close() {
    if (m_Window) {
        SDL_DestroyWindow(m_Window);
        m_Window = nullptr;
    }
    if (m_OwnsVideo) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        m_OwnsVideo = false;
    }
    m_Width = m_Height = 0;
}

std::string Window::videoDriver() const {
    const char* driver = m_Window ? SDL_GetCurrentVideoDriver() : nullptr;
    return driver ? driver : "";
}

Window::Placement Window::FitOnScreen(int width, int height, Area usable) {
    Placement p{0, 0, width, height};
    const int roomWidth = usable.width - PlatformSettings::WINDOW_FRAME_SPARE;
    const int roomHeight = usable.height - PlatformSettings::WINDOW_TITLE_SPARE - PlatformSettings::WINDOW_FRAME_SPARE;
    // A 1000x2000 window on a free area of 1920x1056 at the origin has 1904x1000 of room, so the
    // smaller scale, 0.5, gives 500x1000. A size or room of zero or less skips the scaling and
    // leaves the size as asked.
    if (width > 0 && height > 0 && roomWidth > 0 && roomHeight > 0 && (width > roomWidth || height > roomHeight)) {
        const double scale = std::min(static_cast<double>(roomWidth) / width, static_cast<double>(roomHeight) / height);
        p.width = std::max(PlatformSettings::MIN_WINDOW_WIDTH, static_cast<int>(width * scale));
        p.height = std::max(PlatformSettings::MIN_WINDOW_HEIGHT, static_cast<int>(height * scale));
    }
    p.x = usable.x + (usable.width - p.width) / 2;
    // Half the title bar's spare height is added as a downward shift: in that example y is (1056 -
    // 1000 + 40) / 2 = 48, leaving 48 pixels above and 8 below.
    p.y = usable.y + (usable.height - p.height + PlatformSettings::WINDOW_TITLE_SPARE) / 2;
    return p;
}

void Window::OnResized(int width, int height) {
    m_Width = width;
    m_Height = height;
}

}  // namespace engine
