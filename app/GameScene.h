#pragma once

#include "app/gameplay/GameplayTemplates.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "app/IAutoPlayView.h"

class GameContent;
class BackgroundController;
namespace engine {
class Camera;
}

namespace app {

/// What the game did in this run, counted from the gameplay controller's run events and the score
/// controller, for the run summary.
struct RunTally {
    int throws = 0, hits = 0, misses = 0, livesLost = 0, wavesCompleted = 0, levelsCompleted = 0;
    int bombsUsed = 0, slowdownsUsed = 0, continues = 0;
};

/// The game's world and its playing screen: the camera, the background behind everything, the arena
/// (face, ring, launcher, orbit, effects) centred where the playing screen draws the face, and what the
/// built-in player may know of it.
struct GameWorld {
    GameplayArena arena;
    engine::Ref<engine::Camera> camera;
    engine::Ref<BackgroundController> background;
    engine::Ref<app::IAutoPlayView> view;
    /// Kept up to date while the scene runs; lives as long as the world.
    std::shared_ptr<RunTally> tally;

    /// Builds the world into `scene`; call inside the creation pass. `content` must outlive the scene.
    static GameWorld Build(engine::Scene& scene, const GameContent& content);
    /// The playing state's screen: the gameplay screen with its score controller (combo and points, shown
    /// by the screen's ScoreUI of "SCORE"), which becomes the arena controller's score controller when the
    /// screen is made.
    engine::Prefab PlayingScreen(const GameContent& content) const;
};

}  // namespace app
