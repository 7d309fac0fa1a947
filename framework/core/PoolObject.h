#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/core/IPoolObject.h"

namespace TarvelFramework {

/// The usual pooled object: spawning activates its scene object, despawning deactivates it.
class PoolObject : public engine::Component, public IPoolObject {
public:
    void SetOwner(Pool* pool) override;
    void OnSpawn() override;
    /// Back to the owning pool (nothing happens without one).
    void Despawn() override;
    /// Derived objects extend this and call the base version.
    void OnDespawn() override;
    void SetName(const std::string& name) override;
    void SetValues(engine::Vector3 pos, engine::Quaternion rot, engine::Transform* parent) override;
    void SetParent(engine::Transform* parent) override;

    engine::Ref<Pool> m_OwnerPool;
};

}  // namespace TarvelFramework
