#include "framework/core/Pool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace TarvelFramework {

namespace {

IPoolObject* PoolObjectOf(engine::GameObject& root) { return root.GetComponent<IPoolObject>(); }

engine::Ref<IPoolObject> RefTo(IPoolObject* obj) {
    auto* owner = dynamic_cast<engine::Object*>(obj);
    return owner ? engine::Ref<IPoolObject>(*owner, obj) : engine::Ref<IPoolObject>();
}

}  // namespace

void Pool::Awake() {
    if (m_PoolObjects.empty()) return;
    m_Available.emplace();
    // Configure only what is listed now: copies append to the list as they are made.
    const std::size_t authored = m_PoolObjects.size();
    for (std::size_t i = 0; i < authored; ++i)
        if (auto* obj = dynamic_cast<IPoolObject*>(m_PoolObjects[i].Get())) Configure(*obj);
    while (static_cast<int>(m_PoolObjects.size()) < m_PoolCounter)
        if (!CreateCopy()) break;
}

void Pool::Configure(IPoolObject& obj) {
    obj.SetOwner(this);
    obj.SetName(gameObject().name() + "_" + std::to_string(m_Available ? m_Available->size() : 0));
    Despawn(&obj);
}

IPoolObject* Pool::CreateCopy() {
    engine::Prefab source = m_Template;
    if (!source && !m_PoolObjects.empty() && m_PoolObjects.front())
        source = m_PoolObjects.front()->gameObject().sourcePrefab();
    if (!source) {
        if (!m_ReportedNoTemplate) {
            engine::Log::Error("[Pool] " + gameObject().name() +
                               " has no template to copy: give it m_Template or list an instantiated object first");
            m_ReportedNoTemplate = true;
        }
        return nullptr;
    }
    engine::GameObject& copy = scene().Instantiate(source, &transform());
    IPoolObject* obj = PoolObjectOf(copy);
    if (!obj) {
        engine::Log::Error("[Pool] the template of " + gameObject().name() + " has no pool object on its root");
        scene().Destroy(copy);
        return nullptr;
    }
    m_PoolObjects.emplace_back(*dynamic_cast<engine::Component*>(obj));
    Configure(*obj);
    return obj;
}

IPoolObject* Pool::Spawn() {
    // Objects destroyed by someone else while they waited are passed over.
    while (m_Available && !m_Available->empty() && !m_Available->front()) m_Available->pop_front();
    if (!m_Available || m_Available->empty()) {
        if (!m_CreateNewItens || !m_Available) return nullptr;
        if (!CreateCopy()) return nullptr;
    }
    IPoolObject* obj = m_Available->front().Get();
    m_Available->pop_front();
    obj->OnSpawn();
    return obj;
}

IPoolObject* Pool::Spawn(engine::Vector3 pos, engine::Quaternion rot, engine::Transform* parent) {
    IPoolObject* obj = Spawn();
    if (obj) obj->SetValues(pos, rot, parent);
    return obj;
}

void Pool::Despawn(IPoolObject* obj) {
    if (!obj) return;
    obj->SetParent(&transform());
    obj->OnDespawn();
    if (m_Available) m_Available->push_back(RefTo(obj));
}

}  // namespace TarvelFramework
