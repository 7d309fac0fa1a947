#pragma once

#include <memory>
#include <vector>

#include "engine/core/SceneSystem.h"
#include "engine/tween/TweenTarget.h"

namespace engine {

class Object;
class Tween;

namespace detail {
class TweenState;
struct TweenManagerLink;
}  // namespace detail

/// The scene's tweening library: owns every tween and sequence, steps them once per frame (frame step 6, on
/// the scaled step unless a tween ignores the time scale; tweens on a TweenClock wait for their clock), and
/// kills the tweens of destroyed objects. Get it with `scene.System<TweenManager>()`; the functions in
/// engine/tween/Tweens.h find it through their target.
///
/// Finished and killed tweens go back to per-kind pools and are reused; handles to them read as inactive
/// (they are checked by generation). A tween made before the tween step of a frame takes its first step in
/// that frame; one made inside a tween callback takes it in the next frame.
class TweenManager : public SceneSystem {
public:
    TweenManager();
    ~TweenManager() override;

    void OnTweens() override;
    void OnGameObjectDestroyed(GameObject& object) override;
    void OnComponentDestroyed(Component& component) override;

    /// Kills every tween whose target is exactly `target` (a tween of a transform is not one of its object),
    /// and every sequence holding such a tween. With `complete` each is first put on its end value with its
    /// callbacks. Returns how many were killed.
    int Kill(const Object& target, bool complete = false);
    void KillAll(bool complete = false);
    /// Whether a live tween or sequence has `target` as its target (or holds a tween that has).
    bool IsTweening(const Object& target) const;

    /// Tweens and sequences alive (playing, paused or waiting), not counting tweens nested in sequences.
    int ActiveCount() const;
    /// Tween objects ever made, pooled ones included: steady play keeps this flat.
    int AllocatedCount() const { return static_cast<int>(m_Owned.size()); }

    /// Makes a tween of kind S bound to `target`, taken from the pool; used by the functions in Tweens.h.
    /// Defined with the tween kinds in engine/tween/detail/TweenManagerDetail.h.
    template <class S>
    S& Create(const TweenTarget& target, float duration);
    /// A handle of type H (Tween, Tweener<T> or Sequence) to `state` (same header).
    template <class H>
    H HandleOf(detail::TweenState& state) const;

private:
    friend class Tween;
    friend class TweenClock;

    detail::TweenState& Acquire(int pool, std::unique_ptr<detail::TweenState> (*make)());
    /// Moves a top-level tween on by `seconds`: its delay first, then its time. Finished tweens are killed.
    void Step(detail::TweenState& root, float seconds);
    /// Kills a top-level tween; with `complete` puts it on its end value first, with its callbacks.
    void KillState(detail::TweenState& root, bool complete);
    void Complete(detail::TweenState& root);
    void Recycle(detail::TweenState& state);
    void Flush();

    std::shared_ptr<detail::TweenManagerLink> m_Link;
    std::vector<std::unique_ptr<detail::TweenState>> m_Owned;
    static constexpr int kPoolCount = 9;  // detail::TweenState::POOL_COUNT
    std::vector<detail::TweenState*> m_Free[kPoolCount];
    std::vector<detail::TweenState*> m_Active;  // creation order; nested and dead ones leave at the next flush
    std::vector<detail::TweenState*> m_Dead;    // scratch of the flush
};

}  // namespace engine
