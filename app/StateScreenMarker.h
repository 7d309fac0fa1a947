#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "framework/core/StatesType.h"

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
    static const char* ScreenId(TarvelFramework::StatesType state);
    /// The marker identifier every popup window carries; the marker adds the popup's own identifier.
    static constexpr const char* POPUP_ID = "POPUP";
    /// Every identifier the program's marker can begin with: each state's screen and the popup windows.
    static std::vector<const char*> ProgramScreenIds();

    void LateUpdate() override;

private:
    const TarvelFramework::BaseState* m_Seen = nullptr;
};

}  // namespace app
