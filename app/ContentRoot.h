#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace app {

/// The folder that holds content/: $RINGSHOT_CONTENT_DIR, else ./content when the program runs from the
/// repository, else the content folder of the source tree it was built from.
std::filesystem::path ContentRoot();

/// Checks every authored file the program reads. Each problem is "<file>: <key path> <what is wrong>".
std::vector<std::string> CheckContent(const std::filesystem::path& contentRoot);

}  // namespace app
