#include "framework/ui/LevelCompletedScreen.h"

#include "engine/core/GameObject.h"
#include "framework/ui/GameLostScreen.h"
#include "framework/ui/LevelCompletedUI.h"
#include "framework/ui/UiBuilder.h"

namespace TarvelFramework {

void LevelCompletedScreen::Show() {
    // The popup goes first, so a rate prompt shown now is not closed with it.
    GameLostScreen::HideCurrentPopup();
    BaseScreen::Show();
    if (m_ShowRatePopup) m_ShowRatePopup();
}

void LevelCompletedScreen::Register() {
    if (m_BindRateData) m_BindRateData();
}

engine::Prefab LevelCompletedScreen::Template() {
    return engine::Prefab::Of<LevelCompletedScreen>(
        "LevelCompletedScreen", [](engine::Scene& scene) -> engine::GameObject& {
            engine::GameObject& root = BuildRoot(scene, "LevelCompletedScreen", "LEVEL_COMPLETED_SCREEN");
            root.AddComponent<LevelCompletedScreen>().SetCanvasFromObject();
            UiBuilder::Label(scene, "Title", root.transform(), {0.5f, 1.0f}, {0, -300}, {1000, 200}, 110, {},
                             "LEVEL COMPLETE")
                .SetFontStyle(engine::FontStyle::Bold);
            auto& ui = root.AddComponent<LevelCompletedUI>();
            ui.m_NextLevelButton = &UiBuilder::MakeButton(scene, "NextLevelButton", root.transform(), {0.5f, 0.0f},
                                                          {0, 400}, {600, 170}, "NEXT_LEVEL", UiBuilder::POSITIVE);
            return root;
        });
}

}  // namespace TarvelFramework
