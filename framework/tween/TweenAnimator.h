#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiEvent.h"
#include "framework/tween/TweenBase.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace Corlen::Tween {

/// Plays a set of clip entries together on their targets: starts them all (when enabled, with
/// m_RunOnEnable), counts them down as they complete and raises the begin, delay and end callbacks. An
/// endless entry never completes, so an animator holding one plays until it is stopped. It is a separate
/// thing from the engine's keyframe Animator.
///
/// Durations and delays are the clips' divided by m_Speed (0 counts as 1). Stopping kills every tween on
/// the entries' targets, also tweens other code started on them, without completing them.
class TweenAnimator : public engine::Component {
public:
    bool isPlaying() const { return m_IsPlaying; }
    bool isPaused() const { return m_IsPaused; }
    /// The live tween lists exist (from the first Play or the first frame on).
    bool initialized() const { return m_Initialized; }

    /// Begins playback of every entry. Nothing (and no callback) when disabled or already playing.
    void Play();
    /// Ends playback and kills the tweens; raises m_OnEndEvent when `callEvent`. Nothing when idle.
    void Stop(bool callEvent);
    /// `forcePause` true pauses (a paused animator stays paused); false toggles between paused and playing.
    void Pause(bool forcePause);
    /// Puts every target on its end value at once and raises the begin, then the end callbacks. Running
    /// tweens are not killed.
    void GotoFinalState();

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    // Authored.
    /// Play whenever enabled, stop whenever disabled.
    bool m_RunOnEnable = true;
    float m_Speed = 1.0f;
    std::vector<TransformTween> m_TransformTweens;
    std::vector<ImageTween> m_ImageTween;
    std::vector<CanvasGroupTween> m_CanvasGroupTweens;
    engine::UiEvent<> m_OnBeginEvent;
    engine::UiEvent<> m_OnEndEvent;
    /// Seconds after the start of playback at which m_OnDelayEvent is raised (once).
    float m_TimeForDelayEvent = 0.0f;
    engine::UiEvent<> m_OnDelayEvent;

    // Run time.
    std::vector<engine::Tweener<engine::Vector3>> m_TweenerVectors3;
    std::vector<engine::Tweener<engine::Vector2>> m_TweenerVectors2;
    std::vector<engine::Tweener<engine::Vector3>> m_TweenerQuarternions;
    std::vector<engine::Tweener<engine::Color>> m_TweenerColors;
    std::vector<engine::Tweener<float>> m_TweenerCanvasGroups;
    /// Entries started and not yet completed.
    int m_TweensPlaying = 0;
    /// Seconds since playback began (scaled), counted for the delay callback; runs while paused too.
    float m_CurrentTimer = 0.0f;
    /// The delay callback is still due.
    bool m_PlayDelayedEvent = false;

private:
    void Initialize();
    void StartEntries(bool instant);
    void PlayTransform(const TransformTween& entry, bool instant);
    void PlayImage(const ImageTween& entry, bool instant);
    void PlayCanvasGroup(const CanvasGroupTween& entry, bool instant);
    template <class T>
    void PlayTween(engine::Tweener<T> tween, const TweenBase& entry, const TweenClip& clip, const T& start);
    void StopTweens();
    void TweenComplete(uint32_t playback);
    void Refresh();
    float Speed() const { return m_Speed != 0.0f ? std::abs(m_Speed) : 1.0f; }

    bool m_IsPlaying = false;
    bool m_IsPaused = false;
    bool m_Initialized = false;
    /// Which playback a completing tween belongs to: a tween left over from an earlier one never counts.
    uint32_t m_Playback = 0;
};

}  // namespace Corlen::Tween
