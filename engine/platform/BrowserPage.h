#pragma once

#include <string>

namespace engine {

/// The page around the game in a browser build. The data directory there is the browser's persistent
/// storage, copied in before the program starts and out by the page after each write; an address opens in
/// a new tab; the page's back gesture arrives as Escape (`ringshot_back()`, exported to the page). On a
/// desktop every call does nothing.
class BrowserPage {
public:
    static constexpr bool IsBrowser() {
#ifdef __EMSCRIPTEN__
        return true;
#else
        return false;
#endif
    }
    /// A file in the data directory was written (or renamed into place, or removed): the page copies the
    /// directory to its persistent store. Call it after the write is complete, from the thread that runs
    /// the frames; copies asked for while one is going are folded into one more afterwards.
    static void DataWritten();
    /// Opens `url` in a new tab (the caller has checked that it is an http or https address). False when
    /// the browser refused (a pop-up blocker).
    static bool OpenInNewTab(const std::string& url);
};

}  // namespace engine
