#pragma once

#include "engine/core/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "framework/ui/BasePopup.h"

namespace TarvelFramework {

/// A question with a confirm and a cancel answer; shows ConfirmationPopupInfo records only. The back key
/// cancels.
class ConfirmationPopup : public BasePopup {
public:
    /// The title picture; its parent object is shown exactly when the record has one.
    engine::Ref<engine::UiImage> m_Image;
    std::shared_ptr<ConfirmationPopupInfo> pInfo;
    /// The two answers' controls (an automation player presses them like a person).
    engine::Ref<engine::Button> m_ConfirmButton;
    engine::Ref<engine::Button> m_CancelButton;

    BasePopup* ShowPopup(std::shared_ptr<PopupInfo> info) override;
    /// Plays the positive sound, raises the record's OnConfirm, hides.
    void OnConfirm();
    /// Plays the neutral sound, raises the record's OnCancel, hides.
    void OnCancel();
    void HidePopup() override;
    void OnBack() override { OnCancel(); }

    /// The framework's plain confirmation: optional picture, title, body, YES and NO.
    static engine::Prefab Template();
};

}  // namespace TarvelFramework
