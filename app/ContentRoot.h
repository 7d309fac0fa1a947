#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace app {

/// Where the program's content is, and why it was not found.
struct ContentLocation {
    std::filesystem::path root;  ///< the folder that holds sounds.json, i18n/, ...; empty when not found
    std::string problem;         ///< one line for the user when `root` is empty
};

/// The content folder: $RINGSHOT_CONTENT_DIR when set, else the one next to the program: "content" beside it
/// (the build tree links it there) or "../share/ringshot/content" (an install prefix). The current folder's
/// own "content" is never used: a run from some other checkout must not pick up that checkout's files.
ContentLocation FindContent();

/// FindContent().root (empty when there is none).
std::filesystem::path ContentRoot();

/// Runs every content check (see ContentChecks.h) on the folder. Each problem is
/// "<file>: <key path> <what is wrong>".
std::vector<std::string> CheckContent(const std::filesystem::path& contentRoot);

}  // namespace app
