#pragma once

#include "engine/core/Prefab.h"
#include "framework/ui/BaseScreen.h"

#include <functional>

namespace TarvelFramework {

/// The screen of the level-completed state. Showing it closes the popup on screen, then lets the rate
/// prompt decide whether to ask for a rating; binding it binds the rate prompt's saved record.
class LevelCompletedScreen : public BaseScreen {
public:
    /// The rate prompt's two calls, bound by the scene to its rate prompt controller (its ShowRatePopup and
    /// its descriptor's BindData). Either may be empty.
    std::function<void()> m_ShowRatePopup;
    std::function<void()> m_BindRateData;

    void Show() override;
    void Register() override;

    /// The framework's plain level-completed screen: the next-level button (LevelCompletedUI); marker
    /// "LEVEL_COMPLETED_SCREEN".
    static engine::Prefab Template();
};

}  // namespace TarvelFramework
