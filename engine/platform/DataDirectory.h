#pragma once

#include <functional>
#include <optional>
#include <string>

namespace engine {

/// Where the game keeps what it writes (the save file, the analytics log, the notifications): the
/// directory given on the command line, else $RINGSHOT_DATA_DIR, else $XDG_DATA_HOME/ringshot, else
/// ~/.local/share/ringshot. Empty variables count as unset. The directory is created when missing.
class DataDirectory {
public:
    /// The directory in use, without a trailing slash. Resolved and created on first use.
    static const std::string& Path();

    /// Uses `path` from now on (the command line's --data-dir, or a test's temporary directory) and
    /// creates it when missing.
    static void Set(const std::string& path);

    /// Forgets an explicit directory; the next Path() resolves from the environment again.
    static void Reset();

    /// The resolution rule on its own: `explicitPath` first, then the variables read through `getenv`.
    static std::string Resolve(const std::optional<std::string>& explicitPath,
                               const std::function<const char*(const char*)>& getenv);

    /// Creates `path` and its parents when missing; false (with `error`) when it cannot be created.
    static bool Ensure(const std::string& path, std::string& error);
};

}  // namespace engine
