#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

#include <memory>
#include <string>

namespace TarvelFramework {

class AnalyticsController;
class BaseGameManager;
class BaseLevelManager;
class BaseScoreManager;
class PermissionRequest;
class SaveManager;
struct GameConfiguration;

/// The framework's managers as one scene assembly builds them.
struct FrameworkObjects {
    engine::Ref<BaseGameManager> gameManager;
    engine::Ref<BaseLevelManager> levelManager;
    engine::Ref<BaseScoreManager> scoreManager;
    engine::Ref<SaveManager> saveManager;
    engine::Ref<PermissionRequest> permissionRequest;
    engine::Ref<AnalyticsController> analyticsController;
};

/// Builds the framework's spine into a scene: a "GameManager" object carrying the game manager, the level
/// and score managers, the save manager and the consent prompt, wired to each other, and an "Analytics"
/// object (kept across scene loads) with the analytics controller.
///
/// Call it inside the scene's creation pass, then add the state assets and the references to the UI, audio
/// and ads managers before the pass closes: the game manager enters its initial state when it is enabled.
class FrameworkScene {
public:
    static FrameworkObjects Build(engine::Scene& scene, std::shared_ptr<GameConfiguration> configuration);

    /// What a run summary reports of the framework: the current state's name ("HOME_STATE", or "NONE"),
    /// the current level and the highest level reached. Zeros and "NONE" without a game manager.
    struct Figures {
        std::string state;
        int level = 0;
        int highestLevel = 0;
    };
    static Figures ReadFigures();
};

}  // namespace TarvelFramework
