#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace engine {

class TweenClock;
class TweenManager;

namespace detail {
class TweenState;
struct TweenManagerLink;
}  // namespace detail

/// A handle to a tween or a sequence. Cheap to copy and safe to keep: once the tween has finished or been
/// killed (and its pooled slot perhaps reused by another tween) the handle reads as inactive and every call
/// on it does nothing. An empty handle (`Tween{}`) behaves the same.
///
/// A tween nested in a sequence plays as part of it: its playback calls (Play, Pause, Kill, Complete) and
/// its timing settings do nothing; control the sequence instead.
class Tween {
public:
    Tween() = default;

    /// Alive: waiting for its delay, playing or paused. False once finished, killed or orphaned.
    bool IsActive() const { return State() != nullptr; }
    explicit operator bool() const { return IsActive(); }
    /// Alive and not paused.
    bool IsPlaying() const;
    /// Its delay is over and it has read its start values.
    bool HasStarted() const;
    bool IsNested() const;
    /// Seconds of one pass, or of all passes (infinity when endless). 0 when inactive.
    float Duration(bool includeLoops = true) const;
    /// Seconds played since the delay ended, over all passes or within the current one. 0 when inactive.
    float Elapsed(bool includeLoops = true) const;
    int CompletedLoops() const;

    void Play();
    void Pause();
    /// A playing tween pauses, a paused one plays on.
    void TogglePause();
    /// Puts the tween on its end value at once, with its callbacks, and ends it. An endless tween ends on
    /// the end value of its current pass.
    void Complete();
    /// Ends the tween; no callback of it runs any more. With `complete`, `Complete()` instead. Safe from
    /// inside the tween's own callbacks.
    void Kill(bool complete = false);

    /// The same tween (two inactive handles to different tweens are not equal).
    bool operator==(const Tween& other) const { return m_State == other.m_State && m_Generation == other.m_Generation; }

protected:
    friend class TweenManager;
    friend class TweenClock;
    friend class Sequence;

    /// The tween, while this handle's tween is alive; nullptr otherwise.
    detail::TweenState* State() const;
    /// As State(), but only for a tween that is not nested in a sequence.
    detail::TweenState* TopState() const;

    void DoSetEase(Ease ease, const EaseParams& params);
    void DoSetDelay(float seconds);
    void DoSetLoops(int loops, LoopType type);
    void DoSetIgnoreTimeScale(bool ignore);
    void DoSetClock(TweenClock& clock);
    void DoOnStart(std::function<void()> fn);
    void DoOnUpdate(std::function<void()> fn);
    void DoOnStepComplete(std::function<void()> fn);
    void DoOnComplete(std::function<void()> fn);

    std::shared_ptr<detail::TweenManagerLink> m_Link;
    detail::TweenState* m_State = nullptr;
    uint32_t m_Generation = 0;
};

/// The settings every handle kind offers, each returning the handle so they chain:
/// `Tweens::Scale(t, 1, 0.5f).SetEase(Ease::OutBack).SetDelay(0.2f).OnComplete(fn)`.
template <class Self>
class BasicTween : public Tween {
public:
    /// The easing curve (out-quad unless set; linear for sequences). May be changed at any time.
    Self& SetEase(Ease ease, const EaseParams& params = {}) {
        DoSetEase(ease, params);
        return Me();
    }
    /// Seconds to wait before starting (only before it has started). In a sequence, give the delay before
    /// adding the tween: it moves the tween's place in the sequence.
    Self& SetDelay(float seconds) {
        DoSetDelay(seconds);
        return Me();
    }
    /// How many passes (0 or 1 play once, −1 loops forever) and how they follow each other. In a sequence,
    /// set loops before adding the tween; endless tweens cannot be nested and play once there.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        DoSetLoops(loops, type);
        return Me();
    }
    /// Runs on the unscaled step (on through a time scale of 0, as under an ad) instead of the scaled one.
    Self& SetIgnoreTimeScale(bool ignore = true) {
        DoSetIgnoreTimeScale(ignore);
        return Me();
    }
    /// Moves only when `clock` is advanced (see TweenClock). The clock must outlive the setting call; when
    /// it is destroyed the tween is killed.
    Self& SetClock(TweenClock& clock) {
        DoSetClock(clock);
        return Me();
    }
    /// When the delay is over and the start values have been read.
    Self& OnStart(std::function<void()> fn) {
        DoOnStart(std::move(fn));
        return Me();
    }
    /// After every step that moved the tween, once its value has been applied.
    Self& OnUpdate(std::function<void()> fn) {
        DoOnUpdate(std::move(fn));
        return Me();
    }
    /// At the end of every pass, the last one included.
    Self& OnStepComplete(std::function<void()> fn) {
        DoOnStepComplete(std::move(fn));
        return Me();
    }
    /// When the last pass ends (never for an endless tween unless it is completed), after OnUpdate.
    Self& OnComplete(std::function<void()> fn) {
        DoOnComplete(std::move(fn));
        return Me();
    }

private:
    Self& Me() { return static_cast<Self&>(*this); }
};

/// A handle to a tween of a value of type T (float, int, Vector2, Vector3 or Color; rotations use Euler
/// angles as a Vector3).
template <class T>
class Tweener : public BasicTween<Tweener<T>> {
public:
    /// Starts from `value` instead of the value the target has when the tween starts. With `applyNow` the
    /// target is put on `value` at once, otherwise when the tween starts after its delay. Only before the
    /// tween has started.
    Tweener& SetFrom(const T& value, bool applyNow = true);
};

extern template class Tweener<float>;
extern template class Tweener<int>;
extern template class Tweener<Vector2>;
extern template class Tweener<Vector3>;
extern template class Tweener<Color>;

}  // namespace engine
