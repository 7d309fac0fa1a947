#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "framework/core/IPoolObject.h"

#include <vector>

namespace TarvelFramework {

/// A set of ready scene objects of one kind, so play can show and hide them instead of creating and
/// destroying objects. Filled once when the component is created: the authored objects first, then copies
/// of the template until m_PoolCounter objects exist. Objects waiting in the pool are inactive children of
/// it and come out in the order they went back in.
class Pool : public engine::Component {
public:
    /// The object at the head of the queue, activated; nullptr when the pool is empty and may not grow (or
    /// was never filled).
    IPoolObject* Spawn();
    /// Spawn(), then the object placed at `pos`/`rot` and re-parented under `parent`.
    IPoolObject* Spawn(engine::Vector3 pos, engine::Quaternion rot, engine::Transform* parent);
    /// Takes `obj` back: a child of the pool, deactivated, at the tail of the queue. Callers return each
    /// object once per spawn.
    void Despawn(IPoolObject* obj);

    /// Objects waiting in the pool.
    std::size_t AvailableCount() const { return m_AvailableCount; }

    void Awake() override;

    // Authored.
    /// The number of objects the pool holds once filled.
    int m_PoolCounter = 0;
    /// Whether an empty pool may create one more object on demand.
    bool m_CreateNewItens = true;
    /// Every object of the pool (each a component implementing IPoolObject), in the order they joined.
    /// The authored entries are objects already placed in the scene; entries are never removed.
    std::vector<engine::Ref<engine::Component>> m_PoolObjects;
    /// The template the pool's objects are copied from. When empty, the template the first entry was
    /// instantiated from is used.
    engine::Prefab m_Template;

private:
    void Configure(IPoolObject& obj);
    /// A new copy of the template, configured and listed; nullptr when there is nothing to copy.
    IPoolObject* CreateCopy();

    void Enqueue(engine::Ref<IPoolObject> obj);
    engine::Ref<IPoolObject> Dequeue();

    /// The first-in-first-out queue of waiting objects, as a ring over a vector so that taking and
    /// returning objects in steady play allocates nothing. It exists only once the pool is filled.
    bool m_HasQueue = false;
    std::vector<engine::Ref<IPoolObject>> m_Available;
    std::size_t m_Head = 0;
    std::size_t m_AvailableCount = 0;
    bool m_ReportedNoTemplate = false;
};

}  // namespace TarvelFramework
