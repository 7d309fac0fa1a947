#pragma once

#include "engine/core/Prefab.h"
#include "framework/ui/BaseScreen.h"

namespace TarvelFramework {

/// The screen of the home state.
class HomeScreen : public BaseScreen {
public:
    /// The framework's plain home screen: a title and the play button (HomeUI); marker "HOME_SCREEN".
    static engine::Prefab Template();
};

}  // namespace TarvelFramework
