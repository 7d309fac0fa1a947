#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/PopupInfo.h"

namespace engine {
class ContentLoader;
}

namespace app {

/// The popup records of `content/popups.json`, checked against the window templates the program has (every
/// record must have one, no two identifiers may share a hash), against the popup identifiers of the
/// framework and of the game (each needs its record) and against the English texts (every title and text
/// is a known term). Problems are appended as "content/popups.json: <key path> <what is wrong>"; the
/// records are returned whatever was found, so a caller that got problems must not start. Every power-up
/// of the game's table needs the record of its offer.
///
/// Reads through `loader`, so the file is parsed once and its problems and warnings go to the loader's
/// report (the caller logs the warnings).
std::vector<std::shared_ptr<TarvelFramework::PopupInfo>> LoadPopupContent(engine::ContentLoader& loader);
/// The same with a loader of its own over `contentRoot`: its problems are appended to `problems`, its
/// warnings logged.
std::vector<std::shared_ptr<TarvelFramework::PopupInfo>> LoadPopupContent(const std::filesystem::path& contentRoot,
                                                                          std::vector<std::string>& problems);

}  // namespace app
