#pragma once

#include "engine/core/Prefab.h"
#include "framework/ui/BasePopup.h"

namespace TarvelFramework {

/// A message with one answer; shows PopupAlertInfo records only.
class AlertPopup : public BasePopup {
public:
    std::shared_ptr<PopupAlertInfo> pInfo;

    BasePopup* ShowPopup(std::shared_ptr<PopupInfo> info) override;
    /// Raises the record's OnConfirm, hides, then plays the neutral button sound.
    void OnConfirm();
    void HidePopup() override;

    /// The framework's plain alert: title, body and an OK button.
    static engine::Prefab Template();
};

}  // namespace TarvelFramework
