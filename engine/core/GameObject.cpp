#include "engine/core/GameObject.h"

#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name, bool rect) : m_Scene(&scene), m_Name(std::move(name)) {
    std::unique_ptr<Transform> t = rect ? std::make_unique<RectTransform>() : std::make_unique<Transform>();
    t->m_GameObject = this;
    t->m_IsBehaviour = false;
    t->m_Awoken = true;
    m_Transform = t.get();
    m_Components.push_back(std::move(t));
}

GameObject::~GameObject() = default;

void GameObject::Attach(std::unique_ptr<Component> c) {
    c->m_GameObject = this;
    Component& ref = *c;
    m_Components.push_back(std::move(c));
    m_Scene->RegisterComponent(ref);
}

void GameObject::SetActive(bool value) {
    if (value == m_ActiveSelf) return;
    m_ActiveSelf = value;
    Transform* p = m_Transform->parent();
    UpdateActiveInHierarchy(p ? p->gameObject().activeInHierarchy() : true);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    bool now = m_ActiveSelf && parentActive;
    if (now == m_ActiveInHierarchy) return;
    m_ActiveInHierarchy = now;
    // Components and children may be added by the hooks below: walk by index over what exists now.
    size_t n = m_Components.size();
    for (size_t i = 0; i < n && i < m_Components.size(); ++i) {
        Component& c = *m_Components[i];
        if (!c.m_IsBehaviour) continue;
        if (now) m_Scene->ActivateComponent(c);
        else m_Scene->DeactivateComponent(c);
        if (m_ActiveInHierarchy != now) return;  // a hook flipped us again; that call finished the job
    }
    // A child's hooks may take it (or a sibling) out of this list, which would slide the next one under the
    // index: when the list moved, go over it again. Children already done return at once.
    auto& kids = m_Transform->children();
    for (size_t i = 0; i < kids.size(); ++i) {
        Transform* child = kids[i];
        child->gameObject().UpdateActiveInHierarchy(now);
        if (m_ActiveInHierarchy != now) return;
        if (i >= kids.size() || kids[i] != child) i = static_cast<size_t>(-1);
    }
}

}  // namespace engine
