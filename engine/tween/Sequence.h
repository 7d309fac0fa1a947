#pragma once

#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

/// A handle to a sequence: tweens and callbacks on one timeline, played, paused, looped and killed as one.
/// Make it with `Tweens::NewSequence(target)` and fill it before it starts (in the call that made it):
///
///     Tweens::NewSequence(*this)
///         .Append(Tweens::LocalRotate(root, {0, 0, -90}, 1, RotateMode::AddLocal))  // 0 .. 1 s
///         .Join(Tweens::Scale(root, 1.2f, 0.5f))                                   // 0 .. 0.5 s
///         .AppendInterval(0.25f)                                                    // 1 .. 1.25 s
///         .AppendCallback([this] { Next(); });                                      // at 1.25 s
///
/// A tween added to a sequence leaves the regular update: the sequence places it. It must not have started
/// yet, belong to no other sequence, and have a finite loop count (endless ones play once). Its delay moves
/// its place on the timeline. Adding to a sequence that has started does nothing.
/// Callbacks of the timeline run when the playhead passes them going forwards. Sequences run their
/// timeline linearly unless given an ease.
class Sequence : public BasicTween<Sequence> {
public:
    /// At the end of the timeline so far.
    Sequence& Append(const Tween& tween);
    /// At the same time as the last tween, interval or callback added.
    Sequence& Join(const Tween& tween);
    /// At `at` seconds from the start of the timeline (the timeline grows when needed).
    Sequence& Insert(float at, const Tween& tween);
    /// An empty stretch of `seconds` at the end.
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float at, std::function<void()> callback);

private:
    Sequence& Add(double at, const Tween& tween);
};

}  // namespace engine
