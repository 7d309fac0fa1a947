#include "app/ProgramContent.h"

#include <cstdio>

#include "app/ContentChecks.h"
#include "app/ContentRoot.h"
#include "engine/services/LocalizationManager.h"

namespace app {

namespace {
void ReportProblems(const std::vector<std::string>& problems) {
    for (const auto& p : problems) std::fprintf(stderr, "%s\n", engine::PrintableLine(p).c_str());
    std::fprintf(stderr, "ringshot: %zu content problem(s); the game does not start\n", problems.size());
}
}  // namespace

bool LoadProgramContent(ProgramContent& content) {
    const ContentLocation location = FindContent();
    if (location.root.empty()) {
        std::fprintf(stderr, "%s\n", location.problem.c_str());
        return false;
    }
    // Every file is parsed once here; the checks convert what the game uses out of the documents, which go
    // with the loader when this returns, so the scene built next reuses their memory.
    engine::ContentLoader loader(location.root);
    if (!RunContentChecks(loader, content) || !content.game) {
        ReportProblems(loader.report().problems);
        return false;
    }
    // The checks parsed every file; what follows reads the same documents.
    content.sounds = engine::SoundLibrary::Build(content.soundBook);
    engine::LocalizationManager::Main().Load(loader, engine::LocalizationManager::DeviceLanguage(), "i18n");
    if (!loader.report().ok()) {
        ReportProblems(loader.report().problems);
        return false;
    }
    return true;
}

}  // namespace app
