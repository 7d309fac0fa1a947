#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Opens an address in the desktop's browser. Only http and https addresses are accepted; they are handed to
/// `xdg-open` as its one argument, started directly (posix_spawn, no shell), so nothing in the address is
/// ever interpreted. Everything else (file:, javascript:, data:, relative paths, addresses with spaces or
/// control characters) is refused and logged. In a headless run the address is logged and not launched.
/// The opener's own output goes nowhere; an opener that ends in failure is one warning line.
class OpenUrl {
public:
    /// Starts a program with this argument vector (argv[0] is the program, looked up on PATH); true when it
    /// was started. Replaceable so that tests see exactly what would run.
    using Spawner = std::function<bool(const std::vector<std::string>& argv)>;

    /// True when the address was handed to the opener.
    static bool Open(std::string_view url);
    /// Whether `Open` would accept the address: "http://" or "https://" (any letter case) followed by a host,
    /// no whitespace or control characters, at most PlatformSettings::MAX_URL_LENGTH bytes.
    static bool IsAllowed(std::string_view url);

    /// Replaces the spawner; an empty function restores the real one.
    static void SetSpawner(Spawner spawner);

    /// Collects the openers that have ended and logs one warning for each that failed. Cheap when none
    /// runs; the platform calls it every frame.
    static void CollectFinished();
};

}  // namespace engine
