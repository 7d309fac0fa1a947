/*
 * Copies the run's figures into the summary from three sources: the framework's state and score
 * record, the world's tally, and the score controller in the scene. It only reads them, so it
 * serves both a mid-run summary and the final one, but the scene must still exist.
 */
#include "app/RunSummary.h"

#include "app/GameScene.h"
#include "framework/automation/AirtestData.h"
#include "framework/save/BaseScore.h"
#include "framework/facade/FrameworkScene.h"
#include "framework/core/Game.h"
#include "game/model/ScoreIds.h"
#include "game/play/GameplayController.h"
#include "game/play/ScoreController.h"

namespace app {

void AddRunSummary(engine::Scene& scene, const GameWorld& world, nlohmann::ordered_json& summary) {
    auto figures = TarvelFramework::FrameworkScene::ReadFigures();
    summary["state"] = figures.state;
    summary["level"] = figures.level;
    summary["highest_level"] = figures.highestLevel;
    summary["marker"] = TarvelFramework::TestAutomatization::AirtestData::ReadMarker(scene);
    // Without a tally a default one stands in, so the keys below are still written.
    const RunTally tally = world.tally ? *world.tally : RunTally{};
    summary["throws"] = tally.throws;
    summary["hits"] = tally.hits;
    summary["misses"] = tally.misses;
    // Null when the arena has no controller or its score reference is empty; pickups and max_combo
    // are then reported as 0.
    const ScoreController* score = world.arena.controller ? world.arena.controller->m_ScoreController.Get() : nullptr;
    summary["pickups"] = score ? score->rainbowsHit() : 0;
    summary["lives_lost"] = tally.livesLost;
    summary["waves_completed"] = tally.wavesCompleted;
    summary["levels_completed"] = tally.levelsCompleted;
    const TarvelFramework::BaseScore& record = TarvelFramework::Game::GetScoreElement(ScoreIds::SCORE);
    summary["score"] = record.m_Score;
    summary["best_score"] = record.m_HighestScore;
    summary["max_combo"] = score ? score->maxCombo() : 0;
    summary["bombs_used"] = tally.bombsUsed;
    summary["slowdowns_used"] = tally.slowdownsUsed;
    summary["continues"] = tally.continues;
    summary["objects"] = scene.ObjectCount();
}

}  // namespace app
