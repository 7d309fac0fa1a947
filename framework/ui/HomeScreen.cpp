/*
 * Builds the home screen as a prefab, with HomeUI on the root object receiving the play button
 * that the builder makes.
 */
#include "framework/ui/HomeScreen.h"

#include "engine/core/GameObject.h"
#include "framework/ui/HomeUI.h"
#include "framework/ui/ScreenEntrance.h"
#include "framework/ui/UiBuilder.h"

namespace TarvelFramework {

engine::Prefab HomeScreen::Template() {
    return engine::Prefab::Of<HomeScreen>("HomeScreen", [](engine::Scene& scene) -> engine::GameObject& {
        engine::GameObject& root = BuildRoot(scene, "HomeScreen", "HOME_SCREEN");
        root.AddComponent<HomeScreen>().SetCanvasFromObject();
        ScreenEntrance::Attach(root);
        UiBuilder::Backdrop(scene, "Backdrop", root.transform());
        // The title is anchored to the top edge and the play button to the bottom one, so on a
        // taller or shorter screen the gap between them changes and their distances to the edges
        // stay.
        UiBuilder::Title(scene, "Title", root.transform(), {0.5f, 1.0f}, {0, -330}, {1000, 200}, 150, "RINGSHOT");
        auto& ui = root.AddComponent<HomeUI>();
        ui.m_PlayButton = &UiBuilder::MakeButton(scene, "PlayButton", root.transform(), {0.5f, 0.0f}, {0, 420},
                                                 {640, 200}, "PLAY", UiBuilder::POSITIVE);
        return root;
    });
}

}  // namespace TarvelFramework
