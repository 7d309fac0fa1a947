#include "engine/core/GameObject.h"

#include "engine/core/Scene.h"
#include "engine/core/WalkGuard.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name, bool rect) : m_Scene(&scene), m_Name(std::move(name)) {
    std::unique_ptr<Transform> t = rect ? std::make_unique<RectTransform>() : std::make_unique<Transform>();
    t->m_GameObject = this;
    t->m_IsBehaviour = false;
    t->m_TypeId = rect ? componenttype::Id<RectTransform>() : componenttype::Id<Transform>();
    t->m_Awoken = true;
    m_Transform = t.get();
    m_Components.push_back(std::move(t));
}

GameObject::~GameObject() = default;

void GameObject::Attach(std::unique_ptr<Component> c) {
    c->m_GameObject = this;
    Component& ref = *c;
    m_Components.push_back(std::move(c));
    m_Scene->NoteTreeChange();
    m_Scene->RegisterComponent(ref);
}

void GameObject::SetActive(bool value) {
    if (value == m_ActiveSelf) return;
    m_ActiveSelf = value;
    // From inside another activation change: the objects below are told once that change has finished.
    if (m_Scene->DeferHierarchyChange({Scene::HierarchyChange::Activation, this, nullptr, false, true, 0})) return;
    Transform* p = m_Transform->parent();
    UpdateActiveInHierarchy(p ? p->gameObject().activeInHierarchy() : true);
    m_Scene->ApplyHierarchyChanges();
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    bool now = m_ActiveSelf && parentActive;
    if (now == m_ActiveInHierarchy) return;
    m_ActiveInHierarchy = now;
    m_Scene->NoteRunnableChange();
    // While this guard is held neither list can move: components and children made by the hooks are
    // appended beyond the walk (they were told at creation), and re-parenting, re-ordering and further
    // activation changes wait for the end of the change (Scene::ApplyHierarchyChanges).
    WalkGuard guard(WalkKind::Children, this);
    const size_t n = m_Components.size();
    for (size_t i = 0; i < n; ++i) {
        Component& c = *m_Components[i];
        if (!c.m_IsBehaviour) continue;
        if (now) m_Scene->ActivateComponent(c);
        else m_Scene->DeactivateComponent(c);
    }
    const auto& kids = m_Transform->children();
    const size_t k = kids.size();
    for (size_t i = 0; i < k; ++i) kids[i]->gameObject().UpdateActiveInHierarchy(now);
}

}  // namespace engine
