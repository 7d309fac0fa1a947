#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/PopupInfo.h"

namespace app {

/// The popup records of `content/popups.json`, checked against the window templates the program has (every
/// record must have one, no two identifiers may share a hash), against the popup identifiers of the
/// framework and of the game (each needs its record) and against the English texts (every title and text
/// is a known term). Problems are appended as "content/popups.json: <key path> <what is wrong>"; the
/// records are returned whatever was found, so a caller that got problems must not start.
std::vector<std::shared_ptr<TarvelFramework::PopupInfo>> LoadPopupContent(const std::filesystem::path& contentRoot,
                                                                          std::vector<std::string>& problems);

}  // namespace app
