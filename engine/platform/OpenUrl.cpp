#include "engine/platform/OpenUrl.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/BrowserPage.h"
#include "engine/platform/PlatformSettings.h"

extern char** environ;

namespace engine {

namespace {

// What a refused address looks like in the log: bounded, with control bytes escaped so a crafted address
// cannot forge log lines.
std::string Printable(std::string_view url) {
    std::string out;
    // The limit counts bytes of the address, not of the output: an escaped byte takes four
    // characters, so 160 bytes can give up to 640, plus the dots.
    size_t n = std::min(url.size(), static_cast<size_t>(PlatformSettings::MAX_LOGGED_URL_LENGTH));
    for (size_t i = 0; i < n; ++i) {
        // Unsigned, so bytes from 0x80 up are not negative and do not pass for control characters.
        unsigned char c = static_cast<unsigned char>(url[i]);
        if (c < 0x20 || c == 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    if (url.size() > n) out += "...";
    return out;
}

// Browsers outlive us and xdg-open may wait for them, so children are not waited for; finished ones are
// collected every frame (and on the next call) so that none is left as a zombie for long, and so that an
// opener that gave up is reported soon after.
struct Child {
    pid_t pid;
    std::string url;
};

std::vector<Child>& Children() {
    static std::vector<Child> children;
    return children;
}

void ReportFailure(const Child& child, int status) {
    std::string why;
    if (WIFEXITED(status)) why = "exit status " + std::to_string(WEXITSTATUS(status));
    else if (WIFSIGNALED(status)) why = "stopped by signal " + std::to_string(WTERMSIG(status));
    else return;
    Log::Warning(std::string("OpenURL: ") + PlatformSettings::URL_OPENER + " could not open " + child.url + " (" +
                 why + ")");
}

void ReapFinishedChildren() {
    auto& kids = Children();
    for (size_t i = 0; i < kids.size();) {
        int status = 0;
        pid_t r = waitpid(kids[i].pid, &status, WNOHANG);
        if (r == kids[i].pid || (r < 0 && errno == ECHILD)) {
            if (r == kids[i].pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) ReportFailure(kids[i], status);
            kids[i] = std::move(kids.back());
            kids.pop_back();
        } else {
            ++i;
        }
    }
}

bool SpawnDetached(const std::vector<std::string>& args) {
    if (args.empty()) return false;
    ReapFinishedChildren();
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The opener must not read the game's terminal, nor write to it: desktop openers and the browsers they
    // start chatter on both streams, and the game's own output is its log. A failure is one line, from
    // ReapFinishedChildren.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        Log::Error(std::string("OpenURL: could not start ") + args[0] + ": " + std::strerror(rc));
        return false;
    }
    Children().push_back({pid, Printable(args.size() > 1 ? args[1] : std::string())});
    return true;
}

bool DefaultSpawner(const std::vector<std::string>& argv) {
    if (Application::isHeadless()) {
        Log::Info("OpenURL (headless, not launched): " + (argv.size() > 1 ? argv[1] : std::string()));
        return true;
    }
    // A page has no programs to start: the browser opens the address beside the game.
    if constexpr (BrowserPage::IsBrowser()) return argv.size() > 1 && BrowserPage::OpenInNewTab(argv[1]);
    return SpawnDetached(argv);
}

OpenUrl::Spawner& CurrentSpawner() {
    static OpenUrl::Spawner spawner;
    return spawner;
}

// Only s is lowered, so the prefix must be in lower case.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

bool OpenUrl::IsAllowed(std::string_view url) {
    if (url.empty() || url.size() > static_cast<size_t>(PlatformSettings::MAX_URL_LENGTH)) return false;
    for (char ch : url) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c == 0x7f) return false;
    }
    size_t rest;
    if (StartsWithNoCase(url, "https://")) rest = 8;
    else if (StartsWithNoCase(url, "http://")) rest = 7;
    else return false;
    // A host must follow: "http:///etc/passwd", "https://?x" or "https://:80" name no server.
    if (rest >= url.size()) return false;
    const unsigned char first = static_cast<unsigned char>(url[rest]);
    return std::isalnum(first) || first == '[' || first >= 0x80;
}

bool OpenUrl::Open(std::string_view url) {
    if (!IsAllowed(url)) {
        Log::Error("OpenURL refused (only http and https addresses are opened): " + Printable(url));
        return false;
    }
    std::vector<std::string> argv{PlatformSettings::URL_OPENER, std::string(url)};
    const Spawner& custom = CurrentSpawner();
    // An empty function tests false, which is how SetSpawner with an empty one brings back the
    // default.
    return custom ? custom(argv) : DefaultSpawner(argv);
}

void OpenUrl::SetSpawner(Spawner spawner) { CurrentSpawner() = std::move(spawner); }

void OpenUrl::CollectFinished() {
    if (!Children().empty()) ReapFinishedChildren();
}

}  // namespace engine
