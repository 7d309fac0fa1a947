#pragma once

#include "engine/core/Component.h"

#include <cstdint>
#include <string>

namespace TarvelFramework {

/// Shows popups by identifier. This is the seam the game flow talks to; the popup windows, their records
/// and the registry behind the keys are built on top of it.
class PopupManager : public engine::Component {
public:
    /// Shows the popup registered under `key` (the identifier hash of its id). Nothing happens here; the
    /// popup system overrides it.
    virtual void ShowPopup(std::int32_t key);
    /// Hashes `id` with the identifier hash and shows that popup.
    virtual void ShowPopup(const std::string& id);
    /// Whether a popup is on screen.
    virtual bool IsPopupVisible() const { return false; }
    virtual void HidePopup() {}
};

}  // namespace TarvelFramework
