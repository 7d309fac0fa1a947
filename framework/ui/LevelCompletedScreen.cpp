#include "framework/ui/LevelCompletedScreen.h"

#include "engine/core/GameObject.h"
#include "framework/ui/GameLostScreen.h"
#include "engine/tween/Tweens.h"
#include "framework/ui/LevelCompletedUI.h"
#include "framework/ui/PopIn.h"
#include "framework/ui/ScreenEntrance.h"
#include "framework/ui/UiBuilder.h"

namespace TarvelFramework {

void LevelCompletedScreen::Show() {
    // The popup goes first, so a rate prompt shown now is not closed with it.
    GameLostScreen::HideCurrentPopup();
    // The screen is shown before the prompt is asked for, so a rate popup opens over a result that
    // is already up.
    BaseScreen::Show();
    if (m_ShowRatePopup) m_ShowRatePopup();
}

void LevelCompletedScreen::Register() {
    // Binding happens at registration, ahead of the first Show, so the prompt can decide from its
    // saved record.
    if (m_BindRateData) m_BindRateData();
}

engine::Prefab LevelCompletedScreen::Template() {
    return engine::Prefab::Of<LevelCompletedScreen>(
        "LevelCompletedScreen", [](engine::Scene& scene) -> engine::GameObject& {
            engine::GameObject& root = BuildRoot(scene, "LevelCompletedScreen", "LEVEL_COMPLETED_SCREEN");
            root.AddComponent<LevelCompletedScreen>().SetCanvasFromObject();
            ScreenEntrance::Attach(root);
            engine::Transform& r = root.transform();
            // Nearly opaque: the points still floating over the ring when the level ended must not read
            // through the result.
            UiBuilder::Backdrop(scene, "Backdrop", r, {0.12f, 0.20f, 0.46f, 0.96f}, {0.05f, 0.04f, 0.16f, 0.98f});

            // Slow rays behind the stars.
            engine::UiImage& rays = UiBuilder::Picture(scene, "Rays", r, {0.5f, 1.0f}, {0, -590}, {900, 900},
                                                       engine::Sprite::StarShape(16, 900, 0.25f),
                                                       {1.0f, 0.9f, 0.5f, 0.10f});
            engine::Tweens::LocalRotate(rays.transform(), {0, 0, -360}, 40.0f, engine::RotateMode::AddLocal)
                .SetEase(engine::Ease::Linear)
                .SetLoops(-1)
                .SetIgnoreTimeScale();
            // Confetti: a handful of fixed flakes in the ring's colours.
            const engine::Color flakes[] = {{0.96f, 0.36f, 0.42f}, {0.30f, 0.74f, 0.98f}, {0.46f, 0.88f, 0.44f},
                                            {1.0f, 0.80f, 0.28f}, {0.78f, 0.50f, 0.98f}, {1.0f, 0.56f, 0.22f}};
            // None lies on the title.
            const float spots[][3] = {{-420, -170, 20},  {-300, -420, -35}, {330, -200, 50},  {440, -440, -15},
                                      {-460, -560, 70},  {450, -640, 25},   {-360, -830, -60}, {380, -860, 40},
                                      {-180, -150, 10},  {200, -120, -45},  {-470, -1000, 30}, {470, -1040, -25}};
            for (int i = 0; i < 12; ++i)
                UiBuilder::Picture(scene, "Confetti", r, {0.5f, 1.0f}, {spots[i][0], spots[i][1]}, {26, 44},
                                   engine::Sprite::RoundedBox({1, 1}, 5), flakes[i % 6])
                    .transform()
                    .SetLocalEulerAngles({0, 0, spots[i][2]});

            // Three stars, the middle one raised and larger.
            const float stars[][3] = {{-230, -630, 190}, {0, -560, 250}, {230, -630, 190}};
            const float delays[] = {0.0f, 0.12f, 0.24f};
            for (int i = 0; i < 3; ++i) {
                const auto& star = stars[i];
                // The shadow is the star's child, so it lands with it.
                engine::UiImage& image = UiBuilder::Picture(scene, "Star", r, {0.5f, 1.0f}, {star[0], star[1]},
                                                            {star[2], star[2]}, engine::Sprite::StarShape(5, star[2], 0.5f),
                                                            {0.45f, 0.25f, 0.05f, 0.9f});
                image.gameObject().AddComponent<PopIn>().m_Delay = delays[i];
                UiBuilder::Picture(scene, "Face", image.transform(), {0.5f, 0.5f}, {0, 12}, {star[2], star[2]},
                                   engine::Sprite::StarShape(5, star[2], 0.5f), UiBuilder::ACCENT);
            }
            UiBuilder::Title(scene, "Title", r, {0.5f, 1.0f}, {0, -300}, {1040, 150}, 104, "LEVEL_COMPLETE");

            // The level's score and the best one.
            UiBuilder::ScoreCard(scene, root, r, 1010, {0.14f, 0.16f, 0.40f, 1.0f});

            auto& ui = root.AddComponent<LevelCompletedUI>();
            ui.m_NextLevelButton = &UiBuilder::MakeButton(scene, "NextLevelButton", r, {0.5f, 0.0f}, {0, 420},
                                                          {660, 190}, "NEXT_LEVEL", UiBuilder::POSITIVE);
            return root;
        });
}

}  // namespace TarvelFramework
