#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

/// A node of the scene tree: name, tag, active flag, a transform and an ordered list of components.
/// Created and owned by a `Scene`; destroyed with `Scene::Destroy` at the end of the frame.
class GameObject : public Object {
public:
    ~GameObject() override;

    const std::string& name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    const std::string& tag() const { return m_Tag; }
    void SetTag(std::string tag) { m_Tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_Tag == tag; }

    bool activeSelf() const { return m_ActiveSelf; }
    /// This object and all its parents are active.
    bool activeInHierarchy() const { return m_ActiveInHierarchy; }
    /// Activating runs OnEnable (and Awake the first time), deactivating runs OnDisable and ends the routines
    /// of every component below. Asked from an OnEnable/OnDisable of an activation change that is telling
    /// this object (or one below it), `activeSelf` changes at once and the objects below are told when that
    /// change has finished.
    void SetActive(bool value);

    Transform& transform() const { return *m_Transform; }
    /// The RectTransform of a UI object; nullptr for a plain object.
    RectTransform* rectTransform() const { return m_Transform->IsRect() ? static_cast<RectTransform*>(m_Transform) : nullptr; }
    Scene& scene() const { return *m_Scene; }

    /// Adds a component. Awake and OnEnable run at once when the object is active and no creation pass is open;
    /// otherwise when the pass closes or the object is first activated.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        owned->m_TypeId = componenttype::Id<T>();
        // &T::Update names the class that last declared it: Component's own (empty) one means none.
        owned->m_HasUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
        owned->m_HasLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        for (auto& c : m_Components)
            if (!c->m_MarkedForDestroy)
                if (auto* t = ComponentAs<T>(*c, c->m_TypeId)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (auto& c : m_Components)
            if (!c->m_MarkedForDestroy)
                if (auto* t = ComponentAs<T>(*c, c->m_TypeId)) out.push_back(t);
    }
    /// Depth first, this object first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !m_ActiveInHierarchy) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : m_Transform->children())
            if (auto* t = child->gameObject().template GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !m_ActiveInHierarchy) return;
        GetComponents<T>(out);
        for (Transform* child : m_Transform->children())
            child->gameObject().template GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = m_Transform; t; t = t->parent())
            if (auto* c = t->gameObject().template GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return m_Components; }

    /// What walks up from this object found, valid while `scene().treeVersion()` equals the version stored
    /// with it. The UI keeps the combined canvas groups and the root canvas here.
    struct UpwardCache {
        uint64_t groupsVersion = 0;
        float groupAlpha = 1.0f;
        bool groupInteractable = true;
        bool groupBlocksRaycasts = true;
        uint64_t canvasVersion = 0;
        Component* rootCanvas = nullptr;
    };
    UpwardCache& upwardCache() const { return m_UpwardCache; }

    /// Keep this object (a root) when the scene is cleared for another one.
    void SetDontDestroyOnLoad(bool v) { m_DontDestroyOnLoad = v; }
    bool dontDestroyOnLoad() const { return m_DontDestroyOnLoad; }

    /// The template this object was copied from (set on the root of each `Instantiate`); may be empty.
    const Prefab& sourcePrefab() const { return m_SourcePrefab; }
    /// Order of creation in the scene (scene searches walk objects in this order).
    uint64_t creationIndex() const { return m_CreationIndex; }
    /// Marked for destruction: by Destroy (it still exists until the end of the frame, and scene searches
    /// skip it) or by a teardown that is running. Once it is gone no pointer to it may be used; a Ref to it
    /// then reads empty, so hold a Ref where the object may go.
    bool IsDestroyed() const { return m_MarkedForDestroy; }

private:
    friend class Scene;
    friend class Transform;
    GameObject(Scene& scene, std::string name, bool rect);
    void Attach(std::unique_ptr<Component> c);
    void UpdateActiveInHierarchy(bool parentActive);

    Scene* m_Scene;
    std::string m_Name;
    std::string m_Tag = "Untagged";
    bool m_ActiveSelf = true;
    bool m_ActiveInHierarchy = true;
    bool m_DontDestroyOnLoad = false;
    bool m_MarkedForDestroy = false;
    bool m_Releasing = false;  // its teardown (OnDisable/OnDestroy, then release) is running
    uint64_t m_CreationIndex = 0;
    size_t m_ListIndex = 0;
    Transform* m_Transform = nullptr;  // also m_Components[0]
    std::vector<std::unique_ptr<Component>> m_Components;
    Prefab m_SourcePrefab;
    mutable UpwardCache m_UpwardCache;
};

// Component conveniences that need the full GameObject type.
template <class T>
T* Component::GetComponent() const { return m_GameObject->GetComponent<T>(); }
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return m_GameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const { return m_GameObject->GetComponentInParent<T>(); }

}  // namespace engine
