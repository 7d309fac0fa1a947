#include "engine/core/Scene.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"

namespace engine {

Scene* Scene::s_Current = nullptr;

namespace {
// Scaled and real waits compare accumulated float steps against a deadline; allow for rounding.
constexpr double kTimeSlack = 1e-6;

struct WalkGuard {
    int& depth;
    explicit WalkGuard(int& d) : depth(d) { ++depth; }
    ~WalkGuard() { --depth; }
};
}  // namespace

Scene::Scene() {
    m_PreviousCurrent = s_Current;
    s_Current = this;
    Time::Reset();
    Input::Reset();
    Application::Reset();
}

Scene::~Scene() {
    s_Current = this;
    // Hooks first, while every object still exists, then release everything.
    for (size_t i = 0; i < m_Objects.size(); ++i) {
        GameObject* o = m_Objects[i].get();
        if (!o) continue;
        for (size_t k = 0; k < o->m_Components.size(); ++k)
            if (o->m_Components[k]->m_IsBehaviour) NotifyDestroy(*o->m_Components[k]);
    }
    for (auto& r : m_Routines)
        if (r.handle) r.handle.destroy();
    m_Routines.clear();
    m_Invokes.clear();
    for (auto& s : m_Systems)
        for (auto& o : m_Objects)
            if (o) s.system->OnGameObjectDestroyed(*o);
    m_Behaviours.clear();
    for (size_t i = m_Objects.size(); i-- > 0;) m_Objects[i].reset();
    m_Objects.clear();
    m_Systems.clear();
    s_Current = m_PreviousCurrent == this ? nullptr : m_PreviousCurrent;
}

// --- creation ---

GameObject& Scene::NewObject(std::string name, Transform* parent, bool rect) {
    std::unique_ptr<GameObject> obj(new GameObject(*this, std::move(name), rect));
    GameObject& ref = *obj;
    ref.m_CreationIndex = m_NextCreationIndex++;
    ref.m_ListIndex = m_Objects.size();
    m_Objects.push_back(std::move(obj));
    if (parent) {
        ref.m_Transform->m_Parent = parent;
        parent->m_Children.push_back(ref.m_Transform);
        ref.m_ActiveInHierarchy = parent->gameObject().activeInHierarchy();
    }
    return ref;
}

GameObject& Scene::CreateGameObject(std::string name, Transform* parent) { return NewObject(std::move(name), parent, false); }

GameObject& Scene::CreateUIObject(std::string name, Transform* parent) { return NewObject(std::move(name), parent, true); }

GameObject& Scene::Instantiate(const Prefab& prefab, Transform* parent) {
    assert(prefab && "Instantiate: the template is empty; give the field its Prefab in the scene assembly");
    CreationScope scope(*this);
    GameObject& root = prefab.Build(*this);
    root.m_SourcePrefab = prefab;
    if (parent) root.transform().SetParent(parent, false);
    return root;
}

GameObject& Scene::Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation, Transform* parent) {
    CreationScope scope(*this);
    GameObject& root = Instantiate(prefab, parent);
    root.transform().SetPositionAndRotation(position, rotation);
    return root;
}

Scene::CreationScope::CreationScope(Scene& scene) : m_Scene(scene) { ++m_Scene.m_CreationDepth; }

Scene::CreationScope::~CreationScope() {
    if (--m_Scene.m_CreationDepth == 0) m_Scene.FlushCreationPass();
}

void Scene::RegisterComponent(Component& c) {
    if (!c.m_IsBehaviour) return;
    c.m_ListIndex = m_Behaviours.size();
    m_Behaviours.push_back(&c);
    ActivateComponent(c);
}

void Scene::ActivateComponent(Component& c) {
    if (c.m_MarkedForDestroy || !c.m_IsBehaviour) return;
    GameObject& go = *c.m_GameObject;
    if (!go.m_ActiveInHierarchy) return;
    if (m_CreationDepth > 0) {
        m_PendingActivation.push_back(&c);
        return;
    }
    if (!c.m_Awoken) {
        c.m_Awoken = true;
        c.Awake();
    }
    if (c.m_Enabled && !c.m_EnableNotified && go.m_ActiveInHierarchy && !c.m_MarkedForDestroy) {
        c.m_EnableNotified = true;
        c.OnEnable();
    }
}

void Scene::DeactivateComponent(Component& c) {
    if (c.m_EnableNotified) {
        c.m_EnableNotified = false;
        c.OnDisable();
    }
    StopRoutines(c);
}

void Scene::FlushCreationPass() {
    // Awake calls below may open and close passes of their own: take this pass's list first.
    std::vector<Ref<Component>> pending;
    pending.swap(m_PendingActivation);
    for (auto& r : pending)
        if (Component* c = r.Get()) ActivateComponent(*c);
}

// --- destruction ---

void Scene::CollectSubtree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* child : root.m_Transform->children()) CollectSubtree(child->gameObject(), out);
}

void Scene::NotifyDestroy(Component& c) {
    if (c.m_DestroyNotified) return;
    c.m_DestroyNotified = true;
    if (c.m_EnableNotified) {
        c.m_EnableNotified = false;
        c.OnDisable();
    }
    if (c.m_Awoken) c.OnDestroy();
}

void Scene::Destroy(GameObject& object) {
    if (object.m_MarkedForDestroy) return;
    m_Scratch.clear();
    CollectSubtree(object, m_Scratch);
    for (GameObject* o : m_Scratch) o->m_MarkedForDestroy = true;
    m_DestroyQueue.emplace_back(&object);
}

void Scene::Destroy(Component& component) {
    assert(component.m_IsBehaviour && "Destroy: a Transform cannot be destroyed on its own; destroy the object");
    if (component.m_MarkedForDestroy || !component.m_IsBehaviour) return;
    component.m_MarkedForDestroy = true;
    m_ComponentDestroyQueue.emplace_back(&component);
}

void Scene::ReleaseObject(GameObject& root) {
    std::vector<GameObject*> subtree;
    // The hooks may parent new objects under the dying tree or add components to an object already done;
    // walk it again until a pass runs no hook, so nothing is freed without its OnDisable/OnDestroy.
    for (bool hooked = true; hooked;) {
        hooked = false;
        subtree.clear();
        CollectSubtree(root, subtree);
        for (GameObject* o : subtree) o->m_MarkedForDestroy = true;
        for (GameObject* o : subtree) {
            for (size_t k = 0; k < o->m_Components.size(); ++k) {
                Component& c = *o->m_Components[k];
                if (!c.m_IsBehaviour || (c.m_MarkedForDestroy && c.m_DestroyNotified)) continue;
                hooked = true;
                NotifyDestroy(c);
                c.m_MarkedForDestroy = true;
                StopRoutines(c);
                CancelInvokes(c, {}, true);
            }
        }
    }
    for (size_t i = subtree.size(); i-- > 0;)
        for (auto& s : m_Systems) s.system->OnGameObjectDestroyed(*subtree[i]);

    if (Transform* p = root.m_Transform->m_Parent) {
        auto& sib = p->m_Children;
        sib.erase(std::remove(sib.begin(), sib.end(), root.m_Transform), sib.end());
        root.m_Transform->m_Parent = nullptr;
    }
    for (size_t i = subtree.size(); i-- > 0;) {
        GameObject* o = subtree[i];
        for (auto& c : o->m_Components)
            if (c->m_IsBehaviour && c->m_ListIndex < m_Behaviours.size() && m_Behaviours[c->m_ListIndex] == c.get())
                m_Behaviours[c->m_ListIndex] = nullptr;
        size_t idx = o->m_ListIndex;
        m_Objects[idx].reset();
    }
    m_NeedsCompaction = true;
}

void Scene::DestroyImmediate(GameObject& object) { ReleaseObject(object); }

void Scene::ProcessDestroys() {
    while (!m_ComponentDestroyQueue.empty() || !m_DestroyQueue.empty()) {
        std::vector<Ref<Component>> comps;
        comps.swap(m_ComponentDestroyQueue);
        for (auto& ref : comps) {
            Component* c = ref.Get();
            if (!c) continue;
            GameObject& go = *c->m_GameObject;
            NotifyDestroy(*c);
            StopRoutines(*c);
            CancelInvokes(*c, {}, true);
            for (auto& s : m_Systems) s.system->OnComponentDestroyed(*c);
            if (c->m_ListIndex < m_Behaviours.size() && m_Behaviours[c->m_ListIndex] == c) m_Behaviours[c->m_ListIndex] = nullptr;
            auto& list = go.m_Components;
            list.erase(std::remove_if(list.begin(), list.end(), [c](const std::unique_ptr<Component>& p) { return p.get() == c; }),
                       list.end());
            m_NeedsCompaction = true;
        }
        std::vector<Ref<GameObject>> refs;
        refs.swap(m_DestroyQueue);
        for (auto& r : refs)
            if (GameObject* o = r.Get()) ReleaseObject(*o);
    }
    CompactLists();
}

void Scene::CompactLists() {
    if (m_WalkDepth > 0) return;
    if (m_NeedsCompaction) {
        m_NeedsCompaction = false;
        size_t w = 0;
        for (size_t i = 0; i < m_Objects.size(); ++i)
            if (m_Objects[i]) {
                m_Objects[i]->m_ListIndex = w;
                if (w != i) m_Objects[w] = std::move(m_Objects[i]);
                ++w;
            }
        m_Objects.resize(w);
        w = 0;
        for (size_t i = 0; i < m_Behaviours.size(); ++i)
            if (m_Behaviours[i]) {
                m_Behaviours[i]->m_ListIndex = w;
                m_Behaviours[w++] = m_Behaviours[i];
            }
        m_Behaviours.resize(w);
    }
    m_Routines.erase(std::remove_if(m_Routines.begin(), m_Routines.end(), [](const RoutineEntry& e) { return !e.handle; }),
                     m_Routines.end());
    m_Invokes.erase(std::remove_if(m_Invokes.begin(), m_Invokes.end(), [](const InvokeEntry& e) { return e.cancelled; }),
                    m_Invokes.end());
}

void Scene::ClearForLoad() {
    std::vector<GameObject*> roots;
    GetRootObjects(roots);
    for (GameObject* r : roots)
        if (!r->m_DontDestroyOnLoad) ReleaseObject(*r);
    CompactLists();
}

// --- queries ---

GameObject* Scene::Find(std::string_view name) const {
    for (auto& o : m_Objects)
        if (o && !o->m_MarkedForDestroy && o->m_ActiveInHierarchy && o->m_Name == name) return o.get();
    return nullptr;
}

void Scene::GetRootObjects(std::vector<GameObject*>& out) const {
    const size_t first = out.size();
    bool placed = false;
    for (auto& o : m_Objects)
        if (o && !o->m_Transform->m_Parent) {
            out.push_back(o.get());
            placed = placed || o->m_Transform->m_RootOrder != 0;
        }
    // Creation order within equal root orders.
    if (placed)
        std::stable_sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(), [](const GameObject* a, const GameObject* b) {
            return a->transform().rootOrder() < b->transform().rootOrder();
        });
}

size_t Scene::ObjectCount() const {
    size_t n = 0;
    for (auto& o : m_Objects)
        if (o) ++n;
    return n;
}

// --- the frame ---

void Scene::Tick(float unscaledDelta) {
    s_Current = this;
    Time::BeginFrame(unscaledDelta);

    for (size_t i = 0; i < m_Systems.size(); ++i) m_Systems[i].system->OnPlatformEvents();
    Input::BeginFrame();
    DispatchApplicationEvents();
    for (size_t i = 0; i < m_Systems.size(); ++i) m_Systems[i].system->OnInput();

    RunStarts();
    for (size_t i = 0; i < m_Systems.size(); ++i) m_Systems[i].system->OnPhysics(Time::DeltaTime());
    RunUpdates(false);
    ResumeRoutines(false);
    RunInvokes();
    for (size_t i = 0; i < m_Systems.size(); ++i) m_Systems[i].system->OnTweens();
    RunUpdates(true);
    for (size_t i = 0; i < m_Systems.size(); ++i) m_Systems[i].system->OnRender();
    ResumeRoutines(true);
    ProcessDestroys();
}

void Scene::DispatchApplicationEvents() {
    Application::TakeEvents(m_AppEvents);
    if (m_AppEvents.empty()) return;
    WalkGuard guard(m_WalkDepth);
    for (const auto& e : m_AppEvents) {
        size_t n = m_Behaviours.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = m_Behaviours[i];
            if (!c || !c->m_Awoken || !c->isActiveAndEnabled()) continue;
            if (e.kind == Application::EventKind::Focus) c->OnApplicationFocus(e.value);
            else c->OnApplicationPause(e.value);
        }
    }
}

void Scene::SendApplicationQuit() {
    WalkGuard guard(m_WalkDepth);
    size_t n = m_Behaviours.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = m_Behaviours[i];
        if (c && c->m_Awoken && c->isActiveAndEnabled()) c->OnApplicationQuit();
    }
}

void Scene::RunStarts() {
    WalkGuard guard(m_WalkDepth);
    size_t n = m_Behaviours.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = m_Behaviours[i];
        if (!c || c->m_Started || !c->m_Awoken || !c->m_Enabled || c->m_MarkedForDestroy) continue;
        if (!c->m_GameObject->m_ActiveInHierarchy || c->m_GameObject->m_MarkedForDestroy) continue;
        c->m_Started = true;
        c->Start();
    }
}

void Scene::RunUpdates(bool late) {
    WalkGuard guard(m_WalkDepth);
    size_t n = m_Behaviours.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = m_Behaviours[i];
        if (!c || !c->m_Started || !c->m_Enabled || c->m_MarkedForDestroy) continue;
        if (!c->m_GameObject->m_ActiveInHierarchy || c->m_GameObject->m_MarkedForDestroy) continue;
        if (late) c->LateUpdate();
        else c->Update();
    }
}

// --- routines ---

RoutineId Scene::StartRoutine(Component& owner, Routine routine) {
    if (!routine) return {};
    if (!owner.m_GameObject->m_ActiveInHierarchy || owner.m_MarkedForDestroy) {
        Log::Warning("Coroutine couldn't be started because the game object '" + owner.m_GameObject->m_Name +
                     "' is inactive");
        return {};
    }
    uint64_t id = m_NextRoutineId++;
    Routine::Handle h = routine.Release();
    m_Routines.push_back({h, &owner, id, true});
    h.resume();
    // The routine may have started others (the vector may have moved), stopped itself, or loaded a scene
    // (the list compacted under it, so its entry may sit earlier than where it was put): find it by id.
    for (RoutineEntry& e : m_Routines) {
        if (e.id != id) continue;
        e.running = false;
        if (e.handle && (e.handle.done() || !e.owner)) {
            e.handle.destroy();
            e.handle = {};
        }
        break;
    }
    return {id};
}

void Scene::StopRoutine(Component& owner, RoutineId id) {
    for (auto& e : m_Routines)
        if (e.id == id.value && e.owner == &owner && e.handle) {
            if (e.running) e.owner = nullptr;  // destroyed once its current step returns
            else {
                e.handle.destroy();
                e.handle = {};
            }
        }
}

void Scene::StopRoutines(Component& owner) {
    for (auto& e : m_Routines)
        if (e.owner == &owner && e.handle) {
            if (e.running) e.owner = nullptr;
            else {
                e.handle.destroy();
                e.handle = {};
            }
        }
}

size_t Scene::RunningRoutineCount() const {
    size_t n = 0;
    for (auto& e : m_Routines)
        if (e.handle && e.owner) ++n;
    return n;
}

bool Scene::StepRoutine(RoutineEntry& entry, bool endOfFrame) {
    // Find the innermost awaited child; its wait decides.
    Routine::Handle h = entry.handle;
    while (h.promise().wait == RoutineWait::Child && h.promise().child) h = h.promise().child;
    auto& p = h.promise();
    bool due = false;
    int64_t frame = Time::FrameCount();
    switch (p.wait) {
        case RoutineWait::EndOfFrame: due = endOfFrame; break;
        case RoutineWait::NextFrame: due = !endOfFrame && frame > p.suspendFrame; break;
        case RoutineWait::Seconds: due = !endOfFrame && frame > p.suspendFrame && Time::GameTime() + kTimeSlack >= p.deadline; break;
        case RoutineWait::SecondsRealtime:
            due = !endOfFrame && frame > p.suspendFrame && Time::RealtimeSinceStartup() + kTimeSlack >= p.deadline;
            break;
        case RoutineWait::Until: due = !endOfFrame && (!p.until || p.until()); break;
        case RoutineWait::None: due = !endOfFrame; break;
        case RoutineWait::Child: due = false; break;
    }
    return due;
}

void Scene::ResumeRoutines(bool endOfFrame) {
    WalkGuard guard(m_WalkDepth);
    size_t n = m_Routines.size();
    for (size_t i = 0; i < n; ++i) {
        if (!m_Routines[i].handle || !m_Routines[i].owner) continue;
        if (!StepRoutine(m_Routines[i], endOfFrame)) continue;
        uint64_t id = m_Routines[i].id;
        Routine::Handle root = m_Routines[i].handle;
        m_Routines[i].running = true;
        // Resume the innermost routine; when a child finishes, its parent goes on at once.
        Routine::Handle h = root;
        while (h.promise().wait == RoutineWait::Child && h.promise().child) h = h.promise().child;
        h.promise().wait = RoutineWait::None;
        h.resume();
        while (h.done() && h != root) {
            // find the parent of h
            Routine::Handle parent = root;
            while (parent.promise().child != h) parent = parent.promise().child;
            h.destroy();
            parent.promise().child = {};
            parent.promise().wait = RoutineWait::None;
            h = parent;
            bool stopped = false;
            for (auto& e : m_Routines)
                if (e.id == id) stopped = e.owner == nullptr;
            if (stopped) break;
            h.resume();
        }
        RoutineEntry& e = m_Routines[i];  // re-read: the list may have grown
        e.running = false;
        if (!e.owner || root.done()) {
            root.destroy();
            e.handle = {};
        }
    }
    if (m_WalkDepth == 1) CompactLists();
}

// --- delayed calls ---

void Scene::AddInvoke(Component& owner, std::string_view name, float delay, float rate, std::function<void()> fn) {
    // A component on its way out has had its calls cancelled already (another component's OnDestroy may
    // still ask it for one): nothing would cancel this one before the owner is freed.
    if (owner.m_MarkedForDestroy) return;
    m_Invokes.push_back({&owner, std::string(name), Time::GameTime() + delay, rate, Time::FrameCount(), std::move(fn)});
}

void Scene::CancelInvokes(Component& owner, std::string_view name, bool all) {
    for (auto& e : m_Invokes)
        if (e.owner == &owner && (all || e.name == name)) e.cancelled = true;
}

bool Scene::HasInvoke(const Component& owner, std::string_view name) const {
    for (auto& e : m_Invokes)
        if (!e.cancelled && e.owner == &owner && e.name == name) return true;
    return false;
}

void Scene::RunInvokes() {
    WalkGuard guard(m_WalkDepth);
    size_t n = m_Invokes.size();
    int64_t frame = Time::FrameCount();
    for (size_t i = 0; i < n; ++i) {
        InvokeEntry& e = m_Invokes[i];
        if (e.cancelled || frame <= e.frame || Time::GameTime() + kTimeSlack < e.deadline) continue;
        std::function<void()> fn;
        if (e.rate > 0.0f) {
            e.deadline += e.rate;
            e.frame = frame;
            fn = e.fn;
        } else {
            e.cancelled = true;
            fn = std::move(e.fn);
        }
        if (fn) fn();
    }
}

}  // namespace engine
