/*
 * Turns the authored entries into engine tweens and tracks when the whole set is finished. Play
 * resets the counters, raises the begin event, kills old tweens and sends every enabled entry
 * through StartEntries to the method for its kind, which builds the tween, sets it up with
 * PlayTween and keeps a handle for Pause. Completions come back through TweenComplete, and the
 * last one calls Stop. GotoFinalState takes the same route with `instant` set, which writes end
 * values instead of making tweens. Update only drives the delay event.
 */
#include "framework/tween/TweenAnimator.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiImage.h"

#include <cmath>

namespace Corlen::Tween {

void TweenAnimator::Initialize() {
    // A zero speed is written back into the field as 1, while a negative one stays as it is and
    // Speed() takes its magnitude: -2 plays as 2.
    if (m_Speed == 0.0f) m_Speed = 1.0f;
    m_TweenerVectors3.clear();
    m_TweenerVectors2.clear();
    m_TweenerQuarternions.clear();
    m_TweenerColors.clear();
    m_TweenerCanvasGroups.clear();
    m_Initialized = true;
}

void TweenAnimator::OnEnable() {
    if (m_RunOnEnable) Play();
}

void TweenAnimator::Start() {
    // Lists that Play already made hold the tweens it started; making them anew would put those tweens
    // out of reach of Pause.
    if (!m_Initialized) Initialize();
}

void TweenAnimator::Update() { Refresh(); }

void TweenAnimator::OnDisable() {
    // Playback cut short this way still raises m_OnEndEvent, so a listener cannot take that event
    // as proof that the tweens reached their end.
    if (m_RunOnEnable) Stop(true);
}

void TweenAnimator::Play() {
    if (!isActiveAndEnabled() || m_IsPlaying) return;
    if (!m_Initialized) Initialize();
    // Set before the begin event is raised, so that a listener calling Play again returns at the
    // first check instead of starting the entries twice.
    m_IsPlaying = true;
    m_IsPaused = false;
    m_TweensPlaying = 0;
    m_CurrentTimer = 0.0f;
    m_PlayDelayedEvent = true;
    ++m_Playback;
    m_OnBeginEvent.Invoke();
    // Must come before StartEntries: it kills by target, so afterwards it would take the new
    // tweens too. Old ones can still be running here because GotoFinalState ends playback without
    // killing them.
    StopTweens();
    StartEntries(false);
}

void TweenAnimator::StartEntries(bool instant) {
    // Counted before the clip is looked at: an entry that cannot play still holds the animator open.
    for (const TransformTween& entry : m_TransformTweens)
        if (!entry.disabled) {
            ++m_TweensPlaying;
            PlayTransform(entry, instant);
        }
    for (const ImageTween& entry : m_ImageTween)
        if (!entry.disabled) {
            ++m_TweensPlaying;
            PlayImage(entry, instant);
        }
    for (const CanvasGroupTween& entry : m_CanvasGroupTweens)
        if (!entry.disabled) {
            ++m_TweensPlaying;
            PlayCanvasGroup(entry, instant);
        }
}

template <class T>
void TweenAnimator::PlayTween(engine::Tweener<T> tween, const TweenBase& entry, const TweenClip& clip, const T& start) {
    // Captured by value, so the callback carries the number of the playback that made it. If Play
    // has run again since and moved m_Playback from 4 to 5, TweenComplete drops the late report of
    // 4.
    const uint32_t playback = m_Playback;
    engine::Ref<TweenAnimator> self(this);
    // The entry's delay is divided by the animator's speed but not by the clip's. An entry delay
    // of 1, a clip delay of 2 at clip speed 4 and an animator speed of 2 wait (1 + 0.5) / 2 = 0.75
    // seconds.
    tween.SetDelay((entry.delay + clip.currentDelay()) / Speed())
        .SetEase(clip.ease)
        .SetLoops(clip.loops(), clip.loopType)
        .OnComplete([self, playback] {
            if (self) self->TweenComplete(playback);
        });
    if (clip.setFrom) tween.SetFrom(start, clip.setFromImmediately);
}

void TweenAnimator::PlayTransform(const TransformTween& entry, bool instant) {
    // The cast gives null for an empty clip as well as for one of another kind, so the test below
    // covers both.
    const auto* clip = dynamic_cast<const TransformTweenClip*>(entry.clip.get());
    engine::Transform* target = entry.target.Get();
    if (!clip || !target || !clip->IsPlayable()) return;
    // The clip's speed is already in currentDuration, so the two speeds multiply: 3 seconds at
    // clip speed 2 and animator speed 1.5 last 1 second.
    const float duration = clip->currentDuration() / Speed();
    const engine::Vector3 start = clip->from, end = clip->to;
    switch (clip->transformType) {
        case TransformType::position: {
            // A target flagged as a rectangle that turns out not to be one falls back to its local
            // position. The anchored path drops the clip's z.
            auto* rect = entry.isRectTransform ? dynamic_cast<engine::RectTransform*>(target) : nullptr;
            if (rect) {
                // The final state is where the tween would end: the anchored position.
                if (instant) return rect->SetAnchoredPosition({end.x, end.y});
                auto tween = engine::Tweens::AnchoredPosition(*rect, {end.x, end.y}, duration);
                PlayTween(tween, entry, *clip, engine::Vector2{start.x, start.y});
                m_TweenerVectors2.push_back(tween);
            } else {
                if (instant) return target->SetLocalPosition(end);
                auto tween = engine::Tweens::LocalMove(*target, end, duration);
                PlayTween(tween, entry, *clip, start);
                m_TweenerVectors3.push_back(tween);
            }
            break;
        }
        case TransformType::rotation: {
            if (instant) return target->SetLocalEulerAngles(end);
            auto tween = engine::Tweens::LocalRotate(*target, end, duration, engine::RotateMode::Shortest);
            PlayTween(tween, entry, *clip, start);
            m_TweenerQuarternions.push_back(tween);
            break;
        }
        case TransformType::scale: {
            if (instant) return target->SetLocalScale(end);
            auto tween = engine::Tweens::Scale(*target, end, duration);
            PlayTween(tween, entry, *clip, start);
            m_TweenerVectors3.push_back(tween);
            break;
        }
        case TransformType::shake: break;  // an animator does not shake
    }
}

void TweenAnimator::PlayImage(const ImageTween& entry, bool instant) {
    const auto* clip = dynamic_cast<const ImageTweenClip*>(entry.clip.get());
    engine::UiImage* image = entry.target.Get();
    if (!clip || !image || !clip->IsPlayable()) return;
    const float duration = clip->currentDuration() / Speed();
    const engine::Color start = clip->from, end = clip->to;
    if (!image->sharedMaterial()) {
        if (instant) return image->SetColor(end);
        auto tween = engine::Tweens::Color(*image, end, duration);
        PlayTween(tween, entry, *clip, start);
        m_TweenerColors.push_back(tween);
        return;
    }
    // An image with a material of its own is faded through the material's second colour, and its final
    // state is set there too, so that it ends up looking the way the tween would leave it.
    if (instant) return image->material().SetColor(engine::Material::kOpacityBG, end);
    auto tween = engine::Tweens::Color(
        *image, [image] { return image->material().GetColor(engine::Material::kOpacityBG); },
        [image](engine::Color c) { image->material().SetColor(engine::Material::kOpacityBG, c); }, end, duration);
    PlayTween(tween, entry, *clip, start);
    m_TweenerColors.push_back(tween);
}

void TweenAnimator::PlayCanvasGroup(const CanvasGroupTween& entry, bool instant) {
    const auto* clip = dynamic_cast<const CanvasGroupTweenClip*>(entry.clip.get());
    engine::CanvasGroup* group = entry.target.Get();
    if (!clip || !group || !clip->IsPlayable()) return;
    if (instant) return group->SetAlpha(clip->to);
    auto tween = engine::Tweens::Fade(*group, clip->to, clip->currentDuration() / Speed());
    PlayTween(tween, entry, *clip, clip->from);
    m_TweenerCanvasGroups.push_back(tween);
}

void TweenAnimator::TweenComplete(uint32_t playback) {
    // Both tests are needed: Stop clears m_IsPlaying but leaves m_Playback alone, and a later Play
    // sets m_IsPlaying again under a new number.
    if (!m_IsPlaying || playback != m_Playback) return;
    --m_TweensPlaying;
    // With three finite entries the count goes 3, 2, 1, 0 and the third completion ends playback.
    if (m_TweensPlaying <= 0) Stop(true);
}

void TweenAnimator::Stop(bool callEvent) {
    if (!m_IsPlaying) return;
    m_TweensPlaying = 0;
    // Cleared before the end event, so a listener that calls Stop returns at once rather than
    // raising the event again.
    m_IsPlaying = false;
    m_IsPaused = false;
    if (callEvent) m_OnEndEvent.Invoke();
    StopTweens();
}

void TweenAnimator::StopTweens() {
    // Disabled entries too: their targets may still carry tweens of an earlier playback.
    for (const ImageTween& entry : m_ImageTween)
        if (entry.target) engine::Tweens::Kill(*entry.target);
    m_TweenerColors.clear();
    for (const CanvasGroupTween& entry : m_CanvasGroupTweens)
        if (entry.target) engine::Tweens::Kill(*entry.target);
    m_TweenerCanvasGroups.clear();
    for (const TransformTween& entry : m_TransformTweens)
        if (entry.target) engine::Tweens::Kill(*entry.target);
    m_TweenerQuarternions.clear();
    m_TweenerVectors2.clear();
    m_TweenerVectors3.clear();
}

void TweenAnimator::Pause(bool forcePause) {
    m_IsPaused = forcePause ? true : !m_IsPaused;
    // Every live tween follows the animator's state (a toggle per tween would resume a paused animator's
    // tweens on a second forced pause).
    auto follow = [this](auto& list) {
        for (auto& tween : list) {
            if (m_IsPaused) tween.Pause();
            else tween.Play();
        }
    };
    follow(m_TweenerVectors3);
    follow(m_TweenerVectors2);
    follow(m_TweenerQuarternions);
    follow(m_TweenerColors);
    follow(m_TweenerCanvasGroups);
}

void TweenAnimator::GotoFinalState() {
    m_IsPlaying = false;
    m_IsPaused = false;
    ++m_Playback;
    m_TweensPlaying = 0;
    // This counts the entries although no tween is made. Nothing acts on the count while
    // m_IsPlaying is false, and Play resets it.
    StartEntries(true);
    m_OnBeginEvent.Invoke();
    m_OnEndEvent.Invoke();
}

void TweenAnimator::Refresh() {
    if (!m_IsPlaying || !m_PlayDelayedEvent) return;
    m_CurrentTimer += engine::Time::DeltaTime();
    // The limit is not divided by Speed(). The comparison is strict, so a limit of 0 raises the
    // event on the first refresh with a positive time step, not inside Play.
    if (m_CurrentTimer > m_TimeForDelayEvent) {
        // Cleared before the event, so that a listener which stops and replays the animator leaves
        // the flag set for the new playback.
        m_PlayDelayedEvent = false;
        m_OnDelayEvent.Invoke();
    }
}

}  // namespace Corlen::Tween
