#pragma once

namespace engine {
class Camera;
}

namespace TarvelFramework {

/// The screen shown while a state is current. Implemented by a scene component; the state that owns it
/// calls Register() once when it binds the screen, then Show() on every entry and Hide() on every exit.
class IScreen {
public:
    virtual ~IScreen() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Register() = 0;
    /// Makes `camera` the world camera of the screen's canvas. The caller keeps ownership.
    virtual void SetCanvasCamera(engine::Camera* camera) = 0;
};

}  // namespace TarvelFramework
