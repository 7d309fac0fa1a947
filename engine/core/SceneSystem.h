#pragma once

namespace engine {

class GameObject;
class Component;
class Scene;

/// A per-scene service that takes part in the frame (physics, tweens, rendering, the platform pump).
/// Created on demand with `Scene::System<T>()` and owned by the scene; each overrides the hooks it needs.
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    /// Frame step 1, before input for the frame is made current (the window pump queues events here).
    virtual void OnPlatformEvents() {}
    /// Still frame step 1, after every system's OnPlatformEvents: the platform makes this frame's input
    /// current and delivers focus and pause (engine/platform/PlatformEvents.h).
    virtual void OnDeliverInput() {}
    /// Still frame step 1, once this frame's input is current and focus/pause were delivered (UI pointer
    /// dispatch happens here, before Start).
    virtual void OnInput() {}
    /// Frame step 3, with this frame's scaled step (the physics world accumulates fixed steps).
    virtual void OnPhysics(float /*scaledDelta*/) {}
    /// Frame step 6.
    virtual void OnTweens() {}
    /// Frame step 8.
    virtual void OnRender() {}
    /// Called for each object destroyed (children before parents), before its memory is released.
    virtual void OnGameObjectDestroyed(GameObject&) {}
    /// Called for each component destroyed, before its memory is released.
    virtual void OnComponentDestroyed(Component&) {}

protected:
    friend class Scene;
    Scene* m_Scene = nullptr;
};

}  // namespace engine
