/*
 * Checks that an address is http or https, then passes it to the first taker in a fixed order: the
 * installed handler, the log in a headless run, or an xdg-open process. A refused address reaches
 * none of them.
 */
#include "engine/platform/Browser.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"

#include <cctype>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace engine {

namespace {

std::function<void(const std::string&)>& Handler() {
    static std::function<void(const std::string&)> handler;
    return handler;
}

bool StartsWithNoCase(const std::string& text, const char* prefix) {
    for (std::size_t i = 0; prefix[i]; ++i)
        if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

bool Browser::IsWebAddress(const std::string& url) {
    return (StartsWithNoCase(url, "http://") && url.size() > 7) ||
           (StartsWithNoCase(url, "https://") && url.size() > 8);
}

void Browser::SetHandler(std::function<void(const std::string&)> handler) { Handler() = std::move(handler); }

bool Browser::OpenURL(const std::string& url) {
    if (!IsWebAddress(url)) {
        Log::Warning("[Browser] Refused to open a non-web address: " + url);
        return false;
    }
    // Comes before the headless check, so an installed handler receives the address in headless
    // runs too.
    if (Handler()) {
        Handler()(url);
        return true;
    }
    if (Application::isHeadless()) {
        Log::Info("[Browser] Open URL: " + url);
        return true;
    }
    // posix_spawnp with an argument vector: the address never passes through a shell.
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns an error number instead of setting errno, so any nonzero result is a
    // failure.
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        Log::Warning("[Browser] Could not start xdg-open for " + url);
        return false;
    }
    // xdg-open hands the address to the browser and exits at once; reap it so no zombie is left.
    int status = 0;
    waitpid(pid, &status, 0);
    return true;
}

}  // namespace engine
