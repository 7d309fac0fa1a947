#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneSystem.h"

namespace engine {

/// Owns the object tree and runs the frame. One `Tick` is, in order:
///  1 platform events and this frame's input, application focus/pause/quit;
///  2 Start of components that have not started;  3 physics fixed steps and trigger delivery;
///  4 Update;  5 routines waiting for the next frame, seconds or a condition, then delayed Invoke calls;
///  6 tweens;  7 LateUpdate;  8 rendering;  9 routines waiting for the end of the frame;
///  10 objects marked for destruction are destroyed.
///
/// The scene keeps the objects and the frame order; routines and delayed calls live in its
/// RoutineScheduler, and the platform's input, focus and pause reach it through a scene system
/// (engine/platform/PlatformEvents.h). Changes made from hooks follow the walk rule of
/// engine/core/WalkGuard.h: creation, Destroy, SetActive, SetParent and StartCoroutine work from every hook
/// (what would move a walked list waits for that walk's safe point); DestroyImmediate and ClearForLoad are
/// refused while the scene is calling the objects they would free.
class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// The scene most recently created (and not yet destroyed), or the one ticking now.
    static Scene* Current() { return s_Current; }

    /// A new active object with a plain transform (or a RectTransform for `CreateUIObject`).
    GameObject& CreateGameObject(std::string name = "GameObject", Transform* parent = nullptr);
    GameObject& CreateUIObject(std::string name, Transform* parent = nullptr);

    /// Builds a copy of the template under `parent`, keeping the template's local placement.
    /// Awake/OnEnable of everything it built run once the whole tree exists.
    GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr);
    /// As above, then placed at a world position and rotation.
    GameObject& Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation, Transform* parent = nullptr);

    /// Marks the object and its children for destruction at the end of the frame.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    /// Destroys at once (OnDisable, OnDestroy, release). Refused (ENGINE_ASSERT) while the scene is calling
    /// a hook, routine or delayed call of the object or of one below it, or telling the object's parent
    /// about an activation change: use Destroy, which waits for the end of the frame. An object already
    /// being torn down goes at the end of that teardown.
    void DestroyImmediate(GameObject& object);
    /// Destroys every root object not marked `dontDestroyOnLoad` (a scene load). Refused (ENGINE_ASSERT)
    /// while the scene is calling an object it would free: load from a component on an object kept across
    /// loads, or mark the roots with Destroy.
    void ClearForLoad();

    /// A creation pass: while any scope is open, Awake/OnEnable of new components wait; they run, in creation
    /// order, when the outermost scope closes. The authored scene is assembled inside one.
    class CreationScope {
    public:
        explicit CreationScope(Scene& scene);
        ~CreationScope();
        CreationScope(const CreationScope&) = delete;
        CreationScope& operator=(const CreationScope&) = delete;

    private:
        Scene& m_Scene;
    };

    /// First component of type T on an object active in the scene (or any object), in creation order.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& o : m_Objects)
            if (o && !o->m_MarkedForDestroy && (includeInactive || o->activeInHierarchy()))
                if (auto* c = o->GetComponent<T>()) return c;
        return nullptr;
    }
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        for (auto& o : m_Objects)
            if (o && !o->m_MarkedForDestroy && (includeInactive || o->activeInHierarchy())) o->GetComponents<T>(out);
    }
    /// First active object with this name, in creation order.
    GameObject* Find(std::string_view name) const;
    /// Root objects in their root order (see Transform::rootOrder), then creation order.
    void GetRootObjects(std::vector<GameObject*>& out) const;
    size_t ObjectCount() const;

    /// Runs one frame with the given real (unscaled) step in seconds.
    void Tick(float unscaledDelta);
    /// Sends OnApplicationQuit to every component (the loop calls it once before it ends).
    void SendApplicationQuit();
    /// Sends OnApplicationFocus / OnApplicationPause to every awake, active and enabled component at once,
    /// in creation order. The platform delivers the window's events through these in frame step 1; the
    /// program may send its own (a headless run ends as a closed window does: focus lost, then quit) —
    /// `Application::SendFocus` / `SendPause` also keep the application's state in step.
    void SendApplicationFocus(bool focused);
    void SendApplicationPause(bool paused);

    /// Systems every scene gets when it is made (the platform registers its input and application-event
    /// delivery here, so that the core needs nothing above it). Installers run in registration order.
    using SystemInstaller = void (*)(Scene&);
    static void AddStandardSystem(SystemInstaller installer);

    /// The scene's system of type T, created on first use.
    template <class T>
    T& System() {
        for (auto& s : m_Systems)
            if (s.key == &SystemKey<T>) return static_cast<T&>(*s.system);
        auto owned = std::make_unique<T>();
        T& ref = *owned;
        owned->m_Scene = this;
        constexpr unsigned hooks = FrameHooksOf<T>();
        for (unsigned h = 0; h < kFrameHooks; ++h)
            if (hooks & (1u << h)) m_HookedSystems[h].push_back(static_cast<uint32_t>(m_Systems.size()));
        m_Systems.push_back({&SystemKey<T>, std::move(owned), hooks});
        return ref;
    }
    template <class T>
    T* FindSystem() const {
        for (auto& s : m_Systems)
            if (s.key == &SystemKey<T>) return static_cast<T*>(s.system.get());
        return nullptr;
    }

    // Routines and delayed calls (used through Component; kept by the scheduler).
    RoutineScheduler& Scheduler() { return m_Scheduler; }
    RoutineId StartRoutine(Component& owner, Routine routine);
    void StopRoutine(Component& owner, RoutineId id);
    void StopRoutines(Component& owner);
    size_t RunningRoutineCount() const;
    void AddInvoke(Component& owner, std::string_view name, float delay, float rate, std::function<void()> fn);
    void CancelInvokes(Component& owner, std::string_view name, bool all);
    bool HasInvoke(const Component& owner, std::string_view name) const;

    bool InCreationPass() const { return m_CreationDepth > 0; }

    /// Changes whenever something that a walk up an object's parents could find changes: an object made
    /// under a parent or moved to another, a component added, enabled, disabled or destroyed, an object
    /// destroyed, a canvas group changed. What such walks find is kept against it (a collider's body, an
    /// object's canvas groups and root canvas), so a steady frame walks no parents.
    uint64_t treeVersion() const { return m_TreeVersion; }
    void NoteTreeChange() { ++m_TreeVersion; }
    /// Marks a change of whether some component may be updated: enabled or disabled, started, marked for
    /// destruction, its object made active or inactive, an update list grown or emptied in a place.
    void NoteRunnableChange() { ++m_RunnableVersion; }

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    // One address per system type: found by comparing addresses, where type_info's own comparison falls
    // back to comparing the mangled names of every other system on the way.
    template <class T>
    static inline const char SystemKey = 0;
    struct SystemEntry {
        const char* key;
        std::unique_ptr<SceneSystem> system;
        unsigned hooks;  // the frame hooks the system overrides: the frame calls only those
    };
    enum FrameHook : unsigned {
        kPlatformEvents = 1,
        kDeliverInput = 2,
        kInput = 4,
        kPhysics = 8,
        kTweens = 16,
        kRender = 32,
    };
    static constexpr unsigned kFrameHooks = 6;
    /// A hook's place among the frame hooks: the position of its bit.
    static constexpr unsigned PlaceOf(FrameHook hook) {
        unsigned place = 0;
        while (!((1u << place) & hook)) ++place;
        return place;
    }
    /// Which frame hooks T overrides: an inherited one names SceneSystem's own member (one the scene cannot
    /// name, e.g. a private override, counts as overridden and is called).
    template <class T>
    static constexpr unsigned FrameHooksOf() {
        using B = SceneSystem;
        unsigned m = 0;
        if (!requires { requires std::is_same_v<decltype(&T::OnPlatformEvents), void (B::*)()>; }) m |= kPlatformEvents;
        if (!requires { requires std::is_same_v<decltype(&T::OnDeliverInput), void (B::*)()>; }) m |= kDeliverInput;
        if (!requires { requires std::is_same_v<decltype(&T::OnInput), void (B::*)()>; }) m |= kInput;
        if (!requires { requires std::is_same_v<decltype(&T::OnPhysics), void (B::*)(float)>; }) m |= kPhysics;
        if (!requires { requires std::is_same_v<decltype(&T::OnTweens), void (B::*)()>; }) m |= kTweens;
        if (!requires { requires std::is_same_v<decltype(&T::OnRender), void (B::*)()>; }) m |= kRender;
        return m;
    }
    /// A hierarchy change asked for from an OnEnable/OnDisable that would move the activation change's walk
    /// (of the object being told, one above it, or a children list being walked); applied at the end of that
    /// change. Every other change from those hooks applies at once.
    struct HierarchyChange {
        enum Kind { Activation, Parent, SiblingIndex } kind;
        Ref<GameObject> object;
        Ref<Transform> parent;
        bool toRoot = false;
        bool worldPositionStays = true;
        int index = 0;
    };

    GameObject& NewObject(std::string name, Transform* parent, bool rect);
    void RegisterComponent(Component& c);
    void ActivateComponent(Component& c);  // Awake (once) and OnEnable when due
    void DeactivateComponent(Component& c);
    /// OnDisable (when enabled) and OnDestroy (once, when it woke) of a component that is going away.
    void NotifyDestroy(Component& c);
    void FlushCreationPass();
    void RunStarts();
    void RunUpdates(bool late);
    static bool MayUpdate(const Component* c);
    template <class Fn>
    void SendToAll(const char* hook, Fn&& fn);
    void ProcessDestroys();
    void ReleaseObject(GameObject& object);
    void CollectSubtree(GameObject& root, std::vector<GameObject*>& out);
    void CompactLists();
    /// The walk that is calling on behalf of an object in `root`'s tree (or telling `root`'s parent about an
    /// activation change), nullptr when none.
    static const class WalkGuard* WalkFor(const GameObject& root, bool parentToo);
    // Hierarchy changes from OnEnable/OnDisable (see HierarchyChange).
    static bool ChildrenWalkedIn(const GameObject& root);  // an activation change walks an object in root's tree
    static bool ChildrenWalkedOf(const GameObject& object);  // ... walks this object's children
    bool DeferHierarchyChange(HierarchyChange change);
    void ApplyHierarchyChanges();
    /// Takes a released behaviour out of the per-frame lists (they are compacted later).
    void ForgetBehaviour(Component& c);
    /// Whether `t` may be put under `parent` now; queues or refuses it otherwise.
    bool AllowReparent(Transform& t, Transform* parent, bool worldPositionStays);

    static Scene* s_Current;
    Scene* m_PreviousCurrent = nullptr;

    std::vector<std::unique_ptr<GameObject>> m_Objects;  // creation order; nullptr once released
    std::vector<Component*> m_Behaviours;                // creation order; nullptr once released
    // The behaviours whose class has an Update (LateUpdate) of its own, in the same order.
    std::vector<Component*> m_Updaters;
    std::vector<Component*> m_LateUpdaters;
    // For each frame hook (by its bit), the places in m_Systems of the systems that override it, in order.
    std::vector<uint32_t> m_HookedSystems[kFrameHooks];
    // The places in an update list of the components that could be updated, as they stood at
    // `version` of m_RunnableVersion: most frames change none of them, and most listed components (those of
    // screens and windows not shown) sleep.
    struct Runnable {
        uint64_t version = 0;
        std::vector<uint32_t> places;
    };
    Runnable m_RunnableUpdaters, m_RunnableLateUpdaters;
    uint64_t m_RunnableVersion = 1;
    // Something may have become ready to start since the last walk for Start.
    bool m_StartsPending = false;
    // Held by token: a component waiting for its pass may be released first (DestroyImmediate, ClearForLoad,
    // or an earlier Awake of the same pass).
    std::vector<Ref<Component>> m_PendingActivation;
    // Held by token: a queued object may be released before its turn (DestroyImmediate, a parent's release).
    std::vector<Ref<GameObject>> m_DestroyQueue;
    std::vector<Ref<Component>> m_ComponentDestroyQueue;
    RoutineScheduler m_Scheduler;
    std::vector<SystemEntry> m_Systems;
    std::vector<GameObject*> m_Scratch;
    std::vector<HierarchyChange> m_HierarchyChanges;
    uint64_t m_NextCreationIndex = 1;
    uint64_t m_TreeVersion = 1;
    int m_CreationDepth = 0;
    bool m_NeedsCompaction = false;
    bool m_ApplyingHierarchy = false;
};

}  // namespace engine
