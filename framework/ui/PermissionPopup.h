#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "framework/ui/BasePopup.h"

namespace TarvelFramework {

/// The consent request; shows PermissionPopupInfo records only. Accepting needs the network, which it
/// checks every frame: the accept button works only while there is a connection, and a tip says why while
/// there is none. A click on a link in the body opens its address (http and https only). The body's
/// PRIVACY_ADDRESS stands for the analytics service's data-privacy page, so a link written
/// <link="{0}">…</link> opens the configured page in every language. The back key is no answer here and
/// does nothing.
class PermissionPopup : public BasePopup, public engine::IPointerClickHandler {
public:
    static constexpr const char* PRIVACY_ADDRESS = "{0}";

    /// The button that needs the network.
    engine::Ref<engine::Button> m_Button;
    /// Shown while offline.
    engine::Ref<engine::GameObject> m_Tip;
    std::shared_ptr<PermissionPopupInfo> pInfo;
    bool m_HasInternet = false;

    void Update() override;
    BasePopup* ShowPopup(std::shared_ptr<PopupInfo> info) override;
    /// Plays the positive sound, raises the record's OnConfirm, hides.
    void OnConfirm();
    /// Plays the neutral sound, raises the record's OnCancel, hides.
    void OnCancel();
    void HidePopup() override;
    void OnBack() override {}
    /// Opens the link of the body under the click, if any.
    void OnPointerClick(engine::PointerEventData& data) override;

    /// The framework's plain request: title, body with links, an offline tip, accept and decline.
    static engine::Prefab Template();

    /// `text` with every PRIVACY_ADDRESS replaced by the data-privacy address (removed when none is set).
    static std::string WithPrivacyAddress(std::string text);

private:
    void FollowNetwork();
};

}  // namespace TarvelFramework
