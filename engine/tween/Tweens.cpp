/*
 * Makes tweens by filling in pooled states owned by the TweenManager of the target's scene. A call
 * on a transform, colour, alpha or number looks the manager up through the target, creates a state
 * bound to it, stores the end value and how to reach the animated value, and returns a handle. The
 * start value is not read here; that waits until the tween starts. Transform calls go through the
 * local Make helpers, the rest through detail::MakeTo, and sequences begin as empty states filled
 * later. Killing and querying only look for an existing manager.
 */
#include "engine/tween/Tweens.h"

#include <cassert>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/IColorTarget.h"
#include "engine/tween/detail/PunchTween.h"
#include "engine/tween/detail/RotationTween.h"
#include "engine/tween/detail/SequenceState.h"
#include "engine/tween/detail/ShakeTween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/detail/TweenManagerDetail.h"
#include "engine/tween/detail/ValueTween.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

namespace {

// The manager is per scene, so a tween lands with the scene its target is in at the moment of the
// call.
TweenManager& ManagerOf(const TweenTarget& target) { return target.gameObject().scene().System<TweenManager>(); }

// Transform tweens keep a plain pointer in their getter and setter (it fits std::function's own storage, so
// making one allocates nothing); they are bound to the transform, so it is never used once it is gone.
template <class T, class Get, class Set>
Tweener<T> MakeValue(Transform& t, Get get, Set set, T end, float duration) {
    TweenManager& m = ManagerOf(t);
    auto& s = m.Create<detail::ValueTween<T>>(t, duration);
    // The lambdas copy this pointer, not the reference parameter, so they stay usable after the
    // call returns for as long as the transform lives.
    Transform* p = &t;
    s.m_Get = [p, get] { return get(*p); };
    s.m_Set = [p, set](T v) { set(*p, v); };
    s.m_End = end;
    return m.HandleOf<Tweener<T>>(s);
}

// Rotations keep the transform itself instead of a getter and setter, because the state picks
// between quaternion and per-axis angle blending and between world and local space on each step.
Tweener<Vector3> MakeRotation(Transform& t, Vector3 euler, float duration, RotateMode mode, bool world) {
    TweenManager& m = ManagerOf(t);
    auto& s = m.Create<detail::RotationTween>(t, duration);
    s.m_Transform = &t;
    s.m_World = world;
    s.m_Mode = mode;
    // Has two meanings by mode: the final angles, or for AddLocal the angles to add to the start.
    s.m_End = euler;
    return m.HandleOf<Tweener<Vector3>>(s);
}

template <class Get, class Set>
Tweener<Vector3> MakePunch(Transform& t, Get get, Set set, Vector3 punch, float duration, int vibrato, float elasticity, bool snapping) {
    TweenManager& m = ManagerOf(t);
    auto& s = m.Create<detail::PunchTween>(t, duration);
    Transform* p = &t;
    // Read when the punch starts, so the rest value is wherever the transform stands then, not
    // where it stood when the tween was made.
    s.m_Get = [p, get] { return get(*p); };
    s.m_Set = [p, set](Vector3 v) { set(*p, v); };
    s.m_Punch = punch;
    s.m_Vibrato = vibrato;
    s.m_Elasticity = elasticity;
    s.m_Snapping = snapping;
    return m.HandleOf<Tweener<Vector3>>(s);
}

// Like a punch, a shake works as offsets from the value read at its start, so the path can be
// built before that value is known.
template <class Get, class Set>
Tweener<Vector3> MakeShake(Transform& t, Get get, Set set, float duration, Vector3 strength, int vibrato, float randomness,
                           bool snapping, bool fadeOut) {
    TweenManager& m = ManagerOf(t);
    auto& s = m.Create<detail::ShakeTween>(t, duration);
    Transform* p = &t;
    s.m_Get = [p, get] { return get(*p); };
    s.m_Set = [p, set](Vector3 v) { set(*p, v); };
    s.m_Snapping = snapping;
    // The random moves are drawn once, here. Playing the tween therefore draws nothing more from
    // the generator, and the steps of one tween all follow the same path.
    s.BuildPath(strength, vibrato, randomness, fadeOut);
    return m.HandleOf<Tweener<Vector3>>(s);
}

// Colour targets are components (sprite renderers, images, labels); the tween is bound to that component.
Component* ComponentOf(IColorTarget& target) {
    // A cross cast: IColorTarget and Component are separate bases of the same object, so only the
    // run-time type can link them. It gives null when the object is no component.
    auto* component = dynamic_cast<Component*>(&target);
    // Stops builds with asserts on. With NDEBUG the error is logged instead and null goes back,
    // which the callers turn into an empty handle.
    assert(component && "Tweens: a colour target must be a component (a sprite renderer, an image or a label)");
    if (!component) Log::Error("Tweens: a colour target that is not a component cannot be tweened");
    return component;
}

// Named accessors shared by the local move, scale, punch and shake calls below; as plain function
// pointers they add just one pointer to each stored lambda.
Vector3 LocalPositionOf(Transform& t) { return t.localPosition(); }
void SetLocalPositionOf(Transform& t, Vector3 v) { t.SetLocalPosition(v); }
Vector3 LocalScaleOf(Transform& t) { return t.localScale(); }
void SetLocalScaleOf(Transform& t, Vector3 v) { t.SetLocalScale(v); }
Vector3 LocalAnglesOf(Transform& t) { return t.localEulerAngles(); }
void SetLocalAnglesOf(Transform& t, Vector3 v) { t.SetLocalEulerAngles(v); }

}  // namespace

// The body lives in this source file, so a type can only be tweened if it is instantiated below.
// Using Tweens::To with another type compiles but fails to link.
template <class T>
Tweener<T> detail::MakeTo(TweenTarget target, std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
    TweenManager& m = ManagerOf(target);
    auto& s = m.Create<detail::ValueTween<T>>(target, duration);
    s.m_Get = std::move(getter);
    s.m_Set = std::move(setter);
    s.m_End = end;
    return m.HandleOf<Tweener<T>>(s);
}

// The full list of value types for Tweens::To; a new type needs its own line here.
template Tweener<float> detail::MakeTo<float>(TweenTarget, std::function<float()>, std::function<void(float)>, float, float);
template Tweener<int> detail::MakeTo<int>(TweenTarget, std::function<int()>, std::function<void(int)>, int, float);
template Tweener<Vector2> detail::MakeTo<Vector2>(TweenTarget, std::function<Vector2()>, std::function<void(Vector2)>, Vector2, float);
template Tweener<Vector3> detail::MakeTo<Vector3>(TweenTarget, std::function<Vector3()>, std::function<void(Vector3)>, Vector3, float);
template Tweener<Color> detail::MakeTo<Color>(TweenTarget, std::function<Color()>, std::function<void(Color)>, Color, float);

namespace Tweens {

// Writes the world position on each step, so the path stays fixed in the world even if the parent
// moves meanwhile.
Tweener<Vector3> Move(Transform& transform, Vector3 to, float duration) {
    return MakeValue<Vector3>(
        transform, [](Transform& t) { return t.position(); }, [](Transform& t, Vector3 v) { t.SetPosition(v); }, to, duration);
}

Tweener<Vector3> LocalMove(Transform& transform, Vector3 to, float duration) {
    return MakeValue<Vector3>(transform, LocalPositionOf, SetLocalPositionOf, to, duration);
}

Tweener<Vector2> AnchoredPosition(RectTransform& rect, Vector2 to, float duration) {
    return MakeValue<Vector2>(
        rect, [](Transform& t) { return static_cast<RectTransform&>(t).anchoredPosition(); },
        [](Transform& t, Vector2 v) { static_cast<RectTransform&>(t).SetAnchoredPosition(v); }, to, duration);
}

Tweener<Vector3> Rotate(Transform& transform, Vector3 euler, float duration, RotateMode mode) {
    return MakeRotation(transform, euler, duration, mode, true);
}

Tweener<Vector3> LocalRotate(Transform& transform, Vector3 euler, float duration, RotateMode mode) {
    return MakeRotation(transform, euler, duration, mode, false);
}

Tweener<Vector3> Scale(Transform& transform, Vector3 to, float duration) {
    return MakeValue<Vector3>(transform, LocalScaleOf, SetLocalScaleOf, to, duration);
}

// All three axes get the same end value: 2 gives (2, 2, 2), even when the start scale differs per
// axis.
Tweener<Vector3> Scale(Transform& transform, float uniform, float duration) {
    return Scale(transform, Vector3{uniform, uniform, uniform}, duration);
}

// The type is spelled engine::Color because inside this namespace plain Color names these
// functions.
Tweener<engine::Color> Color(TweenTarget target, std::function<engine::Color()> getter, std::function<void(engine::Color)> setter,
                             engine::Color to, float duration) {
    return detail::MakeTo<engine::Color>(target, std::move(getter), std::move(setter), to, duration);
}

Tweener<engine::Color> Color(IColorTarget& target, engine::Color to, float duration) {
    Component* component = ComponentOf(target);
    if (!component) return {};
    // Points at the same object as the component the tween is bound to, so the two go away
    // together.
    IColorTarget* p = &target;
    return detail::MakeTo<engine::Color>(
        *component, [p] { return p->GetColor(); }, [p](engine::Color c) { p->SetColor(c); }, to, duration);
}

Tweener<float> Fade(IColorTarget& target, float alpha, float duration) {
    Component* component = ComponentOf(target);
    if (!component) return {};
    IColorTarget* p = &target;
    // Each step reads the colour afresh and replaces just its alpha, so red, green and blue
    // changed by other code during the fade are kept.
    return detail::MakeTo<float>(
        *component, [p] { return p->GetColor().a; }, [p](float a) { p->SetColor(p->GetColor().WithAlpha(a)); }, alpha, duration);
}

// The group converts straight to a tween target, so unlike the colour overloads this needs no
// component check.
Tweener<float> Fade(CanvasGroup& group, float alpha, float duration) {
    CanvasGroup* p = &group;
    return detail::MakeTo<float>(group, [p] { return p->alpha(); }, [p](float a) { p->SetAlpha(a); }, alpha, duration);
}

Tweener<float> Fade(TweenTarget target, std::function<engine::Color()> getter, std::function<void(engine::Color)> setter,
                    float alpha, float duration) {
    auto get = [getter] { return getter().a; };
    // Both lambdas hold their own copy of the getter, one to read the starting alpha and one to
    // fetch the current colour before each write. A getter with internal state would not share it
    // between them.
    auto set = [getter, setter](float a) { setter(getter().WithAlpha(a)); };
    return detail::MakeTo<float>(target, get, set, alpha, duration);
}

// With no getter there is nothing to read a start from, so the start has to be set here, before
// the tween's first step.
Tweener<float> Value(TweenTarget target, float from, float to, std::function<void(float)> setter, float duration) {
    return detail::MakeTo<float>(target, nullptr, std::move(setter), to, duration).SetFrom(from, false);
}

Tweener<int> IntValue(TweenTarget target, int from, int to, std::function<void(int)> setter, float duration) {
    return detail::MakeTo<int>(target, nullptr, std::move(setter), to, duration).SetFrom(from, false);
}

Tweener<Vector3> PunchPosition(Transform& transform, Vector3 punch, float duration, int vibrato, float elasticity, bool snapping) {
    return MakePunch(transform, LocalPositionOf, SetLocalPositionOf, punch, duration, vibrato, elasticity, snapping);
}

// Scale and rotation punches pass false for snapping, since rounding to whole units is offered for
// positions only.
Tweener<Vector3> PunchScale(Transform& transform, Vector3 punch, float duration, int vibrato, float elasticity) {
    return MakePunch(transform, LocalScaleOf, SetLocalScaleOf, punch, duration, vibrato, elasticity, false);
}

Tweener<Vector3> PunchRotation(Transform& transform, Vector3 punch, float duration, int vibrato, float elasticity) {
    return MakePunch(transform, LocalAnglesOf, SetLocalAnglesOf, punch, duration, vibrato, elasticity, false);
}

Tweener<Vector3> ShakePosition(Transform& transform, float duration, Vector3 strength, int vibrato, float randomness, bool snapping,
                               bool fadeOut) {
    return MakeShake(transform, LocalPositionOf, SetLocalPositionOf, duration, strength, vibrato, randomness, snapping, fadeOut);
}

Tweener<Vector3> ShakePosition(Transform& transform, float duration, float strength, int vibrato, float randomness, bool snapping,
                               bool fadeOut) {
    // Strength 0.5 becomes (0.5, 0.5, 0), leaving depth alone.
    return ShakePosition(transform, duration, Vector3{strength, strength, 0.0f}, vibrato, randomness, snapping, fadeOut);
}

Tweener<Vector3> ShakeRotation(Transform& transform, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    return MakeShake(transform, LocalAnglesOf, SetLocalAnglesOf, duration, strength, vibrato, randomness, false, fadeOut);
}

Tweener<Vector3> ShakeScale(Transform& transform, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    return MakeShake(transform, LocalScaleOf, SetLocalScaleOf, duration, strength, vibrato, randomness, false, fadeOut);
}

Sequence NewSequence(TweenTarget target) {
    TweenManager& m = ManagerOf(target);
    auto& s = m.Create<detail::SequenceState>(target, 0.0f);
    return m.HandleOf<Sequence>(s);
}

// A scene without a manager has no tweens, so the count is 0 and no manager is asked for. Matching
// is by the exact object: killing by a sprite renderer does not reach a Move, which is bound to
// the transform.
int Kill(TweenTarget target, bool complete) {
    TweenManager* m = target.gameObject().scene().FindSystem<TweenManager>();
    return m ? m->Kill(target.object(), complete) : 0;
}

bool IsTweening(TweenTarget target) {
    // No manager means nothing is playing, so the answer is false.
    const TweenManager* m = target.gameObject().scene().FindSystem<TweenManager>();
    return m && m->IsTweening(target.object());
}

}  // namespace Tweens
}  // namespace engine
