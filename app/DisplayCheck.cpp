/*
 * Decides from environment variables alone whether a window could be seen, and words the message
 * for when it could not.
 */
#include "app/DisplayCheck.h"

#include <cstdio>
#include <cstdlib>

namespace app {

bool ShowsNothing(const std::string& driver) { return driver == "offscreen" || driver == "dummy"; }

bool NoDisplay(std::string& why) {
    // A driver named explicitly settles the answer before the display variables are looked at. An
    // empty variable counts as unset.
    if (const char* driver = std::getenv("SDL_VIDEODRIVER"); driver && *driver) {
        if (!ShowsNothing(driver)) return false;
        why = std::string("SDL_VIDEODRIVER is ") + driver;
        return true;
    }
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((x11 && *x11) || (wayland && *wayland)) return false;
    why = "neither DISPLAY nor WAYLAND_DISPLAY is set";
    return true;
}

void ReportNoDisplay(const std::string& why) {
    std::fprintf(stderr, "ringshot: no display to show the window on (%s); to run without one, use --headless --frames N\n",
                 why.c_str());
}

}  // namespace app
