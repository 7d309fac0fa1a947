/*
 * Asks a yes-or-no permission question in a popup that can be accepted only while the device is
 * online. ShowPopup keeps the request record, sets the button and tip for the current network and
 * fills the privacy address into the text; Update then follows the network for as long as it runs.
 * Either answer invokes its callback from the record, then closes the window and drops the record.
 * A tap on a link in the text opens its address.
 */
#include "framework/ui/PermissionPopup.h"

#include "engine/core/Log.h"
#include "engine/platform/NetworkReachability.h"
#include "engine/platform/OpenUrl.h"
#include "engine/services/AnalyticsService.h"
#include "framework/core/Game.h"
#include "framework/ui/UiBuilder.h"

namespace TarvelFramework {

void PermissionPopup::Update() { FollowNetwork(); }

void PermissionPopup::FollowNetwork() {
    m_HasInternet = engine::NetworkReachability::IsReachable();
    if (m_Button) m_Button->SetInteractable(m_HasInternet);
    // The two flags are equal just when the tip is wrong: shown while online, or hidden while
    // offline. SetActive is therefore called on a change, not on every frame.
    if (m_Tip && m_Tip->activeSelf() == m_HasInternet) m_Tip->SetActive(!m_HasInternet);
}

BasePopup* PermissionPopup::ShowPopup(std::shared_ptr<PopupInfo> info) {
    // The cast gives null for a null `info` as well as for a record of another type. Both are
    // logged and leave the popup as it was, yet the caller still gets this popup back.
    auto request = std::dynamic_pointer_cast<PermissionPopupInfo>(info);
    if (!request) {
        engine::Log::Error("[PermissionPopup] \"" + (info ? info->id : std::string()) + "\" is not a permission record");
        return this;
    }
    pInfo = request;
    // At once, not on the next frame: an offline player must never find the accept button working.
    FollowNetwork();
    BasePopup::ShowPopup(std::move(info));
    // Rewrites the text the label holds after the base call, so it has to stay behind it.
    if (m_Text) m_Text->SetText(WithPrivacyAddress(m_Text->text()));
    return this;
}

std::string PermissionPopup::WithPrivacyAddress(std::string text) {
    // The texts name no address of their own: every language links the one page the game configures, the
    // same one it opens when analytics are declined and from the settings screen.
    std::string address;
    // If no address has arrived when the loop starts, the placeholders are replaced with nothing.
    engine::AnalyticsService::Instance().RequestDataPrivacyUrl([&](const std::string& url) { address = url; }, {});
    // The search goes on behind the inserted address, so an address that itself contained the
    // placeholder could not keep the loop running. With a match at 10 and an address of 20
    // characters, the next search starts at 30.
    for (std::size_t at = text.find(PRIVACY_ADDRESS); at != std::string::npos;
         at = text.find(PRIVACY_ADDRESS, at + address.size()))
        text.replace(at, std::string_view(PRIVACY_ADDRESS).size(), address);
    return text;
}

void PermissionPopup::OnConfirm() {
    Game::PlayAudioFX("UI_Button_Size1_Positive", true, 1.0f);
    // The local copy keeps the record alive while its callback runs, even if the callback hides
    // this popup and so resets pInfo.
    if (std::shared_ptr<PermissionPopupInfo> record = pInfo) record->OnConfirm.Invoke();
    HidePopup();
}

void PermissionPopup::OnCancel() {
    Game::PlayAudioFX("UI_Button_Size1_Neutral", true, 1.0f);
    if (std::shared_ptr<PermissionPopupInfo> record = pInfo) record->OnCancel.Invoke();
    HidePopup();
}

void PermissionPopup::HidePopup() {
    HideWindow();
    // From here on an answer finds no record and invokes no callback.
    pInfo.reset();
}

void PermissionPopup::OnPointerClick(engine::PointerEventData& data) {
    if (!m_Text) return;
    int link = m_Text->FindIntersectingLink(data.position);
    // A negative index means the tap hit no link.
    if (link < 0) return;
    // The opener refuses anything but http and https, so an authored "file:" or "javascript:" does nothing.
    engine::OpenUrl::Open(m_Text->links()[static_cast<size_t>(link)].id);
}

engine::Prefab PermissionPopup::Template() {
    return engine::Prefab::Of<PermissionPopup>("PermissionPopup", [](engine::Scene& scene) -> engine::GameObject& {
        WindowParts parts = BuildWindow(scene, "PermissionPopup", {940, 1100});
        auto& popup = parts.root->AddComponent<PermissionPopup>();
        popup.Wire(parts);
        // A small chart on a disc: what the question is about, before a word of it is read.
        engine::ComposedSprite chart({200, 200});
        chart.Add(engine::Sprite::Circle(200), {0, 0}, {0.22f, 0.55f, 0.85f, 1.0f});
        chart.Add(engine::Sprite::Circle(176), {0, 0}, {0.30f, 0.66f, 0.95f, 1.0f});
        const float heights[] = {46, 78, 110};
        for (int i = 0; i < 3; ++i) {
            engine::Sprite bar = engine::Sprite::RoundedBox({30, heights[i]}, 8);
            // With the pivot on the bottom edge all three bars stand at y -52, whatever their
            // height. Their x positions are -44, 0 and 44, and their tops reach -6, 26 and 58.
            bar.pivot = {0.5f, 0.0f};
            chart.Add(bar, {-44.0f + 44.0f * static_cast<float>(i), -52}, engine::Color::White());
        }
        chart.Add(engine::Sprite::RoundedBox({124, 8}, 4), {0, -58}, engine::Color::White());
        UiBuilder::Composed(scene, "Picture", parts.frame->transform(), {0.5f, 1.0f}, {0, -300}, {200, 200}, chart);
        parts.body->rectTransform().SetAnchoredPosition({0, -40});
        engine::Text& tip = UiBuilder::Label(scene, "Tip", parts.frame->transform(), {0.5f, 0.0f}, {0, 260},
                                             {840, 90}, 36, "CONSENT_OFFLINE_TIP");
        tip.SetColor({1.0f, 0.8f, 0.4f, 1.0f});
        popup.m_Tip = &tip.gameObject();
        engine::Button& accept = UiBuilder::MakeButton(scene, "AcceptButton", parts.frame->transform(),
                                                       {0.5f, 0.0f}, {-220, 120}, {380, 140}, "YES", UiBuilder::POSITIVE);
        engine::Button& decline = UiBuilder::MakeButton(scene, "DeclineButton", parts.frame->transform(),
                                                        {0.5f, 0.0f}, {220, 120}, {380, 140}, "NO", UiBuilder::NEUTRAL);
        popup.m_Button = &accept;
        // The listeners hold a checked reference, not the raw pointer, in case a click arrives
        // after the popup is gone.
        engine::Ref<PermissionPopup> self(&popup);
        accept.onClick.AddListener([self] {
            if (self) self->OnConfirm();
        });
        decline.onClick.AddListener([self] {
            if (self) self->OnCancel();
        });
        // Switched off last, once everything is built and wired, so the template is handed over
        // inactive.
        parts.root->SetActive(false);
        return *parts.root;
    });
}

}  // namespace TarvelFramework
