#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "framework/core/ICoreGameplayListener.h"
#include "game/model/DifficultyScale.h"
#include "game/model/GameSettings.h"
#include "game/model/LevelData.h"
#include "game/model/ProjectileType.h"
#include "game/model/ShieldRunState.h"
#include "game/model/SurfaceCircleWave.h"
#include "game/play/GameplayEvents.h"
#include "game/play/IGameplay.h"

namespace engine {
class GameObject;
class Transform;
}
namespace TarvelFramework {
class IScreen;
class PowerUpController;
}
class FaceController;
class OrbitalController;
class ProjectileLauncher;
class ScoreController;
class ShieldController;
class ShieldPiece;
struct PowerUpKind;

/// Runs a level from its load to its end: draws the waves and the level's palette, builds a ring for every
/// wave, fills the launcher, sets up the orbit, turns throws into launcher calls and hits and misses into
/// combo, rainbows and lost lives. It owns the gameplay time scale the ring and the orbit run at.
///
/// World and screen: the ring, the bubbles, the launcher and the orbit are world objects centred on the
/// face's world position; the face's collider is where the face is drawn. The routines of things that must
/// outlive their object (a wave's intro, a bubble's outcome, a broken piece's removal) run on this
/// component.
///
/// Rules and state only: what a player sees and hears of it is raised through Events() (GameplayEvents) for
/// the views to show. Its parts get the gameplay (IGameplay) handed over where the scene is wired
/// (app/gameplay), and so do the power-ups (AddPowerUp) and the question whether the gameplay is in front.
class GameplayController : public engine::Component,
                           public TarvelFramework::ICoreGameplayListener,
                           public IGameplay {
public:
    // Authored.
    /// The game's settings; must outlive the controller (the loaded content holds them).
    const GameSettings* m_GameSettings = nullptr;
    engine::Ref<ProjectileLauncher> m_ProjectileLauncher;
    engine::Ref<FaceController> m_FaceController;
    engine::Ref<OrbitalController> m_OrbitalController;
    /// The ring template (its root carries a ShieldController with eight pieces).
    engine::Prefab m_ShieldControllerTemplate;
    /// Pieces per ring, for the face's goal.
    int m_PiecesPerRing = 8;
    /// Shaken on a lost life, with this strength (world units) for this long (seconds); may be empty.
    engine::Ref<engine::Transform> m_Camera;
    float m_CameraShakeIntensity = 0.1f;
    float m_CameraShakeDuration = 0.3f;
    /// Combo and score; may be empty. Raises its scores through Events() once handed over (SetScoreController).
    engine::Ref<ScoreController> m_ScoreController;
    /// The analytics service's object, activated when the player allows analytics; may be empty.
    engine::Ref<engine::GameObject> m_AnalyticsObject;
    /// Seconds of game time the wave banner shows before the ring comes.
    float m_WaveIntroSeconds = 1.0f;
    /// Seconds from the level's last piece to the level's completion when the face has no completion effect
    /// to wait for.
    float m_LevelCompleteDelay = 1.0f;
    /// Whether the gameplay is in front of the player (its screen shown, no window over it): the space key
    /// throws only then. Set where the scene is wired; without one the key never throws.
    std::function<bool()> m_GameplayInFront;

    // Run state.
    engine::Ref<ShieldController> m_ShieldControllerCurrent;
    const LevelData* m_LevelDataCurrent = nullptr;
    std::vector<const GameSettings::ShieldType*> m_ShieldTypes;
    bool m_InputLocked = false;
    engine::Ref<TarvelFramework::IScreen> m_GameplayScreen;
    std::vector<const SurfaceCircleWave*> m_Waves;
    float m_TimeScale = 1.0f;
    float m_OriginalTimeScaleValue = 1.0f;
    int m_WaveQuantity = 0;
    std::vector<DifficultyScale> m_WavesDifficultyScales;
    const SurfaceCircleWave* m_LastWave = nullptr;
    engine::Vector3 m_LauncherPosition{};
    /// The released blocks of this run, held beside the content.
    ShieldRunState m_ShieldRunState;

    /// The registered instance; without one, the first GameplayController of the current scene (then
    /// registered). Null when there is none. For callers outside the game: the game's own parts are handed
    /// the gameplay where the scene is wired.
    static GameplayController* Instance();
    /// Forgets the registered instance (part of the process reset).
    static void ResetInstance();

    bool InputLocked() const { return m_InputLocked; }
    void InputLocked(bool locked) { m_InputLocked = locked; }
    ShieldController* ShieldControllerCurrent() const;
    /// The power-up controls may be used: from the moment a wave is ready until it ends (and never before
    /// a gameplay screen is bound again or after a restart). The power-ups' buttons follow it.
    bool PowerUpsInteractable() const { return m_PowerUpsInteractable; }
    /// The level's last piece has broken: what is still in flight no longer counts.
    bool LevelPiecesDone() const { return m_LevelPiecesDone; }
    /// The level's own time scale, which every throw puts back.
    float LevelTimeScale() const { return m_OriginalTimeScaleValue; }
    /// Sets the gameplay time scale until the next throw (a power-up's use).
    void SetTimeScale(float timeScale) { m_TimeScale = timeScale; }

    /// What a player can see before a throw: whether a throw would go now, the loaded bubble's colour and
    /// kind, and the piece it would meet if thrown now (from the ring's turn during the last frame; null
    /// over a gap, where the bubble reaches the face). The autoplay player decides its throws from it.
    struct ThrowPreview {
        bool canThrow = false;
        ColorGroup group = ColorGroup::Group_A;
        ProjectileType kind = ProjectileType::DEFAULT;
        ShieldPiece* piece = nullptr;
        /// The piece is of the bubble's colour, or the bubble is a rainbow and the piece not blocked.
        bool wouldHit = false;
        /// Where the bubble leaves from (world), how fast it flies straight up (world units per second of
        /// game time), its collider's radius in the world, and the gameplay time scale the ring and the
        /// orbit will run at while it flies (a throw ends a slow-down). Zero speed without a loaded bubble.
        engine::Vector3 from{};
        float speed = 0.0f;
        float radius = 0.0f;
        float flightTimeScale = 1.0f;
    };
    ThrowPreview PreviewThrow() const;

    // Operations for the other parts of the gameplay.
    void ThrowBubble();
    void CheckBlocks();
    /// Starts analytics when the saved settings allow them (also called when the player accepts).
    void InitAnalytics();
    /// The power-up buttons' activations: the slow-down's and the bomb's rows of the power-up table.
    void PowerUpSlowDown();
    void PowerUpBomb();
    /// Plays `waves` as a level at the given ring speed, with the level's palette drawn afresh: the load of
    /// a level without its draw, for tools and tests that need known waves.
    void PlayWaves(std::vector<const SurfaceCircleWave*> waves, float speed = 1.0f);

    // Power-ups.
    /// Takes `kind` (which must outlive the controller) as one of the gameplay's power-ups, with `button`
    /// as its button when given (again for a kind already taken: the button is replaced). A use of the
    /// button starts the kind, the gameplay enables and disables the button, the first level resets its
    /// count, and a press that cannot start spends nothing. The first power-up's button also gives the
    /// launcher its height at every level load.
    void AddPowerUp(const PowerUpKind& kind, TarvelFramework::PowerUpController* button = nullptr);
    /// Starts a use of `kind` when it can start now; false otherwise (nothing happens then).
    bool StartPowerUp(const PowerUpKind& kind);
    /// Whether a use of `kind` would start now.
    bool CanStartPowerUp(const PowerUpKind& kind) const;
    /// A use of `kind` is in effect (until the next throw or the level's end).
    bool PowerUpInEffect(const PowerUpKind& kind) const;
    /// The registered power-up named `name`, or null.
    const PowerUpKind* PowerUpNamed(const std::string& name) const;
    /// Hands `score` the events to raise its scores through, and makes it the controller's score.
    void SetScoreController(ScoreController& score);

    // IGameplay.
    GameplayEvents& Events() override { return m_Events; }
    float TimeScale() const override { return m_TimeScale; }
    void StartRoutine(engine::Routine routine) override;
    /// Counts the waves ended or abandoned in this run; a bubble remembers the value it was thrown at.
    int WaveSerial() const override { return m_WaveSerial; }
    /// A piece broke: one point on the face.
    void Point(const GameSettings::ShieldType* shieldType) override;
    /// A bubble was lost.
    void Kill() override;
    void RainbowCollected() override;
    FaceController* Face() const override;

    // ICoreGameplayListener.
    void LoadLevel(int levelIndex) override;
    void OnRewardAdsCompleted() override;
    void OnRestartGame() override;
    void OnPauseGame() override;
    void OnResumeGame() override;
    void OnNextLevelCallback() override {}
    void OnScreenBind(engine::Ref<TarvelFramework::IScreen> screen) override;
    void OnLifeNumberUpdate(int mCurrentLives) override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct PowerUpSlot {
        const PowerUpKind* kind = nullptr;
        engine::Ref<TarvelFramework::PowerUpController> button;
        /// A use started and not yet ended.
        bool inEffect = false;
    };

    void ResetForLevel();
    void BeginLevel();
    engine::Routine RunNextWave();
    void StartNextWave();
    /// Stops a pending wave intro, takes the current ring away and empties the launcher.
    void ClearLastSetup();
    void WaveCompleted();
    void GetResult(bool result);
    void OnPointsCompleted();
    /// Puts the launcher at the height of the first power-up's button and remembers where (m_LauncherPosition).
    void PlaceLauncher();
    void PostAnalyticEvent();
    /// Ends the power-ups in effect without their endings and holds every button disabled (a load, a restart).
    void EndPowerUpsQuietly();
    /// Ends the power-ups in effect at a throw.
    void EndPowerUpsAtThrow();
    void ButtonInterectable(bool interactable);
    PowerUpSlot* SlotOf(const PowerUpKind& kind);
    const PowerUpSlot* SlotOf(const PowerUpKind& kind) const;

    GameplayEvents m_Events;
    std::vector<PowerUpSlot> m_PowerUps;
    engine::RoutineId m_WaveRoutine;
    bool m_LevelPiecesDone = false;
    int m_WaveSerial = 0;
    bool m_PowerUpsInteractable = false;
};
