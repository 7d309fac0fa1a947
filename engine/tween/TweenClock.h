#pragma once

#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

/// A clock of its own for tweens that must move only when their owner says so (the ring turns at the
/// gameplay speed, not at the frame's pace). A component keeps one as a field, puts tweens on it with
/// `SetClock` and calls `Advance` from its own Update; the tweens' callbacks then run inside that call.
/// Destroying the clock (with its component) kills its tweens without completing them.
class TweenClock {
public:
    TweenClock() = default;
    ~TweenClock();
    TweenClock(const TweenClock&) = delete;
    TweenClock& operator=(const TweenClock&) = delete;

    /// Moves every tween on this clock on by `seconds` (negative counts as 0). Tweens put on the clock by
    /// callbacks during the call first move in the next one.
    void Advance(float seconds);
    /// Kills the tweens on this clock; with `complete` they are put on their end values first.
    void KillAll(bool complete = false);
    /// Tweens on this clock that are still alive.
    int ActiveCount() const;

private:
    friend class Tween;
    void Add(const Tween& tween);
    bool Owns(const Tween& tween) const;
    void DropDead();

    std::vector<Tween> m_Tweens;
};

}  // namespace engine
