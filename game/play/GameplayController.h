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

namespace engine {
class GameObject;
class Transform;
}
namespace TarvelFramework {
class IScreen;
class GameplayScreen;
}
class FaceController;
class OrbitalController;
class ProjectileLauncher;
class ScoreController;
class ShieldController;
class ShieldPiece;

/// Runs a level from its load to its end: draws the waves and the level's palette, builds a ring for every
/// wave, fills the launcher, sets up the orbit, turns throws into launcher calls and hits and misses into
/// combo, rainbows and lost lives. It owns the gameplay time scale the ring and the orbit run at.
///
/// World and screen: the ring, the bubbles, the launcher and the orbit are world objects centred on the
/// face's world position; the face's collider is where the face is drawn. The routines of things that must
/// outlive their object (a wave's intro, a bubble's outcome, a broken piece's removal) run on this
/// component.
///
/// The bound gameplay screen (GameplayScreen) shows the wave banners, the life and damage feedback and the
/// power-up buttons and effect; without one (a bare test scene) those are skipped. The analytics of a lost
/// wave are not written yet; their place is marked in the source.
class GameplayController : public engine::Component, public TarvelFramework::ICoreGameplayListener {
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
    /// Shaken on a lost life.
    engine::Ref<engine::Transform> m_Camera;
    float m_CameraShakeIntensity = 0.1f;
    float m_CameraShakeDuration = 0.3f;
    /// Combo and score; may be empty.
    engine::Ref<ScoreController> m_ScoreController;
    /// The analytics service's object, activated when the player allows analytics; may be empty.
    engine::Ref<engine::GameObject> m_AnalyticsObject;
    /// Seconds of game time the wave banner shows before the ring comes.
    float m_WaveIntroSeconds = 1.0f;
    /// Seconds from the level's last piece to the level's completion (the face's completion effect).
    float m_LevelCompleteDelay = 1.0f;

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

    /// Told the identifier of every sound the gameplay plays (for tests and the run summary); may be empty.
    std::function<void(const std::string&)> m_OnSoundPlayed;
    /// What the run does, as it happens, for the run summary and tools.
    enum class RunEvent { Throw, Hit, Miss, LifeLost, WaveCompleted, LevelCompleted, Bomb, SlowDown, Continue };
    /// Told every RunEvent; may be empty.
    std::function<void(RunEvent)> m_OnRunEvent;

    /// The registered instance; without one, the first GameplayController of the current scene (then
    /// registered). Null when there is none.
    static GameplayController* Instance();
    /// Forgets the registered instance (part of the process reset).
    static void ResetInstance();
    /// The gameplay time scale of the instance; 1 without one.
    static float CurrentTimeScale();

    bool InputLocked() const { return m_InputLocked; }
    void InputLocked(bool locked) { m_InputLocked = locked; }
    ShieldController* ShieldControllerCurrent() const;
    float TimeScale() const { return m_TimeScale; }
    /// The power-up controls may be used: from the moment a wave is ready until it ends (and never before
    /// a gameplay screen is bound again or after a restart). The gameplay screen's buttons follow it.
    bool PowerUpsInteractable() const { return m_PowerUpsInteractable; }
    /// Counts the waves ended or abandoned in this run; a bubble remembers the value it was thrown at.
    int WaveSerial() const { return m_WaveSerial; }
    /// The level's last piece has broken: what is still in flight no longer counts.
    bool LevelPiecesDone() const { return m_LevelPiecesDone; }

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
    /// A piece broke: one point on the face.
    void Point(const GameSettings::ShieldType* shieldType);
    /// A bubble was lost.
    void Kill();
    void CheckBlocks();
    /// Starts analytics when the saved settings allow them (also called when the player accepts).
    void InitAnalytics();
    void PowerUpSlowDown();
    void PowerUpBomb();
    void PlayLoopSfx(const std::string& id);
    /// Plays `waves` as a level at the given ring speed, with the level's palette drawn afresh: the load of
    /// a level without its draw, for tools and tests that need known waves.
    void PlayWaves(std::vector<const SurfaceCircleWave*> waves, float speed = 1.0f);
    /// Plays a one-shot sound of the gameplay (pitch 1).
    static void PlayFX(const std::string& id);
    static void StopFX(const std::string& id);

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
    void ResetForLevel();
    void BeginLevel();
    engine::Routine RunNextWave();
    void StartNextWave();
    /// Stops a pending wave intro, takes the current ring away and empties the launcher.
    void ClearLastSetup();
    void WaveCompleted();
    void GetResult(bool result);
    void OnPointsCompleted();
    /// Puts the launcher at the bomb control's height and remembers where (m_LauncherPosition).
    void PlaceLauncher();
    void PostAnalyticEvent();
    /// The bound screen when it is the gameplay screen (tests bind other screens).
    TarvelFramework::GameplayScreen* Screen() const;
    /// Ends an active power-up without its end sound: loops stopped, effect off, buttons held disabled.
    void EndPowerUpsQuietly();

    engine::RoutineId m_WaveRoutine;
    bool m_LevelPiecesDone = false;
    int m_WaveSerial = 0;
    bool m_PowerUpsInteractable = false;
    /// The slow-down and the bomb each once per wave at most, until the next throw.
    bool m_SlowDownUsable = false;
    bool m_BombUsable = false;
    void ButtonInterectable(bool interactable);
    void Tell(RunEvent event) {
        if (m_OnRunEvent) m_OnRunEvent(event);
    }
};
