/*
 * Works out one directory for written data and remembers it. Path resolves and creates it on the
 * first call, then returns the stored string; Set and Reset drop that string so that the rule runs
 * again. All of them share a single State, and Resolve and Ensure do their work without touching
 * it.
 */
#include "engine/platform/DataDirectory.h"

#include "engine/core/Log.h"

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace engine {

namespace {

struct State {
    std::optional<std::string> explicitPath;
    std::optional<std::string> resolved;
};

// Built on first use, so other static initialisers may call in here.
State& Current() {
    static State state;
    return state;
}

// Stops at one character so that the root "/" survives; "/data//" becomes "/data".
std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

bool NonEmpty(const char* value) { return value != nullptr && value[0] != '\0'; }

}  // namespace

std::string DataDirectory::Resolve(const std::optional<std::string>& explicitPath,
                                   const std::function<const char*(const char*)>& getenv) {
    if (explicitPath && !explicitPath->empty()) return WithoutTrailingSlash(*explicitPath);
    // Used as it stands, while the shared base directory below gets "/ringshot" added.
    if (const char* dir = getenv("RINGSHOT_DATA_DIR"); NonEmpty(dir)) return WithoutTrailingSlash(dir);
    if (const char* xdg = getenv("XDG_DATA_HOME"); NonEmpty(xdg)) return WithoutTrailingSlash(xdg) + "/ringshot";
    std::string home;
    if (const char* h = getenv("HOME"); NonEmpty(h)) {
        home = h;
    } else if (const passwd* pw = ::getpwuid(::getuid()); pw && NonEmpty(pw->pw_dir)) {
        // Copied at once, since getpwuid returns storage that a later call may overwrite.
        home = pw->pw_dir;
    } else {
        home = ".";
    }
    return WithoutTrailingSlash(home) + "/.local/share/ringshot";
}

bool DataDirectory::Ensure(const std::string& path, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // An error alone does not decide: if the directory is there after all, the call counts as a
    // success.
    if (ec && !std::filesystem::is_directory(path)) {
        error = "cannot create the data directory " + path + ": " + ec.message();
        return false;
    }
    return true;
}

// The returned reference points into the stored state, so it must not be kept across Set or Reset,
// which destroy that string.
const std::string& DataDirectory::Path() {
    State& s = Current();
    if (!s.resolved) {
        s.resolved = Resolve(s.explicitPath, [](const char* name) { return std::getenv(name); });
        std::string error;
        // A directory that cannot be created is not fatal: every write into it fails and reports its own
        // error, and play goes on without persistence.
        if (!Ensure(*s.resolved, error)) Log::Error(error);
    }
    return *s.resolved;
}

void DataDirectory::Set(const std::string& path) {
    State& s = Current();
    // Copied before the reset below, so passing in the result of Path() works. An empty path falls
    // through to the environment in Resolve.
    s.explicitPath = path;
    s.resolved.reset();
    Path();
}

void DataDirectory::Reset() {
    State& s = Current();
    s.explicitPath.reset();
    s.resolved.reset();
}

}  // namespace engine
