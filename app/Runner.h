#pragma once

#include "app/CommandLine.h"

namespace app {

/// Runs the program as the options say and returns the process exit status.
int Run(const Options& options);

}  // namespace app
