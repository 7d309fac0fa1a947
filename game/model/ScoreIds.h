#pragma once

/// The game's score keys. "LEVEL" and "SCORE" are the framework's keys under the same strings.
/// The framework has a table of the same name in its namespace: game code names it `TarvelFramework::...`
/// rather than pulling that namespace in whole.
struct ScoreIds {
    static constexpr const char* LEVEL = "LEVEL";
    static constexpr const char* SCORE = "SCORE";
    /// Rainbows collected in the current level (reset at every level load).
    static constexpr const char* RAINBOWS = "RAINBOWS";
    /// The highest combo count.
    static constexpr const char* MAXHITS = "MAXHITS";
};
