#pragma once

#include <string>

namespace app {

/// Whether an SDL video driver of this name shows nothing (the offscreen and dummy drivers).
bool ShowsNothing(const std::string& driver);
/// Whether there is no display to show a window on, asked before SDL starts (so no library prints its own
/// complaints first); `why` names the reason. Without a display SDL would fall back to a driver that shows
/// nothing, and the game would run unseen until killed.
bool NoDisplay(std::string& why);
/// Says on stderr that there is no display, why, and how to run without one.
void ReportNoDisplay(const std::string& why);

}  // namespace app
