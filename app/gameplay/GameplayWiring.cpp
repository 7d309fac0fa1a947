#include "app/gameplay/GameplayWiring.h"

#include "app/gameplay/GameplayTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "framework/core/BaseGameManager.h"
#include "framework/core/BaseState.h"
#include "framework/ui/BaseUIManager.h"
#include "framework/core/IScreen.h"
#include "framework/ui/PopupManager.h"
#include "game/play/FaceController.h"
#include "game/play/GameplayController.h"
#include "game/play/OrbitalController.h"
#include "game/play/ProjectileLauncher.h"
#include "game/play/ScoreController.h"
#include "game/view/CameraShake.h"
#include "game/view/FXController.h"
#include "game/view/FaceView.h"
#include "game/view/GameFaceUI.h"
#include "game/view/GameplayScreen.h"
#include "game/view/GameplaySound.h"
#include "game/view/ScoreFeedback.h"
#include "game/view/ThrowButton.h"

namespace app {

using namespace engine;

namespace {

/// The gameplay is in front: the playing state is current (no popup state, no lost or won screen over it)
/// and its screen is shown. Without a game manager (a bare test scene) only the screen counts.
/// `seen`/`object`: the screen last asked about and the component that is it, kept between frames (the
/// cross-cast from the screen's interface to its component is only made again for another screen).
bool GameplayInFront(const Ref<TarvelFramework::IScreen>& screen, const TarvelFramework::IScreen*& seen,
                     Ref<Component>& object) {
    if (!screen) return false;
    auto* gm = TarvelFramework::BaseGameManager::Instance();
    if (gm && (!gm->CurrentState() || gm->CurrentState()->m_StateType != TarvelFramework::StatesType::PLAYING_STATE))
        return false;
    // A window over the gameplay (a power-up offer, an error) keeps the space key from throwing under it.
    if (gm && gm->m_BaseUiManager && gm->m_BaseUiManager->PopupManager() && gm->m_BaseUiManager->PopupManager()->AnyPopupVisible())
        return false;
    if (screen.Get() != seen || !object) {
        seen = screen.Get();
        object = dynamic_cast<Component*>(screen.Get());
    }
    if (object) return object->gameObject().activeInHierarchy();
    return true;
}

}  // namespace

void WireArena(GameplayArena& arena) {
    GameplayController& controller = *arena.controller;
    for (const PowerUpKind* kind : PowerUpTable()) controller.AddPowerUp(*kind);
    GameplayEvents& events = controller.Events();
    const Ref<IGameplay> gameplay(controller, &controller);
    if (arena.launcher) arena.launcher->m_Gameplay = gameplay;
    if (arena.orbit) arena.orbit->m_Gameplay = gameplay;
    if (arena.score) controller.SetScoreController(*arena.score);
    Ref<GameplayController> self = &controller;
    controller.m_GameplayInFront = [self, seen = static_cast<const TarvelFramework::IScreen*>(nullptr),
                                    object = Ref<Component>()]() mutable {
        return self && GameplayInFront(self->m_GameplayScreen, seen, object);
    };

    if (arena.sound) arena.sound->Listen(events);
    if (arena.fx) arena.fx->Listen(events);
    if (arena.face)
        if (auto* picture = arena.face->GetComponent<TarvelFramework::GameFaceUI>()) picture->Observe(*arena.face);
    if (arena.shake) arena.shake->Listen(controller);
}

void WireScreen(TarvelFramework::GameplayScreen& screen, const GameplayArena& arena, const std::vector<const PowerUpKind*>& kinds) {
    GameplayController* controller = arena.controller.Get();
    if (!controller) return;
    for (size_t i = 0; i < screen.m_PowerUps.size() && i < kinds.size(); ++i) {
        TarvelFramework::PowerUpController* powerUp = screen.m_PowerUps[i].Get();
        if (!powerUp) continue;
        if (arena.sound) arena.sound->Listen(*powerUp);
        controller->AddPowerUp(*kinds[i], powerUp);
    }
    if (ScoreController* score = screen.m_ScoreController.Get()) {
        controller->SetScoreController(*score);
        if (auto* feedback = score->GetComponent<ScoreFeedback>()) feedback->Listen(controller->Events());
    }
    screen.Listen(*controller);
    if (arena.sound && screen.m_WaveFeedbackComponent) arena.sound->Listen(*screen.m_WaveFeedbackComponent);
    std::vector<ThrowButton*> throws;
    screen.gameObject().GetComponentsInChildren(throws, true);
    for (ThrowButton* control : throws) control->m_Gameplay = controller;
    if (screen.m_FaceView && arena.face) screen.m_FaceView->Attach(*arena.face);
}

Prefab WiredGameplayScreen(const GameplayArena& arena, std::vector<const PowerUpKind*> kinds,
                           std::shared_ptr<const TarvelFramework::FaceUIDescriptor> faces) {
    const Prefab screen = GameplayScreenTemplate(std::move(faces), kinds);
    const GameplayArena wired = arena;
    return Prefab::Of<TarvelFramework::GameplayScreen>(screen.Name(), [screen, wired, kinds](Scene& scene) -> GameObject& {
        GameObject& root = screen.Build(scene);
        if (auto* gameplayScreen = root.GetComponent<TarvelFramework::GameplayScreen>()) WireScreen(*gameplayScreen, wired, kinds);
        return root;
    });
}

}  // namespace app
