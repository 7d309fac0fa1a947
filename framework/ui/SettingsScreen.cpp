#include "framework/ui/SettingsScreen.h"

#include "engine/core/GameObject.h"
#include "framework/core/BaseGameManager.h"
#include "framework/core/Game.h"
#include "framework/ui/PopupIds.h"
#include "framework/ui/UiBuilder.h"

namespace TarvelFramework {

void SettingsScreen::Register() {
    if (m_Registered) return;
    m_Registered = true;
    if (m_ExitButton) m_ExitButton->onClick.AddListener([] {
        if (BaseGameManager* manager = BaseGameManager::Instance()) manager->ChangeState(StatesType::PLAYING_STATE);
    });
    if (m_HomeButton) m_HomeButton->onClick.AddListener([] { Game::ShowPopup(std::string(PopupIds::LEAVE_GAME)); });
}

engine::Prefab SettingsScreen::Template() {
    return engine::Prefab::Of<SettingsScreen>("SettingsScreen", [](engine::Scene& scene) -> engine::GameObject& {
        engine::GameObject& root = BuildRoot(scene, "SettingsScreen", "SETTINGS_SCREEN");
        auto& screen = root.AddComponent<SettingsScreen>();
        screen.SetCanvasFromObject();
        UiBuilder::Panel(scene, "Background", root.transform(), {0.5f, 0.5f}, {0, 0}, {960, 1500});
        UiBuilder::Label(scene, "Title", root.transform(), {0.5f, 1.0f}, {0, -320}, {900, 160}, 100, "SETTINGS")
            .SetFontStyle(engine::FontStyle::Bold);
        screen.m_ExitButton = &UiBuilder::MakeButton(scene, "ExitButton", root.transform(), {0.5f, 0.0f}, {0, 560},
                                                     {560, 160}, "CONTINUE", UiBuilder::POSITIVE);
        screen.m_HomeButton = &UiBuilder::MakeButton(scene, "HomeButton", root.transform(), {0.5f, 0.0f}, {0, 360},
                                                     {560, 150}, "GIVE_UP", UiBuilder::NEUTRAL);
        return root;
    });
}

}  // namespace TarvelFramework
