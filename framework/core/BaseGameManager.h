#pragma once

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/core/BaseState.h"
#include "framework/core/CoreGameplayListenerManager.h"
#include "framework/core/StatesType.h"
#include "framework/save/BaseScoreLoader.h"

#include <memory>
#include <vector>

namespace engine {
class Transform;
}

namespace TarvelFramework {

class AudioManager;
class BaseAdsManager;
class BaseLevelManager;
class BaseScoreManager;
class BaseUIManager;
class GeneralLoader;
class SaveManager;
struct GameConfiguration;

/// The spine of the game: the state machine, the gameplay event bus and the references to every other
/// manager. Exactly one per scene; everything reaches it through Instance() (mostly through Game).
///
/// Manager references are authored and may be empty: an empty one is skipped wherever it would be used.
///
/// The managers above the framework's core are only declared here, so the states and the bus call the game
/// manager without seeing them. The operations that reach them (Start, LeaveGame, the back key and the
/// screens the states ask for, the level events posted as analytics) are defined on top, with those of
/// Game, in framework/facade/ManagerCalls.cpp; the rest in BaseGameManager.cpp beside this header.
class BaseGameManager : public engine::Component {
public:
    /// The registered manager, or the first one found in the current scene when none is registered (which
    /// covers callers that run before the manager's own creation); nullptr when there is none.
    static BaseGameManager* Instance();
    /// Forgets the registered manager (part of the process reset; the next Instance() searches again).
    static void ResetInstance() { _instance.Reset(); }

    /// The event bus, created when the manager is created; nullptr before that.
    CoreGameplayListenerManager* ListenerManager() const { return m_ListenerManager.get(); }
    void SetListenerManager(std::unique_ptr<CoreGameplayListenerManager> bus) { m_ListenerManager = std::move(bus); }

    /// The save's general record, bound under "GeneralLoader" on first use and cached. Without a save
    /// manager it is a fresh default record that is never written.
    std::shared_ptr<TarvelFramework::GeneralLoader> GeneralLoader();

    /// Exits the current state (if any) and enters the asset of `stateType`. With no asset of that type
    /// the machine is left with no current state. Changing to the current state exits and re-enters it.
    /// Asked from a state's OnExit/OnEnter, the change is queued and runs once the current one has finished
    /// (its OnEnter included); several queued changes run in the order they were asked.
    void ChangeState(StatesType stateType);

    /// Back to the home screen: an interstitial when due, the level index reset, OnRestartGame.
    void LeaveGame();
    /// One life less in the gameplay state; the game is lost at 0. Ignored in any other state.
    void LoseGameAction();
    /// Adds lives in the gameplay state. Ignored in any other state.
    void GainLives(int lives);
    /// Enters the level-completed state, then posts the level-won event.
    void LevelCompletedAction();

    /// The current state; nullptr before the first change or after a change to a missing state.
    BaseState* CurrentState() const { return m_CurrentState; }
    /// The state left by the latest change (during the entry of the current one too); nullptr before
    /// the second change.
    BaseState* PreviousState() const { return m_PreviousState; }
    /// The current state's type name ("HOME_STATE" ...), or "NONE" without a current state.
    const char* CurrentStateName() const;

    // What the states ask of the managers above the core.
    /// The back key went down and belongs to an ad under way or to a visible popup window (which has
    /// answered it), so the state must not act on it.
    bool BackKeyTakenByAdOrPopup();
    /// The UI manager holds a screen of the class of `screenTemplate`'s main component.
    bool HasScreenInstance(const engine::Prefab& screenTemplate);
    /// That screen; empty when there is none.
    engine::Ref<engine::Component> ScreenInstance(const engine::Prefab& screenTemplate);
    /// Where state screens are copied: under the UI manager; nullptr without one.
    engine::Transform* ScreenParent();

    /// Adds an authored state asset and returns it; the manager owns it.
    template <class State>
    State& AddState(std::unique_ptr<State> state) {
        State& ref = *state;
        m_States.push_back(std::move(state));
        return ref;
    }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Authored.
    StatesType m_InitialState = StatesType::HOME_STATE;
    std::vector<std::unique_ptr<BaseState>> m_States;
    engine::Ref<BaseLevelManager> m_BaseLevelManager;
    engine::Ref<BaseAdsManager> m_BaseAdsManager;
    std::shared_ptr<GameConfiguration> m_GameConfiguration;
    engine::Ref<BaseUIManager> m_BaseUiManager;
    engine::Ref<AudioManager> m_AudioManager;
    engine::Ref<SaveManager> m_SaveManager;
    engine::Ref<BaseScoreManager> m_BaseScoreManager;
    /// A soft-launch build hides the interface parts marked with SoftLauncherListener.
    bool m_SoftLaunchBuild = false;

    // Run time.
    /// The highest scores reached in this run of the app; never saved.
    BaseScoreLoader m_SessionValues;

private:
    BaseState* GetState(StatesType stateType) const;
    void ChangeState(BaseState* state);
    /// Posts a level moment of the bus as its analytics event.
    static void PostLevelEvent(CoreGameplayListenerManager::LevelEvent event);
    engine::Routine BannerRoutine();

    BaseState* m_CurrentState = nullptr;
    BaseState* m_PreviousState = nullptr;
    std::vector<BaseState*> m_StateQueue;  // changes asked for while one runs
    bool m_ChangingState = false;
    std::unique_ptr<CoreGameplayListenerManager> m_ListenerManager;
    std::shared_ptr<TarvelFramework::GeneralLoader> m_GeneralLoader;

    static engine::Ref<BaseGameManager> _instance;
};

}  // namespace TarvelFramework
