#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class Scene;
}

namespace app {

struct GameWorld;

/// Adds the game's figures of the run to the one-line summary: the state and levels, the screen marker, and
/// what the gameplay counted (throws, hits, misses, pickups, lives, waves, levels, score, combo, power-ups,
/// continues). The keys are read by other checks: keep them.
void AddRunSummary(engine::Scene& scene, const GameWorld& world, nlohmann::ordered_json& summary);

}  // namespace app
