/*
 * Runs a window that offers a rewarded ad and passes the outcome to the callbacks of the record it
 * was shown with. ShowPopup copies those callbacks and the ad identifier out of the record, Watch
 * asks for the ad, and the controller listeners wired in Template bring the result back to one of
 * three outcome handlers. While the ad is pending, refills, repeated presses and HidePopup are
 * turned away. The outcome handlers call HideWindow directly, which makes no such check.
 */
#include "framework/ui/AdsPopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/core/Game.h"
#include "framework/ui/PopupIds.h"
#include "framework/ui/UiBuilder.h"

namespace TarvelFramework {

BasePopup* AdsPopup::ShowPopup(std::shared_ptr<PopupInfo> info) {
    // A null record fails this cast too, so the message below reads the id only when there is a
    // record.
    auto offer = std::dynamic_pointer_cast<PopupAdInfo>(info);
    if (!offer) {
        engine::Log::Error("[AdsPopup] \"" + (info ? info->id : std::string()) + "\" is not an ad record");
        return this;
    }
    // A refill while its ad plays would hand the outcome to another record.
    if (WaitingForAd()) return this;
    if (m_AdsController) m_AdsController->m_AdID = offer->m_AdID;
    OnAdCompleteAction = offer->m_AdCompleted;
    OnAdFailAction = offer->m_AdFailed;
    m_HasActions = true;
    return BasePopup::ShowPopup(std::move(info));
}

void AdsPopup::Watch() {
    if (!m_AdsController || WaitingForAd()) return;
    m_AdsController->ShowRewardAds();
}

void AdsPopup::OnAdCompleted() {
    // Raise first, hide second: deactivating the window leads to OnDisable, which empties the list
    // that is to be raised here.
    if (m_HasActions) OnAdCompleteAction.Invoke();
    HideWindow();
}

void AdsPopup::OnAdFail() {
    if (m_HasActions) OnAdFailAction.Invoke();
    HideWindow();
}

void AdsPopup::OnAdSkipped() {
    Game::ShowPopup(std::string(PopupIds::AD_SKIPPED));
    HideWindow();
}

void AdsPopup::HidePopup() {
    if (WaitingForAd()) return;
    HideWindow();
}

void AdsPopup::OnDisable() {
    OnAdCompleteAction = {};
    OnAdFailAction = {};
    m_HasActions = false;
}

bool AdsPopup::WaitingForAd() const {
    // AdInFlight covers the whole game, so m_MyAddClicked ties it to this window's controller; an
    // ad started elsewhere does not block this window.
    return m_AdsController && m_AdsController->m_MyAddClicked && AdInFlight();
}

engine::Prefab AdsPopup::Template() {
    return engine::Prefab::Of<AdsPopup>("AdsPopup", [](engine::Scene& scene) -> engine::GameObject& {
        WindowParts parts = BuildWindow(scene, "AdsPopup", {900, 860});
        auto& popup = parts.root->AddComponent<AdsPopup>();
        popup.Wire(parts);
        UiBuilder::Sign(scene, parts.frame->transform(), {0, -275}, 150, UiBuilder::REWARD, {}, UiBuilder::PlayIcon(100));
        parts.body->rectTransform().SetAnchoredPosition({0, -30});
        auto& controller = parts.root->AddComponent<BaseAdsController>();
        popup.m_AdsController = &controller;
        // The listeners hold a Ref and test it before each call, so an outcome or a press that
        // arrives after the window is gone does nothing.
        engine::Ref<AdsPopup> self(&popup);
        controller.OnAdCompleted.AddListener([self] {
            if (self) self->OnAdCompleted();
        });
        controller.OnAdFailed.AddListener([self] {
            if (self) self->OnAdFail();
        });
        controller.OnAdSkipped.AddListener([self] {
            if (self) self->OnAdSkipped();
        });
        engine::Button& watch = UiBuilder::MakeButton(scene, "WatchButton", parts.frame->transform(), {0.5f, 0.0f},
                                                      {-210, 120}, {360, 140}, "YES", UiBuilder::POSITIVE);
        engine::Button& no = UiBuilder::MakeButton(scene, "CloseButton", parts.frame->transform(), {0.5f, 0.0f},
                                                   {210, 120}, {360, 140}, "NO", UiBuilder::NEUTRAL);
        UiBuilder::Badge(scene, watch, "AD_BADGE", UiBuilder::REWARD);
        watch.onClick.AddListener([self] {
            if (self) self->Watch();
        });
        no.onClick.AddListener([self] {
            if (self) self->HidePopup();
        });
        parts.root->SetActive(false);
        return *parts.root;
    });
}

}  // namespace TarvelFramework
