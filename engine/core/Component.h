#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Scene;
class Collider2D;

/// Behaviour attached to a scene object. The scene calls the hooks in the frame order of the engine:
/// Awake and OnEnable when the object is created (or first activated), Start before the first Update,
/// Update, LateUpdate, and OnDisable / OnDestroy when it is deactivated or destroyed.
class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *m_GameObject; }
    Transform& transform() const;
    Scene& scene() const;
    const std::string& name() const;

    bool enabled() const { return m_Enabled; }
    /// Enabling runs OnEnable (when the object is active), disabling runs OnDisable. Routines keep running.
    void SetEnabled(bool value);
    /// Enabled and on an object that is active in the scene.
    bool isActiveAndEnabled() const;

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationFocus(bool) {}
    virtual void OnApplicationQuit() {}

    /// Starts a routine owned by this component. It runs at once until its first wait, and ends when it
    /// returns, when this component's object is deactivated or destroyed, or with StopAllCoroutines.
    RoutineId StartCoroutine(Routine routine);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();

    /// Calls `fn` after `delay` scaled seconds. Survives deactivation; ends with CancelInvoke or destruction.
    void Invoke(std::string_view operation, float delay, std::function<void()> fn);
    /// As Invoke, then again every `rate` seconds.
    void InvokeRepeating(std::string_view operation, float delay, float rate, std::function<void()> fn);
    void CancelInvoke(std::string_view operation);
    void CancelInvoke();
    bool IsInvoking(std::string_view operation) const;

    /// This component as a T (a component class or an interface one implements), or nullptr. Reads the
    /// table of engine/core/ComponentType.h rather than asking dynamic_cast each time.
    template <class T>
    T* As() { return ComponentAs<T>(*this, m_TypeId); }
    template <class T>
    const T* As() const { return ComponentAs<const T>(const_cast<Component&>(*this), m_TypeId); }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    bool HasStarted() const { return m_Started; }
    /// Marked for destruction (by Destroy of it or its object, or by a running teardown): it still exists
    /// until the end of the frame, and GetComponent skips it. Once it is gone no pointer to it may be used;
    /// a Ref to it then reads empty, so hold a Ref where the component may go.
    bool IsDestroyed() const { return m_MarkedForDestroy; }

private:
    friend class GameObject;
    friend class Scene;
    GameObject* m_GameObject = nullptr;
    bool m_Enabled = true;
    bool m_Awoken = false;
    bool m_Started = false;
    bool m_EnableNotified = false;  // between OnEnable and OnDisable
    bool m_MarkedForDestroy = false;
    bool m_DestroyNotified = false;  // OnDisable/OnDestroy of its destruction have run
    bool m_IsBehaviour = true;  // false for transforms: not walked per frame
    uint32_t m_TypeId = 0;      // its own class (engine/core/ComponentType.h)
    // Whether its class has an Update / LateUpdate of its own (AddComponent knows); only those are walked
    // per frame. A component made otherwise is walked for both.
    bool m_HasUpdate = true;
    bool m_HasLateUpdate = true;
    size_t m_UpdateIndex = 0;   // index in the scene's Update list
    size_t m_LateIndex = 0;     // index in the scene's LateUpdate list
    size_t m_ListIndex = 0;     // index in the scene's behaviour list
};

}  // namespace engine
