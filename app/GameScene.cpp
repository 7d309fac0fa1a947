/*
 * Sets up the scene objects of the game once, then hands out a recipe for the playing screen that
 * goes with them. Build makes the camera, background, arena, run tally and auto-play view in that
 * order and joins them by references. PlayingScreen captures a copy of the arena's handles, so it
 * has to be called on a world that Build has filled. The score controller links the two: Build
 * removes the arena's own, and each screen made from the prefab brings a new one.
 */
#include "app/GameScene.h"

#include "app/GameAutoPlayView.h"
#include "app/gameplay/EffectTemplates.h"
#include "app/gameplay/GameplayScreenTemplate.h"
#include "app/gameplay/GameplayWiring.h"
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
#include "game/play/PowerUpKind.h"
#include "game/play/PowerUpTable.h"
#include "game/view/GameplayScreen.h"
#include "game/view/ScoreFeedback.h"

namespace app {

using namespace engine;

namespace {

/// Counts what the run does from the gameplay's events, for the run summary.
void CountRun(GameplayController& controller, const std::shared_ptr<RunTally>& tally) {
    GameplayEvents& events = controller.Events();
    // The handlers hold the tally weakly, so they don't prolong its life: once the last owner lets
    // go, an event that still arrives counts nothing.
    std::weak_ptr<RunTally> weak = tally;
    // Turns a field of the tally into a handler that adds one to it: count(&RunTally::throws)
    // called three times takes throws from 0 to 3.
    auto count = [weak](int RunTally::*field) {
        return [weak, field] {
            if (auto t = weak.lock()) ++(t.get()->*field);
        };
    };
    events.thrown.Add(controller, count(&RunTally::throws));
    events.hit.Add(controller, [c = count(&RunTally::hits)](int, int) { c(); });
    // A miss is counted per combo reset, so the number follows whatever makes the controller raise
    // that event.
    events.comboReset.Add(controller, count(&RunTally::misses));
    events.lifeLost.Add(controller, count(&RunTally::livesLost));
    events.waveCompleted.Add(controller, count(&RunTally::wavesCompleted));
    events.levelWon.Add(controller, count(&RunTally::levelsCompleted));
    events.continued.Add(controller, count(&RunTally::continues));
    // Both counters are made once, at subscription; a power-up whose name matches neither adds to
    // no field.
    events.powerUpStarted.Add(controller, [bombs = count(&RunTally::bombsUsed), slowdowns = count(&RunTally::slowdownsUsed)](
                                              const PowerUpKind& kind) {
        if (kind.m_Name == PowerUpNames::bomb) bombs();
        if (kind.m_Name == PowerUpNames::slowdown) slowdowns();
    });
}

}  // namespace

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
    // Called by hand once the camera and the follow flag are set, so that it runs with both in
    // place.
    backgroundController->OnValidate();
    world.background = backgroundController;

    world.arena = BuildArena(scene, content);
    GameplayController& controller = *world.arena.controller;
    // The playing screen draws the face (FaceView), in design pixels: the hit's punch is measured there.
    if (world.arena.face) world.arena.face->m_PunchDistance = 14.0f;
    controller.m_Camera = &cameraObject.transform();
    // The score lives on the playing screen; the arena's own stand-in goes.
    if (world.arena.score) scene.Destroy(*world.arena.score);
    // Both handles to the arena's score are cleared after the destroy, which still needs the
    // first; the controller then has no score controller until a playing screen is made.
    world.arena.score.Reset();
    controller.m_ScoreController.Reset();

    world.tally = std::make_shared<RunTally>();
    CountRun(controller, world.tally);

    auto& view = scene.CreateGameObject("AutoPlayView").AddComponent<GameAutoPlayView>();
    view.m_Controller = &controller;
    // The view is both a component and an IAutoPlayView, so the handle is given the object in each
    // role.
    world.view = Ref<app::IAutoPlayView>(view, &view);
    return world;
}

Prefab GameWorld::PlayingScreen(const GameContent& content) const {
    const Prefab screen = GameplayScreenTemplate();
    // The prefab's function may run long after this call, so it captures copies of the arena
    // handles and score data instead of reaching back into this world or `content`.
    const GameplayArena wired = arena;
    const ScoreData scoreData = content.m_ScoreData;
    return Prefab::Of<TarvelFramework::GameplayScreen>(
        screen.Name(), [screen, wired, scoreData](Scene& scene) -> GameObject& {
            GameObject& root = screen.Build(scene);
            // The points of a hit float up from the score's place on the screen.
            Transform* place = root.transform().Find(BONUS_POINTS_NAME);
            // Without the bonus points object in the template, the score components go on the
            // screen's root.
            GameObject& scoreObject = place ? place->gameObject() : root;
            auto& score = scoreObject.AddComponent<ScoreController>();
            score.m_ScoreData = scoreData;
            auto& feedback = scoreObject.AddComponent<ScoreFeedback>();
            gameplay::ConfigureScoreFeedback(feedback);
            feedback.m_ScoreUI = root.GetComponent<TarvelFramework::ScoreUI>();
            if (Transform* combo = root.transform().Find(COMBO_LABEL_NAME)) feedback.m_ComboField = combo->gameObject().GetComponent<Text>();
            if (auto* gameplayScreen = root.GetComponent<TarvelFramework::GameplayScreen>()) {
                // Set before WireScreen, which gets a screen that already has its score
                // controller.
                gameplayScreen->m_ScoreController = &score;
                WireScreen(*gameplayScreen, wired);
            }
            return root;
        });
}

}  // namespace app
