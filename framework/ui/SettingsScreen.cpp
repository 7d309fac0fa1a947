/*
 * Builds the settings screen and connects its two buttons. Template creates the widgets and stores
 * the buttons in the component, and Register later attaches their clicks: one changes the game
 * state directly, the other just opens a popup and leaves the state alone. OfferGiveUp switches
 * the second button's object on or off without touching its listener.
 */
#include "framework/ui/SettingsScreen.h"

#include "engine/core/GameObject.h"
#include "framework/core/BaseGameManager.h"
#include "framework/core/Game.h"
#include "framework/ui/PopupIds.h"
#include "framework/ui/ScreenEntrance.h"
#include "framework/ui/UiBuilder.h"

namespace TarvelFramework {

void SettingsScreen::Register() {
    // AddListener adds to what is there, so a second pass would make one click act twice.
    if (m_Registered) return;
    m_Registered = true;
    if (m_ExitButton) m_ExitButton->onClick.AddListener([] {
        if (BaseGameManager* manager = BaseGameManager::Instance()) manager->ChangeState(StatesType::PLAYING_STATE);
    });
    if (m_HomeButton) m_HomeButton->onClick.AddListener([] { Game::ShowPopup(std::string(PopupIds::LEAVE_GAME)); });
}

void SettingsScreen::OfferGiveUp(bool offer) {
    if (m_HomeButton) m_HomeButton->gameObject().SetActive(offer);
}

engine::Prefab SettingsScreen::Template() {
    return engine::Prefab::Of<SettingsScreen>("SettingsScreen", [](engine::Scene& scene) -> engine::GameObject& {
        engine::GameObject& root = BuildRoot(scene, "SettingsScreen", "SETTINGS_SCREEN");
        auto& screen = root.AddComponent<SettingsScreen>();
        screen.SetCanvasFromObject();
        ScreenEntrance::Attach(root);
        // The backdrop is created before the panel, title and buttons, which puts it behind them.
        UiBuilder::Backdrop(scene, "Backdrop", root.transform(), {0.10f, 0.08f, 0.26f, 0.90f},
                            {0.03f, 0.02f, 0.10f, 0.96f});
        UiBuilder::Panel(scene, "Background", root.transform(), {0.5f, 0.5f}, {0, 0}, {960, 1580});
        UiBuilder::Title(scene, "Title", root.transform(), {0.5f, 1.0f}, {0, -290}, {900, 150}, 100, "SETTINGS");
        screen.m_ExitButton = &UiBuilder::MakeButton(scene, "ExitButton", root.transform(), {0.5f, 0.0f}, {0, 520},
                                                     {600, 170}, "CONTINUE", UiBuilder::POSITIVE);
        screen.m_HomeButton = &UiBuilder::MakeButton(scene, "HomeButton", root.transform(), {0.5f, 0.0f}, {0, 330},
                                                     {480, 130}, "GIVE_UP", UiBuilder::NEUTRAL);
        return root;
    });
}

}  // namespace TarvelFramework
