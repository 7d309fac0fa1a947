#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenClock.h"
#include "game/model/GameSettings.h"
#include "game/model/ShieldInfo.h"
#include "game/model/SlotInfo.h"
#include "game/model/SurfaceCircleWave.h"

namespace engine {
class Transform;
}
class IGameplay;
class ShieldPiece;
class ShieldRunState;

/// The ring of eight pieces around the face. A fresh copy of the ring template is made for every wave; it
/// turns its root through the wave's rotation patterns, one burst after another, on a clock of its own
/// that runs at the gameplay time scale, couples the spin sound to how fast it turns, punches itself when a
/// piece breaks, and tells the launcher after every break and the gameplay controller after the last.
///
/// The gameplay that runs the ring (m_Gameplay, handed over before Init) gives it its time scale and the
/// events its spin and its pieces raise; a ring without one turns at time scale 1 and raises nothing.
class ShieldController : public engine::Component {
public:
    using Callback = std::function<void()>;

    // Authored (the ring template).
    /// The root the pieces sit under; the patterns turn it.
    engine::Ref<engine::Transform> m_ShieldRoot;
    /// The eight pieces in slot order; a piece leaves the list when it breaks.
    std::vector<engine::Ref<ShieldPiece>> m_ShieldPieces;
    /// Scale of the impulse given to a broken piece's fragments.
    float m_BrokenForce = 1.0f;
    /// Height (world units) and duration (seconds) of the punch on every break.
    float m_PunchIntensity = 1.0f;
    float m_PunchSpeed = 0.2f;
    /// Misses on a wrong piece show their effect here; forced breaks aim at it.
    engine::Ref<engine::Transform> m_HitPoint;
    /// Looks of normal and blocked pieces.
    SlotInfo m_SlotInfo;

    // Run state.
    bool m_Initialized = false;
    int32_t m_AnimationSequenceIndex = 0;
    std::vector<const GameSettings::ShieldType*> m_ShieldTypes;
    const SurfaceCircleWave* m_WaveData = nullptr;
    Callback m_OnWaveCompletedCallback;
    /// Told after every break (the launcher refills its queue there).
    Callback m_OnBreakPieceCallback;
    /// The root's rotation about the view axis at the previous rotation update, degrees.
    float m_LastRotation = 0.0f;
    /// The gameplay that runs the ring; may be empty.
    engine::Ref<IGameplay> m_Gameplay;

    bool isPlaying() const { return m_IsPlaying; }
    /// The spin sound's pitch and volume raised at the last rotation update.
    float spinPitch() const { return m_SpinPitch; }
    float spinVolume() const { return m_SpinVolume; }

    /// Sets the ring up for a wave and starts turning. The pieces play with `runState`'s records of the
    /// wave's slots (so a release is remembered for the run); without one, with copies of the ring's own.
    /// `shieldTypes` is the level's palette indexed by colour-group number; its entries must outlive the ring.
    void Init(const SurfaceCircleWave& waveData, std::vector<const GameSettings::ShieldType*> shieldTypes,
              Callback onWaveCompletedCallback, ShieldRunState* runState = nullptr);
    /// Starts the current pattern unless one is running.
    void Play();
    /// Ends the running pattern's bookkeeping (the sequence itself is left alone).
    void Stop();
    /// A piece has broken (called by the piece).
    void Break(ShieldPiece& piece);
    /// Lets every remaining piece, in slot order, check whether its block is released.
    void CheckBlocks();
    /// Breaks every remaining piece at the hit point.
    void ForceCompleteWave();
    /// Switches the simulation of the pieces' own bodies (their contact shapes do not depend on it).
    void SetPiecesPhysicsSimulation(bool enabled);
    void OnPauseGame();
    void OnResume();

    /// The unbroken piece that covers the world direction `worldDegrees` from the ring's centre (0 is +x,
    /// 90 up), or null over a gap. What a player sees: the autoplay player aims with it.
    ShieldPiece* PieceAtWorldAngle(float worldDegrees) const;
    /// How fast the ring turned during the last frame, degrees per second (counter-clockwise positive).
    float AngularVelocity() const { return m_AngularVelocity; }
    /// How far the root will have turned (degrees, counter-clockwise positive) `seconds` of game time from
    /// now at the current gameplay time scale, from the patterns still to play (a pattern drawn at random
    /// next is not known yet: the ring counts as standing from there).
    float TurnAhead(float seconds) const;
    /// The same, at the gameplay time scale `timeScale` rather than the current one: a throw ends a
    /// slow-down, so the ring turns at the level's speed while the bubble flies.
    float TurnAhead(float seconds, float timeScale) const;

    /// Whether the patterns of `wave` bring every slot past the launch line (straight below the ring): a
    /// wave that sweeps back and forth over less cannot be completed by straight throws. The content's rule,
    /// `SurfaceCircleWave::SlotsNeverBelowLauncher`.
    static bool EverySlotComesRound(const SurfaceCircleWave& wave);

    /// The angle step → (pitch, volume) of the spin sound.
    static void SpinValues(float degreesPerUpdate, float& pitch, float& volume);
    /// The gameplay time scale the ring turns at: its gameplay's, or 1 without one.
    float GameplayTimeScale() const;

    void LateUpdate() override;
    void OnDestroy() override;

private:
    float m_SpinPitch = 0.2f;
    float m_SpinVolume = 0.0f;
    void Refresh();
    void UpdateRotation();
    void AnimationCompleted();

    bool m_IsPlaying = false;
    engine::TweenClock m_Clock;
    engine::Tween m_Punch;
    float m_AngularVelocity = 0.0f;
    /// Gameplay seconds the running pattern has been advanced by.
    float m_PatternTime = 0.0f;
    std::array<ShieldInfo, 8> m_OwnSlots{};
};
