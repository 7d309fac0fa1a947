#pragma once

#include "framework/facade/FrameworkScene.h"

namespace engine {
class Scene;
}

namespace app {

struct GameWorld;
struct Options;
struct ProgramContent;

/// The framework's managers of the program's scene, wired: the spine (game, level, score and save managers,
/// the consent prompt, analytics), sound, ads, the UI manager with its popups (the checked records), the
/// rate prompt, the states with their screens (the playing screen of `world`), notifications and the
/// screen marker. Call inside the creation pass, before the game manager is enabled.
///
/// Adding a manager: create it here and hand it to whoever needs it.
TarvelFramework::FrameworkObjects WireManagers(engine::Scene& scene, const ProgramContent& content, const GameWorld& world,
                                               const Options& options);

}  // namespace app
