#pragma once

namespace TarvelFramework {

/// The framework's score names. The game adds its own beside them.
struct ScoreIds {
    /// The current level (score) and the highest level reached (highest score).
    static constexpr const char* LEVEL = "LEVEL";
    static constexpr const char* SCORE = "SCORE";
};

}  // namespace TarvelFramework
