/*
 * Asks a question with two answers and reports the choice through the events of its record.
 * ShowPopup keeps the typed record in pInfo and lets the base class fill and show the window;
 * OnConfirm or OnCancel then raises the matching event and hides. Template builds the window from
 * the common parts and connects both buttons to these methods.
 */
#include "framework/ui/ConfirmationPopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/core/Game.h"
#include "framework/ui/UiBuilder.h"

namespace TarvelFramework {

BasePopup* ConfirmationPopup::ShowPopup(std::shared_ptr<PopupInfo> info) {
    auto question = std::dynamic_pointer_cast<ConfirmationPopupInfo>(info);
    // Null and records of another kind both end here: the error is logged and the window stays as
    // it was.
    if (!question) {
        engine::Log::Error("[ConfirmationPopup] \"" + (info ? info->id : std::string()) +
                           "\" is not a confirmation record");
        return this;
    }
    pInfo = question;
    if (m_Image) {
        if (engine::Transform* holder = m_Image->transform().parent())
            holder->gameObject().SetActive(question->m_TitleImage.has_value());
        // Without a picture the old sprite stays in place, unseen because its holder is inactive.
        if (question->m_TitleImage) m_Image->SetSprite(*question->m_TitleImage);
    }
    return BasePopup::ShowPopup(std::move(info));
}

void ConfirmationPopup::OnConfirm() {
    Game::PlayAudioFX("UI_Button_Size1_Positive", true, 1.0f);
    // The local copy keeps the record alive through Invoke, even if a listener hides this window
    // or shows another record in it.
    if (std::shared_ptr<ConfirmationPopupInfo> record = pInfo) record->OnConfirm.Invoke();
    // Hiding follows the answer, so HideWindow can see an ad that the answer has just started and
    // leave game time to it.
    HidePopup();
}

void ConfirmationPopup::OnCancel() {
    Game::PlayAudioFX("UI_Button_Size1_Neutral", true, 1.0f);
    if (std::shared_ptr<ConfirmationPopupInfo> record = pInfo) record->OnCancel.Invoke();
    HidePopup();
}

void ConfirmationPopup::HidePopup() {
    HideWindow();
    // With the record dropped, another call to OnConfirm or OnCancel raises no event. ShownInfo
    // still returns the record.
    pInfo.reset();
}

engine::Prefab ConfirmationPopup::Template() {
    return engine::Prefab::Of<ConfirmationPopup>("ConfirmationPopup", [](engine::Scene& scene) -> engine::GameObject& {
        WindowParts parts = BuildWindow(scene, "ConfirmationPopup", {900, 860});
        auto& popup = parts.root->AddComponent<ConfirmationPopup>();
        popup.Wire(parts);
        UiBuilder::Sign(scene, parts.frame->transform(), {0, -275}, 150, UiBuilder::NEUTRAL, "?");
        // BuildWindow puts the body at 30; here it sits 60 lower.
        parts.body->rectTransform().SetAnchoredPosition({0, -30});
        engine::GameObject& holder =
            UiBuilder::Place(scene, "TitleImage", parts.frame->transform(), {0.5f, 1.0f}, {0, 40}, {220, 220});
        engine::GameObject& picture = UiBuilder::Stretch(scene, "Image", &holder.transform());
        popup.m_Image = &picture.AddComponent<engine::UiImage>();
        holder.SetActive(false);
        // Offsets of -210 and 210 with a width of 360 leave a gap of 60 between the two buttons.
        engine::Button& yes = UiBuilder::MakeButton(scene, "ConfirmButton", parts.frame->transform(), {0.5f, 0.0f},
                                                    {-210, 120}, {360, 140}, "YES", UiBuilder::POSITIVE);
        engine::Button& no = UiBuilder::MakeButton(scene, "CancelButton", parts.frame->transform(), {0.5f, 0.0f},
                                                   {210, 120}, {360, 140}, "NO", UiBuilder::NEUTRAL);
        popup.m_ConfirmButton = &yes;
        popup.m_CancelButton = &no;
        // The listeners hold this reference and test it, so a press does nothing once the popup is
        // gone.
        engine::Ref<ConfirmationPopup> self(&popup);
        yes.onClick.AddListener([self] {
            if (self) self->OnConfirm();
        });
        no.onClick.AddListener([self] {
            if (self) self->OnCancel();
        });
        parts.root->SetActive(false);
        return *parts.root;
    });
}

}  // namespace TarvelFramework
