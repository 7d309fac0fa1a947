/*
 * Shows an alert record and passes on the player's confirmation. ShowPopup keeps the typed record
 * in pInfo, OnConfirm raises its list and closes the window, and HidePopup lets the record go, so
 * closing through HidePopup alone raises nothing.
 */
#include "framework/ui/AlertPopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/core/Game.h"
#include "framework/ui/UiBuilder.h"

namespace TarvelFramework {

BasePopup* AlertPopup::ShowPopup(std::shared_ptr<PopupInfo> info) {
    auto alert = std::dynamic_pointer_cast<PopupAlertInfo>(info);
    if (!alert) {
        engine::Log::Error("[AlertPopup] \"" + (info ? info->id : std::string()) + "\" is not an alert record");
        return this;
    }
    // Replaced only after the type check, so a null record or one of another type leaves the
    // current alert and its answer in place.
    pInfo = alert;
    return BasePopup::ShowPopup(std::move(info));
}

void AlertPopup::OnConfirm() {
    // Held here: the answer may show another alert, which replaces pInfo while the list is raised.
    if (std::shared_ptr<PopupAlertInfo> record = pInfo) record->OnConfirm.Invoke();
    HidePopup();
    Game::PlayAudioFX("UI_Button_Size1_Neutral", true, 1.0f);
}

void AlertPopup::HidePopup() {
    HideWindow();
    // With pInfo empty, another OnConfirm cannot raise the same list twice; it only hides the
    // window and plays the sound.
    pInfo.reset();
}

engine::Prefab AlertPopup::Template() {
    return engine::Prefab::Of<AlertPopup>("AlertPopup", [](engine::Scene& scene) -> engine::GameObject& {
        WindowParts parts = BuildWindow(scene, "AlertPopup", {900, 860});
        auto& popup = parts.root->AddComponent<AlertPopup>();
        popup.Wire(parts);
        UiBuilder::Sign(scene, parts.frame->transform(), {0, -275}, 150, {0.95f, 0.42f, 0.36f, 1.0f}, "!");
        parts.body->rectTransform().SetAnchoredPosition({0, -30});
        engine::Button& ok = UiBuilder::MakeButton(scene, "OkButton", parts.frame->transform(), {0.5f, 0.0f},
                                                   {0, 120}, {420, 140}, "OK", UiBuilder::POSITIVE);
        ok.onClick.AddListener([self = engine::Ref<AlertPopup>(&popup)] {
            if (self) self->OnConfirm();
        });
        parts.root->SetActive(false);
        return *parts.root;
    });
}

}  // namespace TarvelFramework
