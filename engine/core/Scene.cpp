/*
 * Creates, activates, updates and destroys the objects of a scene and drives its frame. m_Objects
 * owns the objects, while the behaviour and updater lists hold raw pointers whose places are
 * stored in the components, so removal only empties a slot and CompactLists closes the gaps once
 * no walk of them is on. Creation scopes hold back Awake and OnEnable until the outermost one
 * closes. WalkGuards record which hook or list walk is running, and hierarchy changes and
 * immediate destruction consult them before touching a tree. Tick runs the steps in a fixed order
 * and ends with ProcessDestroys, which frees what Destroy only marked and queued.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/WalkGuard.h"

namespace engine {

Scene* Scene::s_Current = nullptr;

namespace {
// Built on first use, so an installer registered during static initialization finds the list
// constructed, whatever the order of the translation units.
std::vector<Scene::SystemInstaller>& Installers() {
    static std::vector<Scene::SystemInstaller> installers;
    return installers;
}

// Climbs the parent links from o, so root counts as part of its own tree and a null o gives false.
bool InTree(const GameObject* o, const GameObject& root) {
    for (const Transform* t = o ? &o->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == &root) return true;
    return false;
}

std::string Quoted(const GameObject& o) { return "'" + o.name() + "'"; }
}  // namespace

// Takes effect for scenes built afterwards, since only the constructor runs the list. A repeated
// installer is ignored, which keeps a scene from running it twice.
void Scene::AddStandardSystem(SystemInstaller installer) {
    auto& list = Installers();
    if (std::find(list.begin(), list.end(), installer) == list.end()) list.push_back(installer);
}

// The installers run last, when this scene is already current and the time has been reset. The
// scene that was current before is remembered for the destructor.
Scene::Scene() {
    m_PreviousCurrent = s_Current;
    s_Current = this;
    Time::Reset();
    for (SystemInstaller install : Installers()) install(*this);
}

Scene::~Scene() {
    // Another scene may have been built or ticked since, so this one is made current again before
    // its hooks run.
    s_Current = this;
    {
        // Hooks first, while every object still exists, then release everything.
        WalkGuard guard(WalkKind::Destroy, this);
        // Both sizes are read anew each round, so objects and components that the hooks add are
        // reached too.
        for (size_t i = 0; i < m_Objects.size(); ++i) {
            GameObject* o = m_Objects[i].get();
            if (!o) continue;
            for (size_t k = 0; k < o->m_Components.size(); ++k)
                if (o->m_Components[k]->m_IsBehaviour) NotifyDestroy(*o->m_Components[k]);
        }
    }
    m_Scheduler.Clear();
    for (auto& s : m_Systems)
        for (auto& o : m_Objects)
            if (o) s.system->OnGameObjectDestroyed(*o);
    // These lists hold raw pointers, so they are emptied before the objects that own the
    // components are freed below.
    m_Behaviours.clear();
    m_Updaters.clear();
    m_LateUpdaters.clear();
    // Freed from the back, so later created objects go before earlier ones.
    for (size_t i = m_Objects.size(); i-- > 0;) m_Objects[i].reset();
    m_Objects.clear();
    m_Systems.clear();
    for (auto& hooked : m_HookedSystems) hooked.clear();
    s_Current = m_PreviousCurrent == this ? nullptr : m_PreviousCurrent;
}

// --- creation ---

GameObject& Scene::NewObject(std::string name, Transform* parent, bool rect) {
    std::unique_ptr<GameObject> obj(new GameObject(*this, std::move(name), rect));
    GameObject& ref = *obj;
    ref.m_CreationIndex = m_NextCreationIndex++;
    NoteTreeChange();
    // Taken before the push, so it is the place the object is about to get. ReleaseObject uses it
    // to empty the slot without a search, and CompactLists renews it when the object moves.
    ref.m_ListIndex = m_Objects.size();
    // Appended: a walk of the objects ends where it began, so the newcomer is first walked next time.
    m_Objects.push_back(std::move(obj));
    if (parent) {
        // Appended to the parent's children too, beyond any walk of them. Made under a tree that is being
        // torn down, it goes with that tree at the end of the teardown (with its own hooks).
        ref.m_Transform->m_Parent = parent;
        ref.m_Transform->Touch();
        parent->m_Children.push_back(ref.m_Transform);
        // An object made under an inactive parent starts inactive, so components added to it do
        // not wake until the tree becomes active.
        ref.m_ActiveInHierarchy = parent->gameObject().activeInHierarchy();
    }
    return ref;
}

GameObject& Scene::CreateGameObject(std::string name, Transform* parent) { return NewObject(std::move(name), parent, false); }

GameObject& Scene::CreateUIObject(std::string name, Transform* parent) { return NewObject(std::move(name), parent, true); }

GameObject& Scene::Instantiate(const Prefab& prefab, Transform* parent) {
    // If execution goes on after the failed assertion, the caller still gets a valid, empty object
    // in the right place of the hierarchy.
    if (!ENGINE_ASSERT(prefab, "Instantiate: the template is empty; give the field its Prefab in the scene assembly"))
        return CreateGameObject("(empty template)", parent);
    // Holds back Awake and OnEnable until the template is fully built and parented, so the first
    // hook already sees the finished tree.
    CreationScope scope(*this);
    GameObject& root = prefab.Build(*this);
    root.m_SourcePrefab = prefab;
    if (parent) root.transform().SetParent(parent, false);
    return root;
}

GameObject& Scene::Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation, Transform* parent) {
    // Wraps the scope of the inner call. The depth goes from 0 to 1 here, to 2 inside and back to
    // 1, so nothing wakes until this scope closes, after the position and rotation are set.
    CreationScope scope(*this);
    GameObject& root = Instantiate(prefab, parent);
    root.transform().SetPositionAndRotation(position, rotation);
    return root;
}

Scene::CreationScope::CreationScope(Scene& scene) : m_Scene(scene) { ++m_Scene.m_CreationDepth; }

Scene::CreationScope::~CreationScope() {
    // The depth is lowered before the flush, because ActivateComponent would put the components
    // back in the queue while it is above 0.
    if (--m_Scene.m_CreationDepth == 0) m_Scene.FlushCreationPass();
}

// Components that are not behaviours get no hooks and are not listed. The others store their place
// in each list they join, and only those flagged as having an update hook join the updater lists,
// which keeps the frame walks short.
void Scene::RegisterComponent(Component& c) {
    if (!c.m_IsBehaviour) return;
    c.m_ListIndex = m_Behaviours.size();
    m_Behaviours.push_back(&c);
    NoteRunnableChange();
    if (c.m_HasUpdate) {
        c.m_UpdateIndex = m_Updaters.size();
        m_Updaters.push_back(&c);
    }
    if (c.m_HasLateUpdate) {
        c.m_LateIndex = m_LateUpdaters.size();
        m_LateUpdaters.push_back(&c);
    }
    // A component added to an object that is being torn down goes with it and never wakes.
    if (c.m_GameObject->m_Releasing) {
        c.m_MarkedForDestroy = true;
        return;
    }
    ActivateComponent(c);
}

// Can be called again for the same component: m_Awoken lets Awake run once in its life, and
// m_EnableNotified lets OnEnable run once until the next OnDisable. Both flags are set before
// their hook, so a hook that leads back here does not run twice.
void Scene::ActivateComponent(Component& c) {
    if (c.m_MarkedForDestroy || !c.m_IsBehaviour) return;
    // Set before the activity checks. At worst RunStarts makes one walk that finds nothing to
    // start.
    m_StartsPending = true;
    GameObject& go = *c.m_GameObject;
    if (!go.m_ActiveInHierarchy) return;
    if (m_CreationDepth > 0) {
        m_PendingActivation.push_back(&c);
        return;
    }
    // Each hook runs under the guard, naming the object, so that nothing frees the component under it.
    WalkGuard guard(WalkKind::Creation, this, "Awake", &go);
    // Awake does not depend on m_Enabled: a disabled component on an active object still wakes,
    // and only OnEnable is held back.
    if (!c.m_Awoken) {
        c.m_Awoken = true;
        c.Awake();
    }
    // Read after Awake, which may have disabled the component, deactivated the object or marked
    // the component for destruction. In each of these cases OnEnable is skipped.
    if (c.m_Enabled && !c.m_EnableNotified && go.m_ActiveInHierarchy && !c.m_MarkedForDestroy) {
        c.m_EnableNotified = true;
        guard.Calling("OnEnable", &go);
        c.OnEnable();
    }
}

// OnDisable runs only to match an earlier OnEnable. Routines are stopped after the hook, so one
// that the hook starts ends as well. Delayed calls are left in place here; destruction cancels
// them.
void Scene::DeactivateComponent(Component& c) {
    if (c.m_EnableNotified) {
        c.m_EnableNotified = false;
        // A guard of kind Children makes DeferHierarchyChange queue changes that OnDisable asks
        // for on this object or on one above it.
        WalkGuard guard(WalkKind::Children, c.m_GameObject, "OnDisable", c.m_GameObject);
        c.OnDisable();
    }
    StopRoutines(c);
}

void Scene::FlushCreationPass() {
    // The pass's queue is taken whole: Awake calls below may open and close passes of their own.
    std::vector<Ref<Component>> pending;
    // An entry whose component was destroyed by an earlier hook reads as empty and is passed over.
    // One whose object is inactive by now leaves ActivateComponent without a hook and wakes on a
    // later activation.
    pending.swap(m_PendingActivation);
    for (auto& r : pending)
        if (Component* c = r.Get()) ActivateComponent(*c);
}

// --- hierarchy changes during activation changes ---

bool Scene::ChildrenWalkedIn(const GameObject& root) {
    // Looks through the guards from the innermost outward for a children walk whose object lies in
    // root's tree, root included.
    for (const WalkGuard* g = WalkGuard::Innermost(); g; g = g->outer())
        if (g->kind() == WalkKind::Children && InTree(static_cast<const GameObject*>(g->list()), root)) return true;
    return false;
}

bool Scene::ChildrenWalkedOf(const GameObject& object) {
    // Narrower than ChildrenWalkedIn: a walk deeper in the tree does not count, only one over this
    // object's own children.
    for (const WalkGuard* g = WalkGuard::Innermost(); g; g = g->outer())
        if (g->kind() == WalkKind::Children && g->list() == &object) return true;
    return false;
}

bool Scene::DeferHierarchyChange(HierarchyChange change) {
    // Only what would move the walk: a change of an object the activation change is telling (or of one
    // above it), or a re-parenting or re-ordering that takes a child out of a children list being walked.
    GameObject* o = change.object.Get();
    // False tells the caller to make the change now, true that it has been queued.
    if (!o || !WalkGuard::Holds(WalkKind::Children)) return false;
    const Transform* parent = o->transform().parent();
    bool needed = false;
    switch (change.kind) {
        // With R above A above B and A's children being walked, a change to R or A waits, while
        // one to B goes ahead, because the walked list is not in B's tree.
        case HierarchyChange::Activation: needed = ChildrenWalkedIn(*o); break;
        case HierarchyChange::Parent:
            needed = ChildrenWalkedIn(*o) || (parent && ChildrenWalkedOf(parent->gameObject()));
            break;
        // Re-ordering disturbs only the list that holds the object, so a root is never put off
        // here.
        case HierarchyChange::SiblingIndex: needed = parent && ChildrenWalkedOf(parent->gameObject()); break;
    }
    if (!needed) return false;
    m_HierarchyChanges.push_back(std::move(change));
    return true;
}

void Scene::ApplyHierarchyChanges() {
    // The end of the activation change: apply what its OnEnable/OnDisable hooks asked for, in order.
    if (m_ApplyingHierarchy || WalkGuard::Holds(WalkKind::Children)) return;
    // Keeps a change applied below from starting a second pass. What it queues is appended and
    // reached by this loop, which reads the size each round.
    m_ApplyingHierarchy = true;
    for (size_t i = 0; i < m_HierarchyChanges.size(); ++i) {
        // A copy, because applying the change can queue another one and reallocate the vector.
        HierarchyChange change = m_HierarchyChanges[i];
        GameObject* o = change.object.Get();
        if (!o || o->m_Releasing) continue;
        Transform& t = o->transform();
        switch (change.kind) {
            case HierarchyChange::Activation: {
                Transform* p = t.parent();
                // Worked out from the parent as it stands now, so changes applied earlier in the
                // pass count. A root is treated as having an active parent.
                o->UpdateActiveInHierarchy(p ? p->gameObject().activeInHierarchy() : true);
                break;
            }
            case HierarchyChange::Parent:
                // An empty parent can mean a move to the root or a parent destroyed since the
                // request. toRoot tells them apart, and in the second case the object stays where
                // it is.
                if (change.toRoot || change.parent) t.SetParent(change.parent.Get(), change.worldPositionStays);
                break;
            case HierarchyChange::SiblingIndex: t.SetSiblingIndex(change.index); break;
        }
    }
    m_HierarchyChanges.clear();
    m_ApplyingHierarchy = false;
}

// True means the caller may re-parent now. False means the move was either refused or queued for
// the end of the activation change.
bool Scene::AllowReparent(Transform& t, Transform* parent, bool worldPositionStays) {
    GameObject& o = t.gameObject();
    // An object in a teardown is already listed for release, so it may move only under a parent
    // that is being released too.
    if (o.m_Releasing && !(parent && parent->gameObject().m_Releasing)) {
        ENGINE_ASSERT(false, "SetParent(" + Quoted(o) + ") is not allowed " + WalkGuard::Describe() + ": " + Quoted(o) +
                                 " is being destroyed with its tree; move it out before destroying the tree");
        return false;
    }
    if (DeferHierarchyChange({HierarchyChange::Parent, &o, parent, parent == nullptr, worldPositionStays, 0})) return false;
    return true;
}

// --- destruction ---

void Scene::CollectSubtree(GameObject& root, std::vector<GameObject*>& out) {
    // Appends parents before their children without clearing out. Walking the result backwards
    // therefore reaches children first, which ReleaseObject relies on.
    out.push_back(&root);
    for (Transform* child : root.m_Transform->children()) CollectSubtree(child->gameObject(), out);
}

// Several paths can reach the same component, and the flag makes the first one the only one that
// runs the hooks. A component that never woke gets no OnDestroy, and OnDisable runs only after an
// unmatched OnEnable.
void Scene::NotifyDestroy(Component& c) {
    if (c.m_DestroyNotified) return;
    c.m_DestroyNotified = true;
    WalkGuard guard(WalkKind::Destroy, this, "OnDisable", c.m_GameObject);
    if (c.m_EnableNotified) {
        c.m_EnableNotified = false;
        c.OnDisable();
    }
    guard.Calling("OnDestroy", c.m_GameObject);
    if (c.m_Awoken) c.OnDestroy();
}

// Frees nothing: it marks the whole subtree, so that Find, starts and updates pass it over, and
// queues the root for the end of the frame. A second call on a marked object does nothing.
void Scene::Destroy(GameObject& object) {
    if (object.m_MarkedForDestroy) return;
    NoteTreeChange();
    m_Scratch.clear();
    CollectSubtree(object, m_Scratch);
    for (GameObject* o : m_Scratch) o->m_MarkedForDestroy = true;
    NoteRunnableChange();
    // Queued as a weak handle, so an entry whose object is freed earlier, for instance by
    // DestroyImmediate, is simply skipped.
    m_DestroyQueue.emplace_back(&object);
}

void Scene::Destroy(Component& component) {
    if (!ENGINE_ASSERT(component.m_IsBehaviour, "Destroy: a Transform cannot be destroyed on its own; destroy the object"))
        return;
    if (component.m_MarkedForDestroy) return;
    component.m_MarkedForDestroy = true;
    NoteTreeChange();
    NoteRunnableChange();
    m_ComponentDestroyQueue.emplace_back(&component);
}

// Tears the tree down in stages: mark it, run the hooks while its objects still exist, tell the
// systems, detach the root, then free. It leaves empty slots behind, so callers follow it with
// CompactLists.
void Scene::ReleaseObject(GameObject& root) {
    NoteTreeChange();
    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree);
    // Set before the first hook, because RegisterComponent, AllowReparent and DestroyImmediate use
    // m_Releasing to recognize a dying object.
    for (GameObject* o : subtree) o->m_MarkedForDestroy = o->m_Releasing = true;
    NoteRunnableChange();
    {
        WalkGuard guard(WalkKind::Destroy, &root);
        // Indexed rather than iterated, since subtree can grow inside the loop.
        for (size_t i = 0; i < subtree.size(); ++i) {
            GameObject* o = subtree[i];
            // Components added to a dying object meanwhile are marked and never wake (RegisterComponent).
            const size_t n = o->m_Components.size();
            for (size_t k = 0; k < n; ++k) {
                Component& c = *o->m_Components[k];
                if (!c.m_IsBehaviour) continue;
                NotifyDestroy(c);
                // Set after the component's own hooks. A delayed call asked for in them is
                // cancelled just below, and one asked for later by another component is turned
                // away by AddInvoke.
                c.m_MarkedForDestroy = true;
                StopRoutines(c);
                CancelInvokes(c, {}, true);
            }
            // With three objects the scan runs at i = 2. If it finds one newcomer, the size
            // becomes 4, the loop handles it at i = 3 and scans again, until a scan finds nothing
            // new.
            if (i + 1 < subtree.size()) continue;
            // The end of the teardown: objects the hooks made under (or moved into) the dying tree join it.
            m_Scratch.clear();
            CollectSubtree(root, m_Scratch);
            for (GameObject* late : m_Scratch)
                if (!late->m_Releasing) {
                    late->m_MarkedForDestroy = late->m_Releasing = true;
                    subtree.push_back(late);
                }
        }
    }
    // Children before parents, after the hooks have run and before anything is freed, so a system
    // can still read the object.
    for (size_t i = subtree.size(); i-- > 0;)
        for (auto& s : m_Systems) s.system->OnGameObjectDestroyed(*subtree[i]);

    // Only the root is linked to an object that survives. Without this the parent would keep a
    // pointer to a freed transform.
    if (Transform* p = root.m_Transform->m_Parent) {
        auto& sib = p->m_Children;
        sib.erase(std::remove(sib.begin(), sib.end(), root.m_Transform), sib.end());
        root.m_Transform->m_Parent = nullptr;
        root.m_Transform->Touch();
    }
    for (size_t i = subtree.size(); i-- > 0;) {
        GameObject* o = subtree[i];
        for (auto& c : o->m_Components)
            if (c->m_IsBehaviour) ForgetBehaviour(*c);
        // The slot is emptied, not erased, so stored places and running index walks stay correct.
        // ForgetBehaviour comes first because it reads the component.
        m_Objects[o->m_ListIndex].reset();
    }
    m_NeedsCompaction = true;
}

// Finds the innermost guard that freeing root would disturb: a hook running on an object in its
// tree, or a walk over children inside it. With parentToo, a walk over the parent's children
// counts as well, since ReleaseObject takes root out of that list.
const WalkGuard* Scene::WalkFor(const GameObject& root, bool parentToo) {
    const Transform* parent = root.transform().parent();
    for (const WalkGuard* g = WalkGuard::Innermost(); g; g = g->outer()) {
        if (InTree(g->subject(), root)) return g;
        if (g->kind() == WalkKind::Children && parentToo && parent && g->list() == &parent->gameObject()) return g;
        if (g->kind() == WalkKind::Children && g->list() && InTree(static_cast<const GameObject*>(g->list()), root)) return g;
    }
    return nullptr;
}

void Scene::DestroyImmediate(GameObject& object) {
    // Already on its way out in a teardown that is running: it goes at the end of that teardown.
    if (object.m_Releasing) return;
    if (const WalkGuard* g = WalkFor(object, true)) {
        std::string during = g->hook() ? std::string("during ") + g->hook() : WalkGuard::Describe();
        if (g->subject()) during += " of " + Quoted(*g->subject());
        ENGINE_ASSERT(false, "DestroyImmediate(" + Quoted(object) + ") is not allowed " + during +
                                 ": the scene is still calling into that tree; use Destroy, which waits for the end "
                                 "of the frame");
        return;
    }
    ReleaseObject(object);
    CompactLists();
}

// Components go before objects in each round, so when both are queued, ReleaseObject no longer
// finds the component on its object.
void Scene::ProcessDestroys() {
    // Each round's queue is taken whole: OnDestroy hooks may queue more for this frame.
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
            ForgetBehaviour(*c);
            auto& list = go.m_Components;
            // Erasing the owning pointer frees the component, so the hooks, the scheduler, the
            // systems and the lists must be done with it before this.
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

// Closes the gaps in place and keeps the order: A, empty, C becomes A, C, with C's stored place
// going from 2 to 1. While objects are being walked the flag stays set, and a later call does the
// work.
void Scene::CompactLists() {
    // The safe point of the object lists: only when no walk of them is on.
    if (m_NeedsCompaction && !WalkGuard::Holds(WalkKind::Objects, this)) {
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
        w = 0;
        for (size_t i = 0; i < m_Updaters.size(); ++i)
            if (m_Updaters[i]) {
                m_Updaters[i]->m_UpdateIndex = w;
                m_Updaters[w++] = m_Updaters[i];
            }
        m_Updaters.resize(w);
        w = 0;
        for (size_t i = 0; i < m_LateUpdaters.size(); ++i)
            if (m_LateUpdaters[i]) {
                m_LateUpdaters[i]->m_LateIndex = w;
                m_LateUpdaters[w++] = m_LateUpdaters[i];
            }
        m_LateUpdaters.resize(w);
        // The cached runnable places are indexes into the lists just compacted, so they must be
        // rebuilt.
        NoteRunnableChange();
    }
    m_Scheduler.Compact();
}

void Scene::ForgetBehaviour(Component& c) {
    NoteRunnableChange();
    // A stored place counts only if the slot still holds this component. One without Update, for
    // example, was never given a place in m_Updaters.
    if (c.m_ListIndex < m_Behaviours.size() && m_Behaviours[c.m_ListIndex] == &c) m_Behaviours[c.m_ListIndex] = nullptr;
    if (c.m_UpdateIndex < m_Updaters.size() && m_Updaters[c.m_UpdateIndex] == &c) m_Updaters[c.m_UpdateIndex] = nullptr;
    if (c.m_LateIndex < m_LateUpdaters.size() && m_LateUpdaters[c.m_LateIndex] == &c)
        m_LateUpdaters[c.m_LateIndex] = nullptr;
}

void Scene::ClearForLoad() {
    std::vector<GameObject*> roots;
    GetRootObjects(roots);
    // Every root that would go is checked before the first is released, so a refusal leaves the
    // scene whole rather than half cleared.
    for (GameObject* r : roots) {
        if (r->m_DontDestroyOnLoad) continue;
        if (const WalkGuard* g = WalkFor(*r, false)) {
            std::string during = g->hook() ? std::string("during ") + g->hook() : WalkGuard::Describe();
            if (g->subject()) during += " of " + Quoted(*g->subject());
            ENGINE_ASSERT(false, "ClearForLoad is not allowed " + during + ", which it would destroy (under " + Quoted(*r) +
                                     "); load from a component on an object kept across loads, or Destroy the roots, "
                                     "which waits for the end of the frame");
            return;
        }
    }
    for (GameObject* r : roots)
        if (!r->m_DontDestroyOnLoad && !r->m_Releasing) ReleaseObject(*r);
    CompactLists();
}

// --- queries ---

GameObject* Scene::Find(std::string_view name) const {
    // Scans in creation order, so among active objects of the same name the oldest wins. Empty
    // slots occur until the next compaction.
    for (auto& o : m_Objects)
        if (o && !o->m_MarkedForDestroy && o->m_ActiveInHierarchy && o->m_Name == name) return o.get();
    return nullptr;
}

void Scene::GetRootObjects(std::vector<GameObject*>& out) const {
    // Results are appended, and only the part added here is sorted, so what the caller already had
    // in out stays in front.
    const size_t first = out.size();
    bool placed = false;
    for (auto& o : m_Objects)
        if (o && !o->m_Transform->m_Parent) {
            out.push_back(o.get());
            // Without a root order other than 0 the sort is skipped. With orders 2, 0, 1, 0 for A,
            // B, C, D the result is B, D, C, A.
            placed = placed || o->m_Transform->m_RootOrder != 0;
        }
    // Creation order within equal root orders.
    if (placed)
        std::stable_sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(), [](const GameObject* a, const GameObject* b) {
            return a->transform().rootOrder() < b->transform().rootOrder();
        });
}

// Objects marked by Destroy still count until they are released.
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

    // Systems made by a hook join the walk of the systems at once (each step reads the list's size).
    auto each = [this](FrameHook hook, auto call) {
        const std::vector<uint32_t>& hooked = m_HookedSystems[PlaceOf(hook)];
        for (size_t k = 0; k < hooked.size(); ++k) call(*m_Systems[hooked[k]].system);
    };
    each(kPlatformEvents, [](SceneSystem& s) { s.OnPlatformEvents(); });
    each(kDeliverInput, [](SceneSystem& s) { s.OnDeliverInput(); });
    each(kInput, [](SceneSystem& s) { s.OnInput(); });

    // Runs before physics and updates, so a component ready by now gets Start ahead of its first
    // Update. One created later in the frame starts in the next.
    RunStarts();
    each(kPhysics, [](SceneSystem& s) { s.OnPhysics(Time::DeltaTime()); });
    RunUpdates(false);
    m_Scheduler.ResumeRoutines(false);
    m_Scheduler.RunInvokes();
    each(kTweens, [](SceneSystem& s) { s.OnTweens(); });
    RunUpdates(true);
    each(kRender, [](SceneSystem& s) { s.OnRender(); });
    m_Scheduler.ResumeRoutines(true);
    // Last, so objects destroyed during the frame remain valid for the steps above.
    ProcessDestroys();
}

template <class Fn>
void Scene::SendToAll(const char* hook, Fn&& fn) {
    {
        WalkGuard guard(WalkKind::Objects, this, hook);
        const size_t n = m_Behaviours.size();  // components added meanwhile hear the next one
        for (size_t i = 0; i < n; ++i) {
            Component* c = m_Behaviours[i];
            // Tested when its turn comes, so a component that an earlier hook disabled or freed is
            // left out.
            if (!c || !c->m_Awoken || !c->isActiveAndEnabled()) continue;
            guard.Calling(c->m_GameObject);
            fn(*c);
        }
    }
    // Called outside the guard's block, since the guard would make the compaction wait.
    CompactLists();
}

void Scene::SendApplicationFocus(bool focused) {
    SendToAll("OnApplicationFocus", [focused](Component& c) { c.OnApplicationFocus(focused); });
}

void Scene::SendApplicationPause(bool paused) {
    SendToAll("OnApplicationPause", [paused](Component& c) { c.OnApplicationPause(paused); });
}

void Scene::SendApplicationQuit() {
    SendToAll("OnApplicationQuit", [](Component& c) { c.OnApplicationQuit(); });
}

void Scene::RunStarts() {
    // Only an activation (creation, enabling, an object made active) makes a component ready to start;
    // frames without one skip the walk.
    if (m_Behaviours.empty() || !m_StartsPending) return;
    // Cleared before the walk, so an activation made by a Start hook sets it again and the next
    // frame looks once more, including at components added past n.
    m_StartsPending = false;
    WalkGuard guard(WalkKind::Objects, this, "Start");
    const size_t n = m_Behaviours.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = m_Behaviours[i];
        if (!c || c->m_Started || !c->m_Awoken || !c->m_Enabled || c->m_MarkedForDestroy) continue;
        if (!c->m_GameObject->m_ActiveInHierarchy || c->m_GameObject->m_MarkedForDestroy) continue;
        c->m_Started = true;
        // Being started is one of the conditions in MayUpdate, so the cached runnable lists are
        // out of date from here on.
        NoteRunnableChange();
        guard.Calling(c->m_GameObject);
        c->Start();
    }
}

bool Scene::MayUpdate(const Component* c) {
    return c && c->m_Started && c->m_Enabled && !c->m_MarkedForDestroy && c->m_GameObject->m_ActiveInHierarchy &&
           !c->m_GameObject->m_MarkedForDestroy;
}

void Scene::RunUpdates(bool late) {
    const std::vector<Component*>& list = late ? m_LateUpdaters : m_Updaters;
    if (list.empty()) return;
    Runnable& runnable = late ? m_RunnableLateUpdaters : m_RunnableUpdaters;
    const size_t n = list.size();
    // The places are collected again only after something changed who may update. In a steady
    // frame the cached ones are reused without testing each component.
    if (runnable.version != m_RunnableVersion) {
        runnable.places.clear();
        for (size_t i = 0; i < n; ++i)
            if (MayUpdate(list[i])) runnable.places.push_back(static_cast<uint32_t>(i));
        runnable.version = m_RunnableVersion;
    }
    // This guard also keeps CompactLists from shrinking the list, so places below n stay valid
    // during the walk.
    WalkGuard guard(WalkKind::Objects, this, late ? "LateUpdate" : "Update");
    auto update = [&](Component* c) {
        guard.Calling(c->m_GameObject);
        if (late) c->LateUpdate();
        else c->Update();
    };
    // The components that could be updated when the walk began, while no update changes that; after one
    // does, every listed component past the last one updated is looked at as it stands.
    size_t resume = 0;
    size_t k = 0;
    // With places 0, 2 and 4, if the update at 2 disables the component at 4, the version moves on
    // and this loop stops with resume at 3. The scan below then tests 3 and 4 afresh and skips 4.
    for (; k < runnable.places.size() && runnable.version == m_RunnableVersion; ++k) {
        const size_t i = runnable.places[k];
        resume = i + 1;
        update(list[i]);
    }
    // Both tests are needed: the last cached update may itself have enabled a component further
    // down the list, which should still run this frame.
    if (k == runnable.places.size() && runnable.version == m_RunnableVersion) return;
    for (size_t i = resume; i < n; ++i)
        if (MayUpdate(list[i])) update(list[i]);
}

// --- routines and delayed calls ---

RoutineId Scene::StartRoutine(Component& owner, Routine routine) {
    // An empty routine gives an id of 0, which tests as false.
    if (!routine) return {};
    // A refused routine has run none of its body, since it is created suspended, and its frame is
    // freed with the parameter on return.
    if (!owner.m_GameObject->m_ActiveInHierarchy || owner.m_MarkedForDestroy) {
        Log::Warning("Coroutine couldn't be started because the game object '" + owner.m_GameObject->m_Name +
                     "' is inactive");
        return {};
    }
    return m_Scheduler.Start(owner, std::move(routine));
}

void Scene::StopRoutine(Component& owner, RoutineId id) { m_Scheduler.Stop(owner, id); }

void Scene::StopRoutines(Component& owner) { m_Scheduler.StopAll(owner); }

size_t Scene::RunningRoutineCount() const { return m_Scheduler.RunningCount(); }

void Scene::AddInvoke(Component& owner, std::string_view name, float delay, float rate, std::function<void()> fn) {
    // A component on its way out has had its calls cancelled already (another component's OnDestroy may
    // still ask it for one): nothing would cancel this one before the owner is freed.
    if (owner.m_MarkedForDestroy) return;
    m_Scheduler.AddInvoke(owner, name, delay, rate, std::move(fn));
}

void Scene::CancelInvokes(Component& owner, std::string_view name, bool all) { m_Scheduler.CancelInvokes(owner, name, all); }

bool Scene::HasInvoke(const Component& owner, std::string_view name) const { return m_Scheduler.HasInvoke(owner, name); }

}  // namespace engine
