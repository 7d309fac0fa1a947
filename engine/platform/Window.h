#pragma once

#include <string>

#include "engine/core/DesignSpace.h"

struct SDL_Window;

namespace engine {

/// The game's one window: portrait, resizable, with the 1080 × 1920 design area letterboxed into it.
/// Rendering happens at the window's own resolution. Headless runs never open it (and touch no SDL video).
class Window {
public:
    struct Options {
        int width = DesignSpace::kDefaultWindowWidth;    // window pixels
        int height = DesignSpace::kDefaultWindowHeight;  // window pixels
        bool resizable = true;
    };

    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Initialises SDL video and opens the window. False (and logged) in a headless run or when SDL fails.
    bool Open(const Options& options);
    bool Open() { return Open(Options{}); }
    void Close();
    bool isOpen() const { return m_Window != nullptr; }
    /// The SDL video driver the window is on ("x11", "wayland", or "offscreen" / "dummy", which show nothing
    /// to anybody); empty while closed.
    std::string videoDriver() const;

    /// The SDL window for the render backend; nullptr while closed.
    SDL_Window* handle() const { return m_Window; }
    /// Current size in window pixels (what the renderer draws at and what pointer events are measured in).
    int width() const { return m_Width; }
    int height() const { return m_Height; }
    Letterbox letterbox() const { return Letterbox::Fit(m_Width, m_Height); }

    /// Called by the event pump when the window was resized.
    void OnResized(int width, int height);

    /// Where a window of `width` × `height` goes on a screen whose free area (without panels and docks) is
    /// `usable`: as asked when it fits with room for its title bar, otherwise scaled down, keeping its
    /// shape, until it does (never below the minimum window size); centred on the free area.
    struct Placement {
        int x = 0, y = 0, width = 0, height = 0;
    };
    struct Area {
        int x = 0, y = 0, width = 0, height = 0;
    };
    static Placement FitOnScreen(int width, int height, Area usable);

private:
    SDL_Window* m_Window = nullptr;
    int m_Width = 0, m_Height = 0;
    bool m_OwnsVideo = false;
};

}  // namespace engine
