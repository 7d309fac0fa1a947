/*
 * Finds the content folder and runs the content checks over it. A non-empty environment variable
 * settles the search either way; without it, two places derived from the executable's own path are
 * probed. Failure comes back as an empty root with a message.
 */
#include "app/ContentRoot.h"

#include <cstdlib>

#include "app/ContentChecks.h"
#include "engine/content/ContentLoader.h"

namespace app {

namespace {

std::filesystem::path ProgramDirectory() {
    // A failed read gives an empty path, which makes FindContent reject both candidates.
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}

bool IsContentFolder(const std::filesystem::path& dir) {
    std::error_code ec;
    return std::filesystem::is_directory(dir, ec);
}

}  // namespace

ContentLocation FindContent() {
    if (const char* env = std::getenv("RINGSHOT_CONTENT_DIR"); env && *env) {
        if (IsContentFolder(env)) return {env, {}};
        return {{}, std::string("ringshot: RINGSHOT_CONTENT_DIR is ") + env + ", which is not a folder"};
    }
    const std::filesystem::path dir = ProgramDirectory();
    // For /opt/x/bin these are /opt/x/bin/content and /opt/x/share/ringshot/content. An empty dir
    // would make the first relative to the current folder, hence the dir.empty() test.
    const std::filesystem::path candidates[] = {dir / "content", dir.parent_path() / "share" / "ringshot" / "content"};
    for (const auto& candidate : candidates)
        if (!dir.empty() && IsContentFolder(candidate)) return {candidate.lexically_normal(), {}};
    return {{},
            "ringshot: no content folder next to the program (looked in " + candidates[0].string() + " and " +
                candidates[1].lexically_normal().string() + "); set RINGSHOT_CONTENT_DIR to the folder"};
}

std::filesystem::path ContentRoot() { return FindContent().root; }

std::vector<std::string> CheckContent(const std::filesystem::path& contentRoot) {
    engine::ContentLoader loader(contentRoot);
    RunContentChecks(loader);
    return loader.report().problems;
}

}  // namespace app
