#pragma once

#include <functional>
#include <optional>
#include <string>

namespace engine {

/// Where the game keeps what it writes (the save file, the analytics log, the notifications): the
/// directory given on the command line, else $RINGSHOT_DATA_DIR, else $XDG_DATA_HOME/ringshot, else
/// ~/.local/share/ringshot. Empty variables count as unset. The directory is created when missing.
///
/// A directory that cannot be used (it cannot be created or entered, or it is not a directory) is one
/// error line when it is first resolved; then `Usable()` is false, nothing is read from it or written to
/// it, and the game is played without saving.
class DataDirectory {
public:
    /// The name of the lock file that marks a directory as owned by one running game.
    static constexpr const char* LOCK_FILE_NAME = "ringshot.lock";

    /// The directory in use, without a trailing slash. Resolved and created on first use.
    static const std::string& Path();
    /// Whether the directory in use exists (or could be made) and can be entered and written to.
    static bool Usable();

    /// Uses `path` from now on (the command line's --data-dir, or a test's temporary directory) and
    /// creates it when missing.
    static void Set(const std::string& path);

    /// Forgets an explicit directory; the next Path() resolves from the environment again. A lock held is
    /// released.
    static void Reset();

    /// The resolution rule on its own: `explicitPath` first, then the variables read through `getenv`.
    static std::string Resolve(const std::optional<std::string>& explicitPath,
                               const std::function<const char*(const char*)>& getenv);

    /// Creates `path` and its parents when missing, and checks that it is a directory that can be entered
    /// and written to; false (with `error`) otherwise. Never throws.
    static bool Ensure(const std::string& path, std::string& error);

    enum class LockResult {
        Owned,      ///< this process owns the directory until it exits (or Reset)
        Taken,      ///< another running game owns it
        Unusable,   ///< there is no usable directory to own (already reported)
    };
    /// Takes the directory's lock file (an advisory lock the system drops when the process ends, however it
    /// ends), so that two games never write one save. Once owned, temporaries left by a killed run are
    /// removed. `error` says why when the result is not Owned.
    static LockResult Lock(std::string& error);
};

}  // namespace engine
