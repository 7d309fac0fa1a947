#pragma once

#include "engine/audio/SoundLibrary.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "framework/automation/IAutoPlayView.h"

namespace app {

/// The scene the program shows until the game's own screens arrive: a turning ring of eight coloured pieces
/// around a face over a gradient sky, with a home screen (title and play control) and a playing screen
/// (a way back home). It exercises the whole engine: world rendering, canvases, buttons, localised labels,
/// sound and the state machine.
class PreviewScene {
public:
    /// Builds the world part; call inside the creation pass. Returns what the built-in player may know of it.
    static engine::Ref<TarvelFramework::IAutoPlayView> BuildWorld(engine::Scene& scene,
                                                                  const engine::SoundLibrary& sounds);
    /// The screen templates of the home and playing states.
    static engine::Prefab HomeScreen(const engine::SoundLibrary& sounds);
    static engine::Prefab PlayingScreen(const engine::SoundLibrary& sounds);
};

}  // namespace app
