/*
 * Chooses the folder for saved data, creates it when needed and holds a lock that keeps a second
 * running copy out of it. The choice is made once, on the first call that needs it, and kept in
 * one shared State until Set or Reset. Lock goes through Path, so the folder is resolved and
 * checked before the lock file is opened. A folder that fails a check is marked unusable rather
 * than ending the program. Nothing here guards the State against concurrent calls.
 */
#include "engine/platform/DataDirectory.h"

#include "engine/core/Log.h"
#include "engine/core/Printable.h"
#include "engine/platform/AtomicFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

struct State {
    // An empty `resolved` means the path is still to be worked out; `usable` has meaning only once
    // it is filled.
    std::optional<std::string> explicitPath;
    std::optional<std::string> resolved;
    bool usable = false;
    // Open for as long as the lock is held, because closing it is what gives the lock up; -1 when
    // not held.
    int lockFd = -1;
};

State& Current() {
    static State state;
    return state;
}

// A lone "/" is kept, so the root does not turn into an empty path.
std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

bool NonEmpty(const char* value) { return value != nullptr && value[0] != '\0'; }

void ReleaseLock(State& s) {
    if (s.lockFd >= 0) ::close(s.lockFd);
    s.lockFd = -1;
}

// Call only while holding the lock: otherwise a temporary found here may belong to a write another
// process has in progress.
void RemoveLeftoverTemporaries(const std::string& directory) {
    DIR* dir = ::opendir(directory.c_str());
    if (!dir) return;
    const int dirFd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        if (!IsLeftoverTemporary(entry->d_name)) continue;
        struct stat st {};
        // The entry itself is examined, not what a link points to, and an entry that cannot be
        // read is left alone.
        if (::fstatat(dirFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)) ::unlinkat(dirFd, entry->d_name, 0);
    }
    ::closedir(dir);
}

}  // namespace

// The first non-empty source wins: the explicit path, RINGSHOT_DATA_DIR, XDG_DATA_HOME, then the
// home folder. The first two are used as given, while the others get a subfolder, so XDG_DATA_HOME
// "/x/" gives "/x/ringshot". Variables set to an empty string count as unset.
std::string DataDirectory::Resolve(const std::optional<std::string>& explicitPath,
                                   const std::function<const char*(const char*)>& getenv) {
    if (explicitPath && !explicitPath->empty()) return WithoutTrailingSlash(*explicitPath);
    if (const char* dir = getenv("RINGSHOT_DATA_DIR"); NonEmpty(dir)) return WithoutTrailingSlash(dir);
    if (const char* xdg = getenv("XDG_DATA_HOME"); NonEmpty(xdg)) return WithoutTrailingSlash(xdg) + "/ringshot";
    std::string home;
    if (const char* h = getenv("HOME"); NonEmpty(h)) {
        home = h;
    } else if (const passwd* pw = ::getpwuid(::getuid()); pw && NonEmpty(pw->pw_dir)) {
        home = pw->pw_dir;
    } else {
        home = ".";
    }
    return WithoutTrailingSlash(home) + "/.local/share/ringshot";
}

bool DataDirectory::Ensure(const std::string& path, std::string& error) {
    auto fail = [&](const std::string& why) {
        error = "the data directory " + Printable(path) + " cannot be used (" + why + ")";
        return false;
    };
    if (path.empty()) return fail("no path");
    // Each missing folder on the way is made in turn; one that exists must be a folder (a link to one is
    // fine: the player may keep the data elsewhere).
    for (std::size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
        // For "/a/b" the prefixes are "/a" and then "/a/b"; the search starts at index 1 to skip
        // the leading slash. EEXIST from mkdir is accepted because another process may create the
        // folder between the two calls.
        const std::string prefix = end == std::string::npos ? path : path.substr(0, end);
        struct stat st {};
        if (::stat(prefix.c_str(), &st) == 0) {
            if (!S_ISDIR(st.st_mode)) return fail(Printable(prefix) + " is not a directory");
        } else if (errno != ENOENT) {
            return fail(Printable(prefix) + ": " + std::strerror(errno));
        } else if (::mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST) {
            return fail("cannot create " + Printable(prefix) + ": " + std::strerror(errno));
        }
        if (end == std::string::npos) break;
    }
    // Creating or renaming files in a folder takes both write and search permission.
    if (::access(path.c_str(), W_OK | X_OK) != 0) return fail(std::strerror(errno));
    return true;
}

// The returned reference points into the shared state, so it must not be kept across Set or Reset.
const std::string& DataDirectory::Path() {
    State& s = Current();
    // A failed folder is remembered as well, so the error is logged once per resolution and not on
    // every call.
    if (!s.resolved) {
        s.resolved = Resolve(s.explicitPath, [](const char* name) { return std::getenv(name); });
        std::string error;
        // Not fatal: the game is played without saving, and this is the one line that says so.
        s.usable = Ensure(*s.resolved, error);
        if (!s.usable) Log::Error(error + "; the game is played without saving");
    }
    return *s.resolved;
}

bool DataDirectory::Usable() {
    // Called for its effect: `usable` is not filled in until the path has been resolved.
    Path();
    return Current().usable;
}

void DataDirectory::Set(const std::string& path) {
    State& s = Current();
    // The lock belongs to the old folder, so it is given up before the path changes; the caller
    // must call Lock again for the new one.
    ReleaseLock(s);
    s.explicitPath = path;
    s.resolved.reset();
    Path();
}

// Unlike Set, this leaves the path unresolved until the next call that needs it.
void DataDirectory::Reset() {
    State& s = Current();
    ReleaseLock(s);
    s.explicitPath.reset();
    s.resolved.reset();
    s.usable = false;
}

DataDirectory::LockResult DataDirectory::Lock(std::string& error) {
    State& s = Current();
    const std::string& dir = Path();
    if (!s.usable) {
        error = "the data directory " + Printable(dir) + " cannot be used";
        return LockResult::Unusable;
    }
    // A repeated call succeeds without opening the file again; a second descriptor would conflict
    // with the lock this process already holds.
    if (s.lockFd >= 0) return LockResult::Owned;
    const std::string path = dir + "/" + LOCK_FILE_NAME;
    // O_CLOEXEC keeps a started program from inheriting the descriptor and holding the lock after
    // the game ends. O_NOFOLLOW refuses a link in place of the lock file, and O_NONBLOCK avoids
    // waiting on a special file, which the regular-file test then turns away.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0644);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = "cannot open the lock file " + Printable(path) + ": " +
                (fd < 0 ? std::strerror(errno) : "it is not a regular file");
        if (fd >= 0) ::close(fd);
        s.usable = false;
        return LockResult::Unusable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first because close may overwrite errno.
        const int why = errno;
        ::close(fd);
        if (why == EWOULDBLOCK) {
            error = "another ringshot is using the data directory " + Printable(dir);
            // `usable` stays true here, unlike in the other failures, so a later Lock can succeed
            // once the other process has gone.
            return LockResult::Taken;
        }
        error = "cannot lock " + Printable(path) + ": " + std::strerror(why);
        s.usable = false;
        return LockResult::Unusable;
    }
    s.lockFd = fd;
    RemoveLeftoverTemporaries(dir);
    return LockResult::Owned;
}

}  // namespace engine
