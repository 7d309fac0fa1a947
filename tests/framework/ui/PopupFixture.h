#pragma once

#include "engine/core/Time.h"
#include "framework/core/Game.h"
#include "engine/platform/Application.h"
#include "engine/platform/NetworkReachability.h"
#include "engine/platform/OpenUrl.h"
#include "engine/services/LocalizationManager.h"
#include "engine/ui/Canvas.h"
#include "framework/ui/AdsPopup.h"
#include "framework/ui/AlertPopup.h"
#include "framework/ui/ConfirmationPopup.h"
#include "framework/ui/PermissionPopup.h"
#include "framework/ui/PopupIds.h"
#include "framework/ui/PopupManager.h"
#include "framework/ui/PopupsConfig.h"
#include "framework/ui/ScrollPopup.h"
#include "tests/framework/support/FrameworkFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace fwtest {

/// An ads manager whose ad in flight the test controls. Its interstitial, when asked for, holds game time
/// at 0 until the test ends it, as the real one does with its time switch on.
class FlightAdsManager : public BaseAdsManager {
public:
    void ShowSkippableAds() override {
        ++interstitials;
        if (interstitialPlays) {
            inFlight = true;
            engine::Time::SetTimeScale(0.0f);
        }
    }
    bool CanShowAds(const std::string& id) override { return id == readyPlacement; }
    bool IsAdInFlight() const override { return inFlight; }

    bool inFlight = false;
    bool interstitialPlays = false;
    int interstitials = 0;
    std::string readyPlacement = "DefaultAds";
};

/// A rewarded-ad controller that counts the ads it was asked for and leaves their outcome to the test.
class CountingAdsController : public BaseAdsController {
public:
    void ShowRewardAds() override {
        // The test plays the ad service: it says when the ad is in flight and when it reports.
        ++asked;
        m_MyAddClicked = true;
    }
    int asked = 0;
};

/// The framework fixture with the real popup manager (the framework's own window templates), a
/// configuration of one record of each kind, an ads manager with a controllable ad in flight, texts for
/// every term, a pinned network and a recording address opener.
class PopupFixture : public FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        engine::LocalizationManager::Table texts = {
            {"ERR_T", "Oops"},          {"ERR_B", "Something went wrong"}, {"LOAD_T", "No ads"},
            {"LOAD_B", "Try again"},    {"LEAVE_T", "Leave?"},             {"LEAVE_B", "Your progress\\nis kept"},
            {"PERM_T", "Privacy"},      {"PERM_B", "Read <link=\"https://example.org/privacy\">the policy</link> first"},
            {"CRED_T", "Credits"},      {"C1", "Made by "},                {"C2", "us "},
            {"C3", "and friends" + LongTail()},      {"AD_T", "Keep playing?"},         {"AD_B", "Watch an ad"},
        };
        engine::LocalizationManager::Main().SetTables("en", texts, texts);
        engine::NetworkReachability::SetOverride(engine::NetworkReachability::Status::ReachableViaLocalAreaNetwork);
        engine::OpenUrl::SetSpawner([this](const std::vector<std::string>& argv) {
            opened.push_back(argv.back());
            return true;
        });
    }

    /// Enough lines to make the credits page taller than its view.
    static std::string LongTail() {
        std::string tail;
        for (int i = 0; i < 60; ++i) tail += "\\n.";
        return tail;
    }

    /// Builds the framework scene with the real popups, then runs the first frame. `tweak` runs inside the
    /// creation pass after the popups are in place.
    void BuildPopups(const std::function<void()>& tweak = {}) {
        Build([&] {
            engine::GameObject& o = scene().CreateUIObject("PopupManager", &m_Ui->transform());
            popups = &o.AddComponent<PopupManager>();
            popups->m_PopupManagerDescriptor = std::make_shared<PopupManagerDescriptor>(PopupManagerDescriptor::Default());
            m_Ui->m_PopupManager = popups;
            ads = &scene().CreateGameObject("FlightAds").AddComponent<FlightAdsManager>();
            Manager().m_BaseAdsManager = ads;
            config = &scene().CreateGameObject("PopupsConfig").AddComponent<PopupsConfig>();
            config->m_Popups = {Alert(PopupIds::GENERIC_ERROR, "ERR_T", "ERR_B"),
                                Alert(PopupIds::ADS_LOADING_ERROR, "LOAD_T", "LOAD_B"), Leave(), Permission(), Credits(),
                                Offer()};
            if (tweak) tweak();
        });
        Frames(1);
        // The consent request opens on the first frame of a first run; the tests start from a clear screen.
        if (PermissionPopup* request = Permissions()) request->HidePopup();
    }

    static std::shared_ptr<PopupAlertInfo> Alert(const std::string& id, const std::string& title, const std::string& text) {
        auto r = std::make_shared<PopupAlertInfo>();
        r->id = id;
        r->m_Title = title;
        r->m_Text = text;
        return r;
    }
    std::shared_ptr<ConfirmationPopupInfo> Leave() {
        auto r = std::make_shared<ConfirmationPopupInfo>();
        r->id = PopupIds::LEAVE_GAME;
        r->m_Title = "LEAVE_T";
        r->m_Text = "LEAVE_B";
        // As the scene authors it: confirming goes home.
        r->OnConfirm.AddListener([] { BaseGameManager::Instance()->LeaveGame(); });
        r->OnCancel.AddListener([this] { m_Journal.push_back("LEAVE_GAME.cancel"); });
        return r;
    }
    std::shared_ptr<PermissionPopupInfo> Permission() {
        auto r = std::make_shared<PermissionPopupInfo>();
        r->id = PopupIds::PERMISSION;
        r->m_Title = "PERM_T";
        r->m_Text = "PERM_B";
        r->OnConfirm.AddListener([this] { m_Journal.push_back("PERMISSION.confirm"); });
        r->OnCancel.AddListener([this] { m_Journal.push_back("PERMISSION.cancel"); });
        return r;
    }
    static std::shared_ptr<PopupScrollInfo> Credits() {
        auto r = std::make_shared<PopupScrollInfo>();
        r->id = PopupIds::CREDITS;
        r->m_Title = "CRED_T";
        r->m_Texts = {"C1", "C2", "C3"};
        return r;
    }
    std::shared_ptr<PopupAdInfo> Offer() {
        auto r = std::make_shared<PopupAdInfo>();
        r->id = "KEEP_PLAYING_OFFER";
        r->m_Title = "AD_T";
        r->m_Text = "AD_B";
        r->m_AdID = "KeepPlaying";
        r->m_AdCompleted.AddListener([this] { m_Journal.push_back("reward"); });
        r->m_AdFailed.AddListener([this] { m_Journal.push_back("no reward"); });
        return r;
    }

    /// The window made for a record kind; nullptr before its first show.
    template <class Window, class Record>
    Window* WindowFor() {
        auto it = popups->m_InstantiatedTemplates.find(typeid(Record));
        return it == popups->m_InstantiatedTemplates.end() ? nullptr : dynamic_cast<Window*>(it->second.Get());
    }
    AlertPopup* Alerts() { return WindowFor<AlertPopup, PopupAlertInfo>(); }
    ConfirmationPopup* Confirmations() { return WindowFor<ConfirmationPopup, ConfirmationPopupInfo>(); }
    PermissionPopup* Permissions() { return WindowFor<PermissionPopup, PermissionPopupInfo>(); }
    ScrollPopup* Pages() { return WindowFor<ScrollPopup, PopupScrollInfo>(); }
    AdsPopup* Offers() { return WindowFor<AdsPopup, PopupAdInfo>(); }

    /// The back key, pressed for one frame.
    void PressBack() {
        engine::Input::QueueKeyDown(engine::KeyCode::Escape);
        Frames(1);
        engine::Input::QueueKeyUp(engine::KeyCode::Escape);
    }
    /// A press and release at a design position, over two frames.
    void Tap(engine::Vector2 at) {
        engine::Input::QueueTap(at);
        Frames(2);
    }
    static engine::Vector2 CenterOf(const engine::Component& c) {
        return engine::Canvas::DesignCenterOf(*c.gameObject().rectTransform());
    }

    engine::Ref<PopupManager> popups;
    engine::Ref<FlightAdsManager> ads;
    engine::Ref<PopupsConfig> config;
    std::vector<std::string> opened;
};

}  // namespace fwtest
