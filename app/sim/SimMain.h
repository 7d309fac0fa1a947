#pragma once

#include <string>
#include <vector>

#include "app/sim/SimStudy.h"

namespace app::sim {

/// What `ringshot sim …` was asked.
struct SimOptions {
    Study study;
    int jobs = 0;  // 0: one per core
    std::string csv, svg;
    std::vector<std::string> merge;  // `--merge A.csv B.csv …`: join these instead of playing
    bool help = false;
};

/// Parses the arguments after "sim"; empty `error` on success.
SimOptions ParseSimArguments(const std::vector<std::string>& args, std::string& error);
const char* SimUsageText();

/// `ringshot sim …`: returns the exit status.
int SimMain(const std::vector<std::string>& args);

}  // namespace app::sim
