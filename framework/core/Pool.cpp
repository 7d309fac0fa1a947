/*
 * Keeps ready scene objects in a ring and hands them out first in, first out. Awake configures the
 * listed objects and then adds copies; both paths end in Despawn, which is also the way back for
 * used objects. Spawn takes from the head and asks CreateCopy for one more when the ring is empty.
 * m_PoolObjects lists members whether waiting or in use, while m_Available, m_Head and
 * m_AvailableCount describe only the waiting ones.
 */
#include "framework/core/Pool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <algorithm>

namespace TarvelFramework {

namespace {

IPoolObject* PoolObjectOf(engine::GameObject& root) { return root.GetComponent<IPoolObject>(); }

// IPoolObject does not derive from engine::Object, so a cross-cast looks for the object behind the
// interface. If there is none, the Ref is empty and Spawn passes over it.
engine::Ref<IPoolObject> RefTo(IPoolObject* obj) {
    auto* owner = dynamic_cast<engine::Object*>(obj);
    return owner ? engine::Ref<IPoolObject>(*owner, obj) : engine::Ref<IPoolObject>();
}

}  // namespace

void Pool::Awake() {
    if (m_PoolObjects.empty()) return;
    // Must be set before the first Configure, because Despawn queues an object only while this is
    // true.
    m_HasQueue = true;
    // Sized for the larger count so that filling never has to regrow the ring: 3 listed objects
    // and a counter of 10 give 10 slots.
    m_Available.resize(std::max<std::size_t>(m_PoolObjects.size(), m_PoolCounter > 0 ? m_PoolCounter : 0));
    // Configure only what is listed now: copies append to the list as they are made.
    const std::size_t authored = m_PoolObjects.size();
    for (std::size_t i = 0; i < authored; ++i) {
        if (auto* obj = dynamic_cast<IPoolObject*>(m_PoolObjects[i].Get())) {
            Configure(*obj);
        } else {
            engine::Log::Error("[Pool] entry " + std::to_string(i) + " of " + gameObject().name() +
                               " is not a pool object: list components that implement IPoolObject");
        }
    }
    // With 2 entries listed and a counter of 5, this makes three copies. The cast keeps the
    // comparison signed, so a negative counter ends the loop at once, and the break prevents an
    // endless loop when no copy can be made.
    while (static_cast<int>(m_PoolObjects.size()) < m_PoolCounter)
        if (!CreateCopy()) break;
}

void Pool::Configure(IPoolObject& obj) {
    obj.SetOwner(this);
    // The suffix is the number of objects already waiting, so the first fill gives _0, _1, _2. A
    // copy made later for an empty pool is _0 again: names are labels, not unique keys.
    obj.SetName(gameObject().name() + "_" + std::to_string(m_AvailableCount));
    Despawn(&obj);
}

void Pool::Enqueue(engine::Ref<IPoolObject> obj) {
    if (m_AvailableCount == m_Available.size()) {
        // Only when the pool grows beyond every earlier size: unroll the ring into a larger one.
        std::vector<engine::Ref<IPoolObject>> larger(m_Available.size() * 2 + 1);
        // Copies in queue order, not slot order: with 3 slots and the head at 2, slots 2, 0, 1
        // move to 0, 1, 2.
        for (std::size_t i = 0; i < m_AvailableCount; ++i) larger[i] = std::move(m_Available[(m_Head + i) % m_Available.size()]);
        m_Available = std::move(larger);
        m_Head = 0;
    }
    // The tail wraps round: 5 slots, head 3 and 4 waiting give (3 + 4) % 5 = slot 2, the only free
    // one.
    m_Available[(m_Head + m_AvailableCount) % m_Available.size()] = std::move(obj);
    ++m_AvailableCount;
}

// Requires at least one waiting entry; Spawn makes sure of that before calling.
engine::Ref<IPoolObject> Pool::Dequeue() {
    engine::Ref<IPoolObject> obj = std::move(m_Available[m_Head]);
    m_Available[m_Head].Reset();
    m_Head = (m_Head + 1) % m_Available.size();
    --m_AvailableCount;
    return obj;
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
        // The copy already exists in the scene, so without this each failed attempt would leave
        // another one behind.
        scene().Destroy(copy);
        return nullptr;
    }
    m_PoolObjects.emplace_back(*dynamic_cast<engine::Component*>(obj));
    Configure(*obj);
    return obj;
}

IPoolObject* Pool::Spawn() {
    if (!m_HasQueue) return nullptr;
    for (;;) {
        if (m_AvailableCount == 0) {
            // A new copy arrives through the queue, so the returned pointer serves only as a
            // success test and Dequeue then has an entry to take.
            if (!m_CreateNewItens || !CreateCopy()) return nullptr;
        }
        // Objects destroyed by someone else while they waited are passed over.
        if (IPoolObject* obj = Dequeue().Get()) {
            obj->OnSpawn();
            return obj;
        }
    }
}

IPoolObject* Pool::Spawn(engine::Vector3 pos, engine::Quaternion rot, engine::Transform* parent) {
    IPoolObject* obj = Spawn();
    // Placement follows OnSpawn, so an OnSpawn override still sees the object where it waited in
    // the pool.
    if (obj) obj->SetValues(pos, rot, parent);
    return obj;
}

void Pool::Despawn(IPoolObject* obj) {
    if (!obj) return;
    obj->SetParent(&transform());
    obj->OnDespawn();
    // Without a queue the object is still re-parented and told to despawn, but it is not kept for
    // reuse.
    if (m_HasQueue) Enqueue(RefTo(obj));
}

}  // namespace TarvelFramework
