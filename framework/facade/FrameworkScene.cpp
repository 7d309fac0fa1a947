/*
 * Assembles the manager components on two scene objects, then stores the references through which
 * the game manager and the Game calls reach them. Build returns the same references so that the
 * caller can finish the wiring. ReadFigures works separately from Build: it starts from the
 * current manager instance and reads its values through Game.
 */
#include "framework/facade/FrameworkScene.h"

#include "framework/analytics/AnalyticsController.h"
#include "framework/core/BaseGameManager.h"
#include "framework/core/BaseLevelManager.h"
#include "framework/core/BaseScoreManager.h"
#include "framework/core/Game.h"
#include "framework/core/ScoreIds.h"
#include "framework/analytics/PermissionRequest.h"
#include "framework/save/SaveManager.h"

namespace TarvelFramework {

FrameworkObjects FrameworkScene::Build(engine::Scene& scene, std::shared_ptr<GameConfiguration> configuration) {
    FrameworkObjects o;
    // The analytics controller comes first: creating it starts the quit-time registry afresh, and nothing
    // registered by the managers below may be lost to that.
    engine::GameObject& analytics = scene.CreateGameObject("Analytics");
    o.analyticsController = &analytics.AddComponent<AnalyticsController>();

    engine::GameObject& root = scene.CreateGameObject("GameManager");
    o.saveManager = &root.AddComponent<SaveManager>();
    o.scoreManager = &root.AddComponent<BaseScoreManager>();
    BaseGameManager& manager = root.AddComponent<BaseGameManager>();
    o.gameManager = &manager;
    o.levelManager = &root.AddComponent<BaseLevelManager>();
    o.permissionRequest = &root.AddComponent<PermissionRequest>();

    // Until these are set, the Game calls for scores and levels find no manager and fall back to
    // doing nothing or to neutral values.
    manager.m_SaveManager = o.saveManager;
    manager.m_BaseScoreManager = o.scoreManager;
    manager.m_BaseLevelManager = o.levelManager;
    manager.m_GameConfiguration = std::move(configuration);
    return o;
}

FrameworkScene::Figures FrameworkScene::ReadFigures() {
    Figures f;
    BaseGameManager* manager = BaseGameManager::Instance();
    f.state = manager ? manager->CurrentStateName() : "NONE";
    if (!manager) return f;
    f.level = Game::CurrentLevel();
    // The check keeps a mere summary from reaching the scratch score, which would log an error;
    // highestLevel then stays 0.
    if (manager->m_BaseScoreManager) f.highestLevel = Game::HighestLevel(ScoreIds::LEVEL);
    return f;
}

}  // namespace TarvelFramework
