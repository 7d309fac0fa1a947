#pragma once

#include "engine/core/Prefab.h"
#include "engine/ui/UiEvent.h"
#include "framework/ads/BaseAdsController.h"
#include "framework/ui/BasePopup.h"

namespace TarvelFramework {

/// An offer to watch a rewarded ad; shows PopupAdInfo records only. Its ad controller plays the record's
/// placement; the controller's outcome comes back as OnAdCompleted or OnAdFail (authored), which raise the
/// record's lists and hide the window, or as OnAdSkipped, which only hides it and says why.
///
/// While the ad it asked for is showing, the window cannot be hidden (HidePopup, the back key and the UI
/// manager leave it), so the outcome always finds the window that asked, and a second press on watch is
/// ignored: the first ad's reward arrives once.
class AdsPopup : public BasePopup {
public:
    /// The record's lists, kept while the window is enabled.
    engine::UiEvent<> OnAdCompleteAction;
    engine::UiEvent<> OnAdFailAction;
    /// The rewarded-ad controller (authored); its m_AdID is set from each record shown.
    engine::Ref<BaseAdsController> m_AdsController;

    BasePopup* ShowPopup(std::shared_ptr<PopupInfo> info) override;
    /// Asks the controller for its ad, unless it already asked and has not heard back.
    void Watch();
    /// The ad finished: raises OnAdCompleteAction (when kept), then hides.
    void OnAdCompleted();
    /// The ad failed: raises OnAdFailAction (when kept), then hides.
    void OnAdFail();
    /// The ad was closed before its end: no reward and no error, so the record's lists stay quiet; the
    /// window hides and "AD_SKIPPED" says why nothing was given.
    void OnAdSkipped();
    /// Refused while this window's ad is showing.
    void HidePopup() override;
    void OnDisable() override;

    /// This window's controller asked for an ad that has not reported yet.
    bool WaitingForAd() const;

    /// The framework's plain offer: title, body, a watch button (with the ad controller wired to the
    /// window) and a no-thanks button.
    static engine::Prefab Template();

private:
    bool m_HasActions = false;
};

}  // namespace TarvelFramework
