#pragma once

#include <string>

#include "app/CommandLine.h"

namespace app::replay {

/// `--replay FILE`: plays a recording back headless, from a fresh data folder holding the save the
/// recording started from, feeding each frame the input it took then. Prints "replay matches" (exit 0) or
/// the first frame whose state differs from the recorded one, with the fields that differ (exit 1). A file
/// that is not a recording is a message and exit 2.
int Replay(const Options& options);

/// The outcome of a replay, for callers that want it rather than the printed report.
struct ReplayResult {
    bool readable = false;       // false: `problem` says why the file is no recording
    bool matches = false;
    int frames = 0;              // frames replayed
    int checkpoints = 0;         // states compared
    int firstDifferentFrame = -1;
    std::string report;          // what Replay prints
    std::string problem;
};
ReplayResult PlayBack(const std::string& path);

}  // namespace app::replay
