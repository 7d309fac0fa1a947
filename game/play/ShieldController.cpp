/*
 * Sets up the ring's pieces from a wave, turns the ring through the wave's rotation patterns and
 * reports when the last piece is gone. Init fills the pieces and starts the first pattern. From
 * then on each LateUpdate either advances the running pattern on the ring's own clock or, if none
 * is running, starts the one at m_AnimationSequenceIndex. The end of a pattern only picks the next
 * index. m_PatternTime runs along with the clock, which lets TurnAhead work out future angles
 * without touching the tween.
 */
#include "game/play/ShieldController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "game/model/ShieldRunState.h"
#include "game/play/IGameplay.h"
#include "game/play/SpinLevels.h"
#include "game/play/ShieldPiece.h"

using namespace engine;

void ShieldController::Init(const SurfaceCircleWave& waveData, std::vector<const GameSettings::ShieldType*> shieldTypes,
                            Callback onWaveCompletedCallback, ShieldRunState* runState) {
    m_OnWaveCompletedCallback = std::move(onWaveCompletedCallback);
    // Kept by address, so the wave data has to outlive its use by the ring.
    m_WaveData = &waveData;
    m_ShieldTypes = std::move(shieldTypes);

    std::array<ShieldInfo*, 8> slots{};
    if (runState) {
        slots = runState->GetShieldData(waveData);
    } else {
        std::array<const ShieldInfo*, 8> authored = waveData.GetShieldData();
        for (size_t i = 0; i < 8; ++i) {
            // Without a run state the pieces work on the ring's own copies, so a change to a slot
            // does not reach the authored wave. With one, they work on the slots it hands out.
            m_OwnSlots[i] = *authored[i];
            slots[i] = &m_OwnSlots[i];
        }
    }
    if (m_ShieldPieces.size() != 8)
        Log::Error("ShieldController: the ring holds " + std::to_string(m_ShieldPieces.size()) +
                   " pieces; a ring needs exactly eight");
    // A short ring fills only the slots it has pieces for; pieces beyond the eighth are not
    // initialised.
    const size_t count = std::min<size_t>(8, m_ShieldPieces.size());
    for (size_t i = 0; i < count; ++i) {
        ShieldPiece* piece = m_ShieldPieces[i].Get();
        if (!piece) continue;
        const size_t group = static_cast<size_t>(slots[i]->m_ColorGroup);
        // Content guarantees an entry for every group a wave uses; a short palette falls back to entry 0
        // rather than reading past the end.
        const GameSettings::ShieldType* type =
            group < m_ShieldTypes.size() ? m_ShieldTypes[group] : (m_ShieldTypes.empty() ? nullptr : m_ShieldTypes[0]);
        // Static, so a reference to it stays valid after Init returns.
        static const GameSettings::ShieldType kNone{};
        piece->Init(*this, *slots[i], type ? *type : kNone, m_SlotInfo);
    }
    // Pieces stay out of the physics simulation until the launcher's throw switches them on.
    SetPiecesPhysicsSimulation(false);
    Log::Info("init");
    // Set before Play, which does nothing on an uninitialised ring.
    m_Initialized = true;
    Play();
}

void ShieldController::Play() {
    if (!enabled() || m_IsPlaying || !m_Initialized || !m_WaveData || !m_ShieldRoot) return;
    const auto& patterns = m_WaveData->m_CircleAnimations;
    // The size is cast to signed before the subtraction: an empty list gives -1, so index 0 is
    // already past the end, where an unsigned size would wrap round to a huge number.
    if (m_AnimationSequenceIndex > static_cast<int32_t>(patterns.size()) - 1) return;
    const SurfaceCircleAnimationPattern* pattern = patterns[static_cast<size_t>(m_AnimationSequenceIndex)];
    if (!pattern) return;
    Sequence sequence = Tweens::NewSequence(*this);
    for (const auto& step : pattern->m_AnimationSequence) {
        // A positive authored angle lowers z: a step of 90 takes it down by 90. The rotation is
        // added to where the ring stands, so each step and pattern carries on from the one before.
        sequence.Append(Tweens::LocalRotate(*m_ShieldRoot, {0, 0, -step.m_RotationAngle}, step.m_Duration, RotateMode::AddLocal)
                            .SetEase(step.m_EasyType)
                            .OnUpdate([this] { UpdateRotation(); }));
    }
    // On this clock the sequence moves only when Refresh advances it, and so follows the gameplay
    // time scale.
    sequence.SetClock(m_Clock).OnComplete([this] { AnimationCompleted(); });
    m_PatternTime = 0.0f;
    m_IsPlaying = true;
}

void ShieldController::Stop() {
    if (m_IsPlaying) m_IsPlaying = false;
    m_AngularVelocity = 0.0f;
}

void ShieldController::LateUpdate() {
    if (m_Initialized) Refresh();
}

void ShieldController::Refresh() {
    // Starting a pattern takes a frame of its own; the clock first advances on the next one.
    if (!m_IsPlaying) {
        Play();
        return;
    }
    // Only the ring's sequence is on this clock; punches and the scale-in run on the normal one.
    const float before = m_ShieldRoot ? m_ShieldRoot->localEulerAngles().z : 0.0f;
    const float step = Time::DeltaTime() * GameplayTimeScale();
    m_PatternTime += step;
    m_Clock.Advance(step);
    const float after = m_ShieldRoot ? m_ShieldRoot->localEulerAngles().z : 0.0f;
    // Degrees per unscaled second, so slowed gameplay shows as a lower speed. From 10 to 7 degrees
    // in 0.02 seconds gives -150. DeltaAngle takes the short way round, so passing 360 causes no
    // jump.
    m_AngularVelocity = Time::DeltaTime() > 0 ? Mathf::DeltaAngle(before, after) / Time::DeltaTime() : 0.0f;
}

float ShieldController::GameplayTimeScale() const { return m_Gameplay ? m_Gameplay->TimeScale() : 1.0f; }

float ShieldController::TurnAhead(float seconds) const { return TurnAhead(seconds, GameplayTimeScale()); }

// Gives the signed change of z over the coming seconds. For a single linear step of 90 degrees in
// 2 seconds, at pattern time 0.5, looking 1 second ahead at time scale 0.5 gives t = 1.0: -45
// then, -22.5 now, so the result is -22.5.
float ShieldController::TurnAhead(float seconds, float timeScale) const {
    if (!m_WaveData || m_WaveData->m_CircleAnimations.empty() || !m_IsPlaying) return 0.0f;
    const auto& patterns = m_WaveData->m_CircleAnimations;
    const int count = static_cast<int>(patterns.size());
    // Where the running pattern stands, and where it and the ones after it will be `seconds` later.
    auto turnAt = [](const SurfaceCircleAnimationPattern& pattern, float t) {
        // Steps already passed count with their full angle, and the step t falls into with its
        // eased share. Beyond the last step the turn stays at the pattern's total.
        float turned = 0.0f;
        for (const auto& step : pattern.m_AnimationSequence) {
            if (t >= step.m_Duration) {
                turned -= step.m_RotationAngle;
                t -= step.m_Duration;
            } else {
                const float x = step.m_Duration > 0 ? t / step.m_Duration : 1.0f;
                return turned - step.m_RotationAngle * Easing::Evaluate(step.m_EasyType, x);
            }
        }
        return turned;
    };
    int index = std::clamp(m_AnimationSequenceIndex, 0, count - 1);
    const float now = turnAt(*patterns[static_cast<size_t>(index)], m_PatternTime);
    // Negative seconds or scales count as 0, so it does not look back in time.
    float t = m_PatternTime + std::max(0.0f, seconds) * std::max(0.0f, timeScale);
    float total = 0.0f;
    // Bounds the walk at 64 patterns, however far ahead the caller looks.
    for (int guard = 0; guard < 64; ++guard) {
        const SurfaceCircleAnimationPattern& pattern = *patterns[static_cast<size_t>(index)];
        const float length = pattern.Duration();
        // In random order the next pattern is not known yet, so the forecast holds at the end of
        // this one. A pattern without length stops the walk too, as it would use up no time.
        if (t < length || length <= 0.0f || !m_WaveData->m_PlayAnimationsInSequence) return total + turnAt(pattern, t) - now;
        total += turnAt(pattern, length);
        t -= length;
        index = (index + 1) % count;
    }
    return total - now;
}

ShieldPiece* ShieldController::PieceAtWorldAngle(float worldDegrees) const {
    const float start = m_SlotInfo.m_NormalImage.startAngle;
    const float sweep = m_SlotInfo.m_NormalImage.sweepAngle;
    for (const auto& p : m_ShieldPieces) {
        if (!p || p->IsBroken()) continue;
        const float facing = p->FacingDegrees();
        // Repeat brings the angle into 0 to 360, measured from the piece's start edge. With facing
        // 350, start -20 and sweep 40, a world angle of 5 gives -325, which becomes 35 and lies on
        // the piece. Both edges count, so where two pieces meet the earlier one in the list wins.
        const float local = Mathf::Repeat(worldDegrees - facing - start, 360.0f);
        if (local <= sweep) return p.Get();
    }
    return nullptr;
}

void ShieldController::SpinValues(float degreesPerUpdate, float& pitch, float& volume) {
    const SpinLevels levels = SpinLevels::For(degreesPerUpdate);
    pitch = levels.pitch;
    volume = levels.volume;
}

void ShieldController::UpdateRotation() {
    if (!m_ShieldRoot) return;
    const float z = m_ShieldRoot->localEulerAngles().z;
    // Last minus current, so a falling z gives a positive value, the opposite sign to
    // m_AngularVelocity.
    float d = Mathf::DeltaAngle(z, m_LastRotation);
    if (d <= -180.0f) d += 360.0f;  // (-180, 180]
    // The sound follows the angle per 60 Hz frame, whatever the real frame rate.
    const float dt = Time::DeltaTime();
    const SpinLevels levels = SpinLevels::For(SpinLevels::DegreesPer60HzFrame(d, dt));
    m_SpinPitch = levels.pitch;
    m_SpinVolume = levels.volume;
    if (m_Gameplay) m_Gameplay->Events().spinChanged.Invoke(*this, levels.pitch, levels.volume);
    m_LastRotation = z;
}

void ShieldController::AnimationCompleted() {
    m_IsPlaying = false;
    m_AngularVelocity = 0.0f;
    const int count = m_WaveData ? static_cast<int>(m_WaveData->m_CircleAnimations.size()) : 0;
    // Also keeps the modulo below from dividing by zero.
    if (count <= 0) return;
    if (m_WaveData->m_PlayAnimationsInSequence)
        m_AnimationSequenceIndex = (m_AnimationSequenceIndex + 1) % count;
    else
        m_AnimationSequenceIndex = Random::Range(0, count);
}

void ShieldController::Break(ShieldPiece& piece) {
    // A punch still running from the last break is finished first: punches that start from a displaced
    // position would leave the ring there for good.
    if (m_Punch.IsActive()) m_Punch.Complete();
    m_Punch = Tweens::PunchPosition(transform(), Vector3::Up() * m_PunchIntensity, m_PunchSpeed, 3, 1.0f, false).SetDelay(0.05f);
    auto it = std::find_if(m_ShieldPieces.begin(), m_ShieldPieces.end(),
                           [&](const Ref<ShieldPiece>& p) { return p.Get() == &piece; });
    if (it == m_ShieldPieces.end()) return;  // not one of ours any more: nothing to report twice
    // Taken off before the callback: the launcher refills its queue from this list and would
    // otherwise still count the broken piece.
    m_ShieldPieces.erase(it);
    if (m_OnBreakPieceCallback) m_OnBreakPieceCallback();
    // Checked after the callback, so on the last piece the launcher has emptied its queue before
    // the wave is reported complete.
    if (m_ShieldPieces.empty()) {
        if (m_Gameplay) m_Gameplay->Events().spinPaused.Invoke(*this);
        if (m_OnWaveCompletedCallback) m_OnWaveCompletedCallback();
    }
    SetPiecesPhysicsSimulation(false);
}

void ShieldController::CheckBlocks() {
    // Over a copy: a check never breaks a piece, but the list must not change under the walk either way.
    std::vector<Ref<ShieldPiece>> pieces = m_ShieldPieces;
    for (auto& p : pieces)
        if (p) p->CheckBlocks();
}

void ShieldController::ForceCompleteWave() {
    const Vector3 at = m_HitPoint ? m_HitPoint->position() : transform().position();
    // The front is read afresh on each pass because breaking shrinks the list. The loop ends only
    // if Break takes the piece off the list or leaves it marked as broken, in which case the next
    // pass erases it.
    while (!m_ShieldPieces.empty()) {
        Ref<ShieldPiece> first = m_ShieldPieces.front();
        if (!first || first->IsBroken()) {
            m_ShieldPieces.erase(m_ShieldPieces.begin());
            continue;
        }
        first->Break(at);
    }
}

void ShieldController::SetPiecesPhysicsSimulation(bool enabled) {
    for (auto& p : m_ShieldPieces)
        if (p && p->m_RigidBody2D) p->m_RigidBody2D->SetSimulated(enabled);
}

void ShieldController::OnPauseGame() {
    if (m_Gameplay) m_Gameplay->Events().spinPaused.Invoke(*this);
}

void ShieldController::OnResume() {
    if (m_Gameplay) m_Gameplay->Events().spinResumed.Invoke(*this);
}

void ShieldController::OnDestroy() {
    if (m_Gameplay) m_Gameplay->Events().ringGone.Invoke(*this);
    // The sequence's callbacks hold a bare pointer to this ring, so they must not outlive it.
    m_Clock.KillAll();
}

bool ShieldController::EverySlotComesRound(const SurfaceCircleWave& wave) {
    return wave.EverySlotComesRound();
}
