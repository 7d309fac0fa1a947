#pragma once

#include "engine/core/Component.h"

namespace TarvelFramework {
class BaseState;
}

namespace app {

/// The screen map of the scene's screens that carry no marker of their own: the marker names the current
/// state's screen ("screen:HOME_SCREEN", "screen:GAMEPLAY_SCREEN", ...). A screen with its own MapItem
/// names itself, and a visible popup window still wins over either.
class StateScreenMarker : public engine::Component {
public:
    /// The marker identifier of a state's screen.
    static const char* ScreenId(const TarvelFramework::BaseState& state);

    void LateUpdate() override;

private:
    const TarvelFramework::BaseState* m_Seen = nullptr;
};

}  // namespace app
