#pragma once

#include <functional>
#include <memory>

#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

namespace TarvelFramework {
class RateAppController;
struct LegalDescriptor;
struct RateAppDescriptor;
}  // namespace TarvelFramework

namespace app {

/// The screen templates of the game's states, laid out on the framework's screen classes and controllers.
struct FrameworkScreens {
    /// The home screen: title, play (HomeUI) and a settings control calling `openSettings`.
    static engine::Prefab Home(std::function<void()> openSettings);
    /// The settings screen: continue and leave (SettingsScreen), the three sound switches (SoundUI), the
    /// legal links (LegalUI, with `legal`) and the social buttons (SocialUI).
    static engine::Prefab Settings(std::shared_ptr<TarvelFramework::LegalDescriptor> legal);
    /// The framework's level-completed screen with the rate prompt bound: each show asks `rate` whether a
    /// rating is due, and binding the screen binds the prompt's saved record.
    static engine::Prefab LevelCompleted(engine::Ref<TarvelFramework::RateAppController> rate);
};

}  // namespace app
