#pragma once

#include <functional>
#include <string>

namespace engine {

/// Opens web addresses in the player's browser: xdg-open, started without a shell, for http and https
/// addresses only. Headless runs only log the address.
class Browser {
public:
    /// False when the address is refused (not http/https) or the browser could not be started.
    static bool OpenURL(const std::string& url);

    /// Sends every address to `handler` instead of the browser (tests, the built-in player); an empty
    /// handler restores the browser.
    static void SetHandler(std::function<void(const std::string&)> handler);

    /// Whether `url` is an http or https address.
    static bool IsWebAddress(const std::string& url);
};

}  // namespace engine
