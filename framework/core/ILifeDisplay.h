#pragma once

namespace TarvelFramework {

/// What the gameplay state shows the lives on: a widget somewhere below the gameplay screen (LifeUI).
/// Implemented by a scene component; the state finds it when it binds its screen.
class ILifeDisplay {
public:
    virtual ~ILifeDisplay() = default;
    /// Called by the gameplay state whenever its lives change.
    virtual void OnLifeUpdate(int lives) = 0;
};

}  // namespace TarvelFramework
