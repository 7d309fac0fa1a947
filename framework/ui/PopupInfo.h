#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/UiEvent.h"

#include <optional>
#include <string>
#include <vector>

namespace TarvelFramework {

/// A popup record: what one popup identifier shows. Titles and bodies are localisation terms. The kind of
/// the record decides the window that shows it (PopupManager); a plain PopupInfo has no window and is
/// refused when registered. Records are shared by pointer between their configuration and the manager.
struct PopupInfo {
    virtual ~PopupInfo() = default;
    /// Term of the title.
    std::string m_Title;
    /// Term of the body; a backslash followed by 'n' in its text is a line break.
    std::string m_Text;
    /// The popup identifier ("LEAVE_GAME"); its identifier hash is the registry key.
    std::string id;
};

/// A scrolling text page (credits, licences): the page is the translations of m_Texts joined in order.
struct PopupScrollInfo : PopupInfo {
    std::vector<std::string> m_Texts;
    std::optional<engine::Sprite> m_Image;
};

/// An offer to watch a rewarded ad of placement m_AdID.
struct PopupAdInfo : PopupInfo {
    std::string m_AdID;
    engine::UiEvent<> m_AdCompleted;
    engine::UiEvent<> m_AdFailed;
};

/// A question with a confirm and a cancel answer.
struct ConfirmationPopupInfo : PopupInfo {
    std::optional<engine::Sprite> m_TitleImage;
    engine::UiEvent<> OnConfirm;
    engine::UiEvent<> OnCancel;
};

/// The consent request: it needs the network to be accepted, and its body may carry links.
struct PermissionPopupInfo : PopupInfo {
    engine::UiEvent<> OnConfirm;
    engine::UiEvent<> OnCancel;
};

/// A message with one answer.
struct PopupAlertInfo : PopupInfo {
    engine::UiEvent<> OnConfirm;
};

}  // namespace TarvelFramework
