#include "app/GameScene.h"

#include "app/GameAutoPlayView.h"
#include "app/gameplay/EffectTemplates.h"
#include "app/gameplay/GameplayScreenTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "framework/ui/ScoreUI.h"
#include "game/model/GameContent.h"
#include "game/model/ScoreIds.h"
#include "game/play/FaceController.h"
#include "game/play/GameplayController.h"
#include "game/play/ScoreController.h"
#include "game/view/BackgroundController.h"
#include "game/view/GameplayScreen.h"

namespace app {

using namespace engine;

GameWorld GameWorld::Build(Scene& scene, const GameContent& content) {
    GameWorld world;
    GameObject& cameraObject = scene.CreateGameObject("Main Camera");
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.SetBackgroundColor({0.05f, 0.04f, 0.12f});
    camera.SetOrthographicSize(GameplayFraming::CameraSize);
    cameraObject.transform().SetPosition({0, GameplayFraming::CameraHeight, 0});
    // A window of another shape than the design area shows the background beside it, not black bars.
    camera.SetFillsWindow(true);
    world.camera = &camera;

    GameObject& background = scene.Instantiate(gameplay::BackgroundTemplate());
    background.transform().SetPosition({0, GameplayFraming::CameraHeight, 0});
    auto* backgroundController = background.GetComponent<BackgroundController>();
    backgroundController->m_Camera = &camera;
    backgroundController->m_FollowWindow = true;
    backgroundController->OnValidate();
    world.background = backgroundController;

    world.arena = BuildArena(scene, content);
    GameplayController& controller = *world.arena.controller;
    // The playing screen draws the face (FaceView), in design pixels: the hit's punch is measured there.
    if (world.arena.face) world.arena.face->m_PunchDistance = 14.0f;
    controller.m_Camera = &cameraObject.transform();
    // The score lives on the playing screen; the arena's own stand-in goes.
    if (world.arena.score) scene.Destroy(*world.arena.score);
    world.arena.score.Reset();
    controller.m_ScoreController.Reset();

    world.tally = std::make_shared<RunTally>();
    std::weak_ptr<RunTally> tally = world.tally;
    controller.m_OnRunEvent = [tally](GameplayController::RunEvent event) {
        auto t = tally.lock();
        if (!t) return;
        using E = GameplayController::RunEvent;
        switch (event) {
            case E::Throw: ++t->throws; break;
            case E::Hit: ++t->hits; break;
            case E::Miss: ++t->misses; break;
            case E::LifeLost: ++t->livesLost; break;
            case E::WaveCompleted: ++t->wavesCompleted; break;
            case E::LevelCompleted: ++t->levelsCompleted; break;
            case E::Bomb: ++t->bombsUsed; break;
            case E::SlowDown: ++t->slowdownsUsed; break;
            case E::Continue: ++t->continues; break;
        }
    };

    auto& view = scene.CreateGameObject("AutoPlayView").AddComponent<GameAutoPlayView>();
    view.m_Controller = &controller;
    world.view = Ref<app::IAutoPlayView>(view, &view);
    return world;
}

Prefab GameWorld::PlayingScreen(const GameContent& content) const {
    const Prefab screen = GameplayScreenTemplate();
    const Ref<GameplayController> controller = arena.controller;
    const ScoreData scoreData = content.m_ScoreData;
    return Prefab::Of<TarvelFramework::GameplayScreen>(
        screen.Name(), [screen, controller, scoreData](Scene& scene) -> GameObject& {
            GameObject& root = screen.Build(scene);
            // The points of a hit float up from the controller's place on the screen.
            Transform* place = root.transform().Find(BONUS_POINTS_NAME);
            auto& score = (place ? place->gameObject() : root).AddComponent<ScoreController>();
            gameplay::ConfigureScoreController(score);
            score.m_ScoreData = scoreData;
            score.m_ScoreUI = root.GetComponent<TarvelFramework::ScoreUI>();
            if (Transform* combo = root.transform().Find(COMBO_LABEL_NAME)) score.m_ComboField = combo->gameObject().GetComponent<Text>();
            if (auto* gameplayScreen = root.GetComponent<TarvelFramework::GameplayScreen>())
                gameplayScreen->m_ScoreController = &score;
            if (controller) controller->m_ScoreController = &score;
            return root;
        });
}

}  // namespace app
