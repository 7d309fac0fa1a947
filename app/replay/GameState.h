#pragma once

#include <cstdint>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class Scene;
}

namespace app {
class SceneAssembly;
}

namespace app::replay {

/// What a replay compares: the figures of the game a player could see or that decide what comes next,
/// each as text (numbers rounded to what a frame can change), keyed by name.
using GameState = std::map<std::string, std::string>;

/// The identifier of the popup in front, or empty when none shows.
std::string FrontPopupId();
/// The lives of the playing state (0 before the game has been played).
int CurrentLives();

/// Reads the state of the running game.
GameState ReadGameState(const engine::Scene& scene, const SceneAssembly& assembly);

/// A 64-bit hash of the state (FNV-1a over "name=value" lines), as 16 hex digits.
std::string HashOf(const GameState& state);

/// A 64-bit hash of every file under the content folder (relative paths and bytes, in path order), as 16
/// hex digits; empty when the folder cannot be read.
std::string ContentHash(const std::string& contentRoot);

nlohmann::json ToJson(const GameState& state);
GameState FromJson(const nlohmann::json& json);

}  // namespace app::replay
