#include "engine/platform/Window.h"

#include <SDL.h>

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
    m_OwnsVideo = true;
    Uint32 flags = SDL_WINDOW_SHOWN;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    // A phone's page is two or three device pixels to a CSS pixel; drawing at the device's makes text sharp.
    if constexpr (BrowserPage::IsBrowser()) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    m_Window = SDL_CreateWindow(PlatformSettings::WINDOW_TITLE, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                options.width, options.height, flags);
    if (!m_Window) {
        Log::Error(std::string("Window: the window could not be opened: ") + SDL_GetError());
        Close();
        return false;
    }
    SDL_SetWindowMinimumSize(m_Window, PlatformSettings::MIN_WINDOW_WIDTH, PlatformSettings::MIN_WINDOW_HEIGHT);
    SDL_GetWindowSize(m_Window, &m_Width, &m_Height);
    return true;
}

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

void Window::OnResized(int width, int height) {
    m_Width = width;
    m_Height = height;
}

}  // namespace engine
