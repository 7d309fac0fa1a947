#include "framework/ui/GameLostScreen.h"

#include "engine/core/GameObject.h"
#include "framework/core/BaseGameManager.h"
#include "framework/ui/BaseUIManager.h"
#include "framework/ui/GameLostUI.h"
#include "framework/ui/UiBuilder.h"

namespace TarvelFramework {

void GameLostScreen::HideCurrentPopup() {
    BaseGameManager* manager = BaseGameManager::Instance();
    if (!manager || !manager->m_BaseUiManager) return;
    engine::Ref<PopupManager> popups = manager->m_BaseUiManager->PopupManager();
    if (popups && popups->IsPopupVisible()) popups->HidePopup();
}

void GameLostScreen::Show() {
    HideCurrentPopup();
    BaseScreen::Show();
}

engine::Prefab GameLostScreen::Template() {
    return engine::Prefab::Of<GameLostScreen>("GameLostScreen", [](engine::Scene& scene) -> engine::GameObject& {
        engine::GameObject& root = BuildRoot(scene, "GameLostScreen", "GAME_LOST_SCREEN");
        root.AddComponent<GameLostScreen>().SetCanvasFromObject();
        UiBuilder::Label(scene, "Title", root.transform(), {0.5f, 1.0f}, {0, -300}, {1000, 200}, 120, {}, "GAME OVER")
            .SetFontStyle(engine::FontStyle::Bold);
        auto& ads = root.AddComponent<BaseAdsController>();
        ads.m_AdID = "KeepPlaying";
        ads.m_ChangeTimeScale = true;
        auto& ui = root.AddComponent<GameLostUI>();
        ui.m_Ads = &ads;
        engine::Ref<GameLostUI> self(&ui);
        ads.OnAdCompleted.AddListener([self] {
            if (self) self->RewardAdsCompleted();
        });
        ads.OnAdFailed.AddListener([self] {
            if (self) self->ShowErrorPopup();
        });
        ads.OnAdSkipped.AddListener([self] {
            if (self) self->ShowErrorPopup();
        });
        ui.m_RestartLevelButton = &UiBuilder::MakeButton(scene, "ContinueButton", root.transform(), {0.5f, 0.0f},
                                                         {0, 560}, {560, 170}, "CONTINUE", UiBuilder::POSITIVE);
        ui.m_GiveUpButton = &UiBuilder::MakeButton(scene, "GiveUpButton", root.transform(), {0.5f, 0.0f}, {0, 330},
                                                   {560, 150}, "GIVE_UP", UiBuilder::NEUTRAL);
        return root;
    });
}

}  // namespace TarvelFramework
