#pragma once

#include "engine/core/Math.h"

#include <string>

namespace engine {
class Transform;
}

namespace TarvelFramework {

class Pool;

/// An object a Pool can hand out and take back. Implemented by scene components (usually via PoolObject).
class IPoolObject {
public:
    virtual ~IPoolObject() = default;

    /// Remember the pool that owns the object.
    virtual void SetOwner(Pool* pool) = 0;
    /// The object leaves the pool.
    virtual void OnSpawn() = 0;
    /// Give the object back to its pool.
    virtual void Despawn() = 0;
    /// The object enters (or returns to) the pool.
    virtual void OnDespawn() = 0;
    /// Name the object's scene object.
    virtual void SetName(const std::string& name) = 0;
    /// Place the object at a world position and rotation, then re-parent it keeping that placement.
    virtual void SetValues(engine::Vector3 pos, engine::Quaternion rot, engine::Transform* parent) = 0;
    /// Re-parent the object, keeping its world placement.
    virtual void SetParent(engine::Transform* parent) = 0;
};

}  // namespace TarvelFramework
