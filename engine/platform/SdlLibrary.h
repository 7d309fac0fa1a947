#pragma once

#include <string>

namespace engine {

/// SDL2 and SDL2_image as the program opens them. On a desktop build the program does not link them: they
/// (and the ~60 libraries SDL brings for X11, Wayland, PulseAudio and ALSA) are opened the first time a window,
/// a sound device or a picture needs them, so a headless run never loads them. Elsewhere (a browser build)
/// they are linked and always open.
/// Callable from any thread; opening is done once.
class SdlLibrary {
public:
    enum class Part { Core, Image };

    /// Opens `part` (SDL2 itself under SDL2_image) unless open. False when it is not installed, with the reason
    /// and the Debian package to install in `error`.
    static bool Open(Part part, std::string* error = nullptr);
    /// True once `part` is open. Never opens anything: for shutdown paths that only undo what was done.
    static bool IsOpen(Part part = Part::Core);
};

}  // namespace engine
