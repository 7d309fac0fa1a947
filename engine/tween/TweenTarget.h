#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

/// What a tween is bound to: a scene object or one of its components. The tween dies with it: destroying the
/// target (or the object it sits on, or a parent of that object) kills the tween without completing it.
/// Converts implicitly from any GameObject or Component, so `Tweens::To(image, ...)` just works.
class TweenTarget {
public:
    TweenTarget(const GameObject& object) : m_Object(&object), m_GameObject(&object) {}  // NOLINT
    TweenTarget(const Component& component) : m_Object(&component), m_GameObject(&component.gameObject()) {}  // NOLINT

    const Object& object() const { return *m_Object; }
    const GameObject& gameObject() const { return *m_GameObject; }

private:
    const Object* m_Object;
    const GameObject* m_GameObject;
};

}  // namespace engine
