#pragma once

#include <functional>
#include <type_traits>

#include "engine/core/Math.h"
#include "engine/tween/RotateMode.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTarget.h"

namespace engine {
class CanvasGroup;
class IColorTarget;
class Transform;
class RectTransform;
}  // namespace engine

/// Making tweens. Every tween is bound to a target (for transform tweens, the transform) and lives in the
/// TweenManager of the target's scene. Durations are seconds; a tween starts playing at once (on its first
/// frame step) and is recycled when it ends. Angles are degrees.
namespace engine::Tweens {

// --- transforms ---

/// World position.
Tweener<Vector3> Move(Transform& transform, Vector3 to, float duration);
/// Local position (for a UI object, the position its anchors give).
Tweener<Vector3> LocalMove(Transform& transform, Vector3 to, float duration);
/// Anchored position of a UI rectangle.
Tweener<Vector2> AnchoredPosition(RectTransform& rect, Vector2 to, float duration);
/// World rotation to (or, with RotateMode::AddLocal, by) the Euler angles `euler`.
Tweener<Vector3> Rotate(Transform& transform, Vector3 euler, float duration, RotateMode mode = RotateMode::Shortest);
/// Local rotation to (or by) the Euler angles `euler`.
Tweener<Vector3> LocalRotate(Transform& transform, Vector3 euler, float duration, RotateMode mode = RotateMode::Shortest);
/// Local scale.
Tweener<Vector3> Scale(Transform& transform, Vector3 to, float duration);
Tweener<Vector3> Scale(Transform& transform, float uniform, float duration);

// --- colours and alphas of the render and UI components ---

/// The colour of a sprite renderer, UI image or label (anything that implements IColorTarget), bound to
/// that component.
Tweener<engine::Color> Color(IColorTarget& target, engine::Color to, float duration);
/// Only the alpha of such a colour.
Tweener<float> Fade(IColorTarget& target, float alpha, float duration);
/// The alpha of a canvas group (and so of its whole UI subtree).
Tweener<float> Fade(CanvasGroup& group, float alpha, float duration);

// --- any value of any component, through a getter and a setter ---

/// The generic tween: reads the start with `getter` when the tween starts and writes every step with
/// `setter`, for T = float, int, Vector2, Vector3 or Color. The getter and setter are only called while
/// `target` exists, so bind the tween to the component (or object) they reach into.
template <class T>
Tweener<T> To(TweenTarget target, std::type_identity_t<std::function<T()>> getter,
              std::type_identity_t<std::function<void(T)>> setter, T end, float duration);

/// A colour, e.g. of a sprite or an image: `Tweens::Color(image, [&]{ return image.color(); },
/// [&](engine::Color c){ image.SetColor(c); }, to, 0.3f)`.
Tweener<engine::Color> Color(TweenTarget target, std::function<engine::Color()> getter,
                             std::function<void(engine::Color)> setter, engine::Color to, float duration);
/// Only the alpha of a colour, leaving its other channels to whatever sets them.
Tweener<float> Fade(TweenTarget target, std::function<engine::Color()> getter, std::function<void(engine::Color)> setter,
                    float alpha, float duration);
/// A plain number from `from` to `to`, handed to `setter` every step.
Tweener<float> Value(TweenTarget target, float from, float to, std::function<void(float)> setter, float duration);
/// A whole number from `from` to `to` (each step rounded to the nearest), handed to `setter` every step.
Tweener<int> IntValue(TweenTarget target, int from, int to, std::function<void(int)> setter, float duration);

// --- punches and shakes: they end where they started ---

/// Swings the local position out by `punch` and back, `vibrato` swings in all, each weaker than the last;
/// `elasticity` (0..1) is how far the swings cross back past the rest position.
Tweener<Vector3> PunchPosition(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                               float elasticity = 1.0f, bool snapping = false);
Tweener<Vector3> PunchScale(Transform& transform, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
/// `punch` in Euler degrees.
Tweener<Vector3> PunchRotation(Transform& transform, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);

/// Shakes the local position around where it is: `vibrato` random moves in all, each turned roughly half a
/// turn from the last, give or take `randomness` degrees (0..180); `strength` scales them per axis (a
/// float strength shakes x and y). With `fadeOut` the moves shrink towards the end; `snapping` rounds to
/// whole units. Draws from engine::Random when made.
Tweener<Vector3> ShakePosition(Transform& transform, float duration, Vector3 strength, int vibrato = 10,
                               float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
Tweener<Vector3> ShakePosition(Transform& transform, float duration, float strength = 1.0f, int vibrato = 10,
                               float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
/// `strength` in Euler degrees; (0, 0, s) shakes a 2D object's angle.
Tweener<Vector3> ShakeRotation(Transform& transform, float duration, Vector3 strength, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true);
Tweener<Vector3> ShakeScale(Transform& transform, float duration, Vector3 strength, int vibrato = 10,
                            float randomness = 90.0f, bool fadeOut = true);

// --- sequences, killing, queries ---

/// An empty sequence bound to `target`: destroying the target kills the sequence, and so does destroying
/// the target of any tween in it. Bind it to the component whose callbacks it calls.
Sequence NewSequence(TweenTarget target);

/// Kills every tween and sequence whose target is exactly `target` (see TweenManager::Kill); with
/// `complete` they are put on their end values with their callbacks first. Returns how many.
int Kill(TweenTarget target, bool complete = false);
/// Whether a live tween or sequence has `target` as its target.
bool IsTweening(TweenTarget target);

}  // namespace engine::Tweens

namespace engine::detail {
template <class T>
Tweener<T> MakeTo(TweenTarget target, std::function<T()> getter, std::function<void(T)> setter, T end, float duration);
}  // namespace engine::detail

template <class T>
engine::Tweener<T> engine::Tweens::To(TweenTarget target, std::type_identity_t<std::function<T()>> getter,
                                      std::type_identity_t<std::function<void(T)>> setter, T end, float duration) {
    return detail::MakeTo<T>(target, std::move(getter), std::move(setter), end, duration);
}
