/*
 * Carries out the pool's requests on the component's own scene object and transform. A return
 * starts at Despawn, passes to the owning pool, and comes back here as SetParent and then
 * OnDespawn, which does the deactivating.
 */
#include "framework/core/PoolObject.h"

#include "engine/core/GameObject.h"
#include "framework/core/Pool.h"

namespace TarvelFramework {

void PoolObject::SetOwner(Pool* pool) { m_OwnerPool = pool; }

void PoolObject::OnSpawn() { gameObject().SetActive(true); }

void PoolObject::Despawn() {
    if (m_OwnerPool) m_OwnerPool->Despawn(this);
}

void PoolObject::OnDespawn() { gameObject().SetActive(false); }

void PoolObject::SetName(const std::string& name) { gameObject().SetName(name); }

void PoolObject::SetValues(engine::Vector3 pos, engine::Quaternion rot, engine::Transform* parent) {
    transform().SetPositionAndRotation(pos, rot);
    SetParent(parent);
}

void PoolObject::SetParent(engine::Transform* parent) { transform().SetParent(parent, true); }

}  // namespace TarvelFramework
