#include "framework/ui/GameLostScreen.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "framework/core/BaseGameManager.h"
#include "framework/ui/BaseUIManager.h"
#include "framework/ui/GameLostUI.h"
#include "framework/ui/ScreenEntrance.h"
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
        ScreenEntrance::Attach(root);
        engine::Transform& r = root.transform();
        // A wine-dark veil: the ring that was lost still shows faintly, nothing of it reads over the offer.
        UiBuilder::Backdrop(scene, "Backdrop", r, {0.34f, 0.09f, 0.26f, 0.93f}, {0.07f, 0.02f, 0.12f, 0.97f});
        UiBuilder::Picture(scene, "Heart", r, {0.5f, 1.0f}, {0, -330}, {230, 210}, engine::Sprite::HeartShape(230),
                           {1.0f, 0.36f, 0.46f, 1.0f});
        // The crack across the heart.
        UiBuilder::Picture(scene, "Crack", r, {0.5f, 1.0f}, {-6, -330}, {26, 170},
                           engine::Sprite::RoundedBox({1, 1}, 6), {0.34f, 0.06f, 0.16f, 1.0f})
            .transform()
            .SetLocalEulerAngles({0, 0, -14});
        UiBuilder::Title(scene, "Title", r, {0.5f, 1.0f}, {0, -560}, {1000, 170}, 124, "GAME_OVER");

        // The score of the run and the best one, on a card of their own.
        UiBuilder::ScoreCard(scene, root, r, 830, {0.20f, 0.10f, 0.30f, 1.0f});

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
            if (self) self->ShowSkippedPopup();
        });
        // Continuing is the offer: bright, big, marked as a video to watch. Giving up stays readable but calm.
        ui.m_RestartLevelButton = &UiBuilder::MakeButton(scene, "ContinueButton", r, {0.5f, 0.0f}, {0, 600},
                                                         {660, 190}, "CONTINUE", UiBuilder::POSITIVE);
        UiBuilder::Badge(scene, *ui.m_RestartLevelButton, "AD_BADGE", UiBuilder::REWARD);
        // A gentle beat on the offer; its centre stays put, so a tap aimed at it lands.
        engine::Tweens::Scale(ui.m_RestartLevelButton->transform(), {1.05f, 1.05f, 1.0f}, 0.7f)
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetIgnoreTimeScale();
        // Below the beating offer with room to spare, on one line in every language.
        engine::Text& hint =
            UiBuilder::Label(scene, "ContinueHint", r, {0.5f, 0.0f}, {0, 455}, {840, 60}, 38, "CONTINUE_HINT");
        hint.SetColor(UiBuilder::TEXT_MUTED);
        UiBuilder::FitOneLine(hint);
        ui.m_GiveUpButton = &UiBuilder::MakeButton(scene, "GiveUpButton", r, {0.5f, 0.0f}, {0, 300}, {480, 140},
                                                   "GIVE_UP", UiBuilder::NEUTRAL);
        return root;
    });
}

}  // namespace TarvelFramework
