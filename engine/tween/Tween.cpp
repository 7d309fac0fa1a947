/*
 * Implements the tween handle: calls look up the pooled state behind it and do nothing once that
 * tween is gone. Playback, delay, loop and clock calls go through TopState, so a nested tween
 * ignores them, while ease and callbacks go through State and still reach it. Setters only store
 * values; the manager reads them when it steps the tween.
 */
#include "engine/tween/Tween.h"

#include <cassert>
#include <cmath>
#include <limits>

#include "engine/tween/TweenClock.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/detail/TweenState.h"

namespace engine {

using detail::TweenState;

TweenState* Tween::State() const {
    // The link must be checked before m_State is dereferenced: the manager owns the states and
    // clears the link's pointer when it is destroyed.
    if (!m_State || !m_Link || !m_Link->manager) return nullptr;
    // Recycling a state raises its generation, so a handle to the former tween no longer matches.
    // Dead() covers a killed tween that has not been recycled yet.
    if (m_State->m_Generation != m_Generation || m_State->Dead()) return nullptr;
    return m_State;
}

TweenState* Tween::TopState() const {
    TweenState* s = State();
    return s && !s->m_Parent ? s : nullptr;
}

bool Tween::IsPlaying() const {
    const TweenState* s = State();
    // A nested tween has no play state of its own to go by, so the outermost sequence answers.
    return s && s->Root().m_Playing;
}

bool Tween::HasStarted() const {
    const TweenState* s = State();
    return s && s->m_Started;
}

bool Tween::IsNested() const {
    const TweenState* s = State();
    return s && s->m_Parent;
}

float Tween::Duration(bool includeLoops) const {
    const TweenState* s = State();
    if (!s) return 0.0f;
    return static_cast<float>(includeLoops ? s->FullDuration() : s->m_Duration);
}

float Tween::Elapsed(bool includeLoops) const {
    const TweenState* s = State();
    if (!s) return 0.0f;
    if (includeLoops || s->m_Duration <= 0.0) return static_cast<float>(s->m_Position);
    // When the last pass ends the subtraction below would give 0: three passes of 2 s end at
    // position 6, and 6 - 3 * 2 = 0. The full pass length is returned instead.
    if (s->m_Finished) return static_cast<float>(s->m_Duration);
    // With passes of 2 s, position 5 has two passes behind it and gives 5 - 2 * 2 = 1.
    return static_cast<float>(s->m_Position - static_cast<double>(s->m_CompletedPasses) * s->m_Duration);
}

int Tween::CompletedLoops() const {
    const TweenState* s = State();
    return s ? static_cast<int>(std::min<int64_t>(s->m_CompletedPasses, std::numeric_limits<int>::max())) : 0;
}

void Tween::Play() {
    if (TweenState* s = TopState()) s->m_Playing = true;
}

void Tween::Pause() {
    if (TweenState* s = TopState()) s->m_Playing = false;
}

void Tween::TogglePause() {
    if (TweenState* s = TopState()) s->m_Playing = !s->m_Playing;
}

void Tween::Complete() { Kill(true); }

void Tween::Kill(bool complete) {
    // This only marks the tween dead; the manager recycles it at a later flush, so a callback may
    // kill its own tween.
    if (TweenState* s = TopState()) s->m_Manager->KillState(*s, complete);
}

void Tween::DoSetEase(Ease ease, const EaseParams& params) {
    if (TweenState* s = State()) {
        s->m_Ease = ease;
        s->m_EaseParams = params;
    }
}

void Tween::DoSetDelay(float seconds) {
    TweenState* s = TopState();
    if (!s || s->m_Started) return;
    // m_DelayLeft is what the manager counts down, so both start equal.
    s->m_Delay = s->m_DelayLeft = seconds > 0.0f ? seconds : 0.0;
}

void Tween::DoSetLoops(int loops, LoopType type) {
    TweenState* s = TopState();
    if (!s) return;
    // Any negative count is stored as -1, and 0 becomes one pass.
    s->m_Loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    s->m_LoopType = type;
}

void Tween::DoSetIgnoreTimeScale(bool ignore) {
    TweenState* s = TopState();
    if (!s) return;
    s->m_Update = ignore ? detail::TweenUpdate::Unscaled : detail::TweenUpdate::Scaled;
    // Without this pointer the former clock no longer owns the tween and drops it from its list at
    // its next sweep.
    s->m_Clock = nullptr;
}

void Tween::DoSetClock(TweenClock& clock) {
    TweenState* s = TopState();
    if (!s) return;
    // Manual makes the manager's frame walk skip the tween, so it moves only through its clock.
    s->m_Update = detail::TweenUpdate::Manual;
    s->m_Clock = &clock;
    clock.Add(*this);
}

void Tween::DoOnStart(std::function<void()> fn) {
    if (TweenState* s = State()) s->m_OnStart = std::move(fn);
}

void Tween::DoOnUpdate(std::function<void()> fn) {
    if (TweenState* s = State()) s->m_OnUpdate = std::move(fn);
}

void Tween::DoOnStepComplete(std::function<void()> fn) {
    if (TweenState* s = State()) s->m_OnStepComplete = std::move(fn);
}

void Tween::DoOnComplete(std::function<void()> fn) {
    if (TweenState* s = State()) s->m_OnComplete = std::move(fn);
}

template <class T>
Tweener<T>& Tweener<T>::SetFrom(const T& value, bool applyNow) {
    TweenState* s = this->State();
    assert((!s || !s->m_Started) && "SetFrom: give the from-value when making the tween, before it starts");
    if (!s || s->m_Started) return *this;
    // The cast relies on a Tweener of T being bound to a state of the same value type.
    auto& typed = static_cast<detail::TypedTweenState<T>&>(*s);
    typed.m_From = value;
    typed.m_HasFrom = true;
    // m_HasFrom is set either way; applying now just puts the target on the value before the first
    // step.
    if (applyNow && typed.HasLiveTarget()) typed.ApplyValue(value);
    return *this;
}

// The template body lives here and the header declares these instances extern, so a new value type
// needs a line in both places.
template class Tweener<float>;
template class Tweener<int>;
template class Tweener<Vector2>;
template class Tweener<Vector3>;
template class Tweener<Color>;

}  // namespace engine
