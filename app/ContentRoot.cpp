#include "app/ContentRoot.h"
#include "app/PopupContent.h"

#include <cstdlib>

#include "engine/audio/SoundLibrary.h"
#include "engine/services/LocalizationManager.h"
#include "game/model/GameContent.h"
#include "framework/notifications/NotificationsData.h"

namespace app {

std::filesystem::path ContentRoot() {
    if (const char* env = std::getenv("RINGSHOT_CONTENT_DIR"); env && *env) return env;
    std::error_code ec;
    if (std::filesystem::is_directory("content", ec)) return "content";
    return std::filesystem::path(RINGSHOT_SOURCE_DIR) / "content";
}

std::vector<std::string> CheckContent(const std::filesystem::path& contentRoot) {
    std::vector<std::string> problems;
    engine::SoundLibrary::Check(contentRoot / "sounds.json", "content/sounds.json", problems);
    engine::LocalizationManager::Check(contentRoot / "i18n", problems);
    Corlen::NotificationsData::Check(contentRoot, problems);
    GameContent::Check(contentRoot, problems);
    LoadPopupContent(contentRoot, problems);
    return problems;
}

}  // namespace app
