#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace app::sim {

/// What one attempt of a level came to. An attempt starts the level at its first wave with full lives
/// and ends when the level is completed (won), when the game-lost screen comes (lost), or at the time
/// limit (lost, and counted as timed out).
struct AttemptResult {
    int32_t won = 0;
    int32_t timedOut = 0;
    int32_t throws = 0;
    int32_t livesLost = 0;
    int32_t frames = 0;  // fixed 1/60 s frames from the level's load to its end
    int32_t waves = 0;   // waves completed
    int32_t rainbows = 0;
    int32_t spikesHit = 0;   // bubbles lost on an orbiting spike
    int32_t blockedHit = 0;  // bubbles lost on a blocked piece
    int32_t powerUps = 0;   // bombs and slow-downs used
};

/// The sums of every attempt of one level at one skill: what a table row, a CSV line and a merge are made
/// of. Sums, not means, so that shards merged give exactly the table of one whole run.
struct LevelRow {
    float skill = 0;
    int level = 0;
    int64_t attempts = 0, wins = 0, timeouts = 0;
    int64_t throws = 0, livesLost = 0, frames = 0, waves = 0, rainbows = 0, spikesHit = 0, blockedHit = 0, powerUps = 0;

    void Add(const AttemptResult& r);
    void Add(const LevelRow& other);
    double WinRate() const { return attempts ? double(wins) / double(attempts) : 0.0; }
    /// The Wilson score interval of the win rate at 95 %.
    void WinInterval(double& low, double& high) const;
    double Mean(int64_t sum) const { return attempts ? double(sum) / double(attempts) : 0.0; }
    double MeanSeconds() const;
};

/// A study: every level of a range played by each skill, runs times each.
struct Study {
    int firstLevel = 1, lastLevel = 1;
    int runs = 1;
    std::vector<float> skills;
    uint64_t seed = 1;
    int shard = 1, shards = 1;  // this process plays the attempts k with k mod shards == shard - 1

    int levels() const { return lastLevel - firstLevel + 1; }
    int64_t attempts() const { return int64_t(skills.size()) * levels() * runs; }
    /// Attempt k of the whole study (shards aside): its skill index, level and run.
    void Decode(int64_t k, int& skillIndex, int& level, int& run) const;
    /// The seed of one attempt: a function of the study's seed, the skill, the level and the run alone, so
    /// an attempt plays the same whatever else runs, in whichever worker, in whichever shard.
    uint64_t AttemptSeed(float skill, int level, int run) const;
};

/// Rows in study order: skills as given, then levels.
using Table = std::vector<LevelRow>;

/// The CSV of a table: a header line, then one line per row (the sums, then the figures they give).
std::string ToCsv(const Table& table);
/// Reads a CSV written by ToCsv; false with `problem` naming the file and line when it is not one.
bool FromCsv(const std::string& text, const std::string& name, Table& out, std::string& problem);
/// Joins tables: rows of the same skill and level add up. Skills and levels come out in the order of their
/// first appearance, levels ascending within a skill.
Table Merge(const std::vector<Table>& tables);
/// The table as people read it, one block per skill.
std::string ToText(const Table& table);
/// The difficulty curve as an SVG picture: win rate and duration per level, one line per skill.
std::string ToSvg(const Table& table, const std::string& title);

}  // namespace app::sim
