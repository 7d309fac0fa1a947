#include "framework/ui/PopupManager.h"

#include "framework/core/IdentifierHash.h"

namespace TarvelFramework {

void PopupManager::ShowPopup(std::int32_t) {}

void PopupManager::ShowPopup(const std::string& id) { ShowPopup(IdentifierHash(id)); }

}  // namespace TarvelFramework
