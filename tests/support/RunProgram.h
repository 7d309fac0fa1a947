#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

namespace testsupport {

struct ProgramRun {
    int status = -1;
    std::string out;   // stdout
    std::string err;   // stderr
    /// The summary object on the last line of stdout (null when there is none).
    nlohmann::json Summary() const {
        auto end = out.find_last_not_of('\n');
        if (end == std::string::npos) return nullptr;
        auto start = out.rfind('\n', end);
        std::string last = out.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1) + 1);
        return nlohmann::json::parse(last, nullptr, false);
    }
    /// The summary without the frame_us_* wall times, which no two runs share: what a seed repeats.
    nlohmann::json Figures() const;
};

/// A summary line without its frame_us_* wall times.
inline nlohmann::json FiguresOf(nlohmann::json summary) {
    if (summary.is_object())
        for (const char* key : {"frame_us_p50", "frame_us_p99", "frame_us_max"}) summary.erase(key);
    return summary;
}
inline nlohmann::json ProgramRun::Figures() const { return FiguresOf(Summary()); }

/// Path of the built program (set by the test environment), run from the repository root.
inline std::string ProgramPath() {
    const char* p = std::getenv("RINGSHOT_BINARY");
    return p ? p : RINGSHOT_BINARY_PATH;
}

/// Runs the program with shell-quoted arguments, capturing stdout and stderr. `environment` is prepended
/// as "NAME='value' ..." assignments.
inline ProgramRun RunProgram(const std::string& args, const std::string& workDir = RINGSHOT_SOURCE_DIR,
                             const std::string& environment = "") {
    ProgramRun r;
    char errName[] = "/tmp/ringshot-stderr-XXXXXX";
    int fd = mkstemp(errName);
    if (fd >= 0) close(fd);
    // A run that names no data directory gets a fresh one of its own, so tests never read or write the save,
    // analytics and reminders of whoever runs them.
    std::string ownData;
    if (args.find("--data-dir") == std::string::npos && environment.find("RINGSHOT_DATA_DIR") == std::string::npos) {
        char dataName[] = "/tmp/ringshot-data-XXXXXX";
        if (mkdtemp(dataName)) ownData = dataName;
    }
    const std::string dataEnv = ownData.empty() ? "" : "RINGSHOT_DATA_DIR='" + ownData + "' ";
    std::string cmd = "cd '" + workDir + "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + dataEnv + environment + " '" +
                      ProgramPath() + "' " + args + " 2>'" + errName + "' </dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    if (FILE* e = fopen(errName, "r")) {
        while ((n = fread(buf, 1, sizeof buf, e)) > 0) r.err.append(buf, n);
        fclose(e);
    }
    std::remove(errName);
    if (!ownData.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(ownData, ec);
    }
    return r;
}

}  // namespace testsupport
