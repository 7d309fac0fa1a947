/*
 * Turns a level index into a ring speed, a wave count and one randomly drawn difficulty mix, and
 * checks that the authored progression can feed those draws. Levels cycle through the groups: the
 * remainder of the index selects the group, and the quotient is the number of full passes already
 * made, each of which adds waves. The check asks each variation which difficulties it can reach
 * and looks them up in the wave pools, so it follows the draw's own arithmetic.
 */
#include "game/model/LevelProgressionSettings.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/model/ModelSettings.h"

namespace {

// The sum as the draw compares it: shown rounded, unless rounding would hide that it falls short of 1.
std::string ShareSumText(float sum) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(sum));
    // Six significant digits would show 0.99999994 as 1 and contradict the message around it; nine
    // are enough to tell any two floats apart.
    if (sum < 1.0f && std::string(buffer) == "1") std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(sum));
    return buffer;
}

}  // namespace

// With three groups, an initial count of 4 in the second and an addition of 1, level 7 uses group
// 7 % 3 = 1 and gets 4 + 1 * (7 / 3) = 6 waves. The default multipliers give it a speed of 1 +
// 0.01 * 7 = 1.07.
const LevelData* LevelProgressionSettings::GetLevelData(int level, int& waveQuantity,
                                                        float& levelSpeedMultiplier) const {
    // Has to happen before the remainder is taken, since a negative level could give a negative
    // remainder and an index far out of range.
    if (level < 0) {
        engine::Log::Warning("Level index " + std::to_string(level) + " is below 0; playing level 0");
        level = 0;
    }
    // Both outputs are set before the first early return, so they hold defined values even when
    // the result is null.
    levelSpeedMultiplier = m_InitialWheelSpeedMultiplier + m_LevelWheelSpeedMultiplier * static_cast<float>(level);
    waveQuantity = 0;
    if (m_Levels.empty()) {
        engine::Log::Error("Level progression has no level groups");
        return nullptr;
    }
    const int n = static_cast<int>(m_Levels.size());
    const LevelGroup& group = m_Levels[static_cast<std::size_t>(level % n)];
    // In 64 bits: a level index from a damaged save times the loop addition must not wrap around.
    int64_t count = static_cast<int64_t>(group.m_InitialWaveCounter) +
                    static_cast<int64_t>(m_WaveLoopAdditionValue) * static_cast<int64_t>(level / n);
    if (count > ModelSettings::MAX_WAVES_PER_LEVEL) {
        engine::Log::Warning("Level " + std::to_string(level) + " would have " + std::to_string(count) +
                             " waves; playing " + std::to_string(ModelSettings::MAX_WAVES_PER_LEVEL));
        count = ModelSettings::MAX_WAVES_PER_LEVEL;
    }
    // Only the upper end is capped by the wave limit. A count of 0 or less passes through, held at
    // INT32_MIN so that it fits an int, and LevelData::GetWaves answers it with no waves.
    waveQuantity = static_cast<int>(std::max<int64_t>(count, INT32_MIN));
    if (group.m_LevelVariations.empty()) {
        engine::Log::Error("Level group " + std::to_string(level % n) + " has no variations");
        return nullptr;
    }
    // Drawn afresh on each call, so asking twice for the same level can give different variations.
    // The result points into m_Levels and lasts only as long as that list is left unchanged.
    int r = engine::Random::Range(0, static_cast<int>(group.m_LevelVariations.size()));
    return &group.m_LevelVariations[static_cast<std::size_t>(r)];
}

void LevelProgressionSettings::CheckInvariants(std::vector<std::string>& problems,
                                               std::vector<std::string>& warnings) const {
    if (m_Levels.empty()) problems.push_back("m_Levels is empty");
    // From 2 initial waves, an addition of -1 would leave 2 - 2 = 0 on the third pass.
    if (m_WaveLoopAdditionValue < 0)
        problems.push_back("m_WaveLoopAdditionValue is " + std::to_string(m_WaveLoopAdditionValue) +
                           ", so later passes would have 0 waves or fewer; it must be at least 0");
    const auto& pools = m_WaveProgressionSettings;
    for (std::size_t g = 0; g < m_Levels.size(); ++g) {
        const LevelGroup& group = m_Levels[g];
        const std::string groupPath = "m_Levels[" + std::to_string(g) + "]";
        if (group.m_InitialWaveCounter < 1)
            problems.push_back(groupPath + ".m_InitialWaveCounter is " + std::to_string(group.m_InitialWaveCounter) +
                               ", a level needs at least 1 wave");
        if (group.m_LevelVariations.empty()) problems.push_back(groupPath + ".m_LevelVariations is empty");
        for (std::size_t v = 0; v < group.m_LevelVariations.size(); ++v) {
            const LevelData& variation = group.m_LevelVariations[v];
            const std::string path = groupPath + ".m_LevelVariations[" + std::to_string(v) + "]";
            std::vector<bool> entryReachable;
            std::vector<DifficultyScale> scales = variation.ReachableDifficulties(&entryReachable);
            // An entry that is never drawn does not alter the outcome of any draw, so it is a
            // warning and not a problem.
            for (std::size_t e = 0; e < entryReachable.size(); ++e)
                if (!entryReachable[e])
                    warnings.push_back(path + ".m_DifficultySettings[" + std::to_string(e) +
                                       "] is never drawn: the shares before it already add up to 1, or it has none");
            float sum = 0.0f;
            for (const auto& entry : variation.m_DifficultySettings) sum += entry.m_ProbabilityPercentage;
            // Only a near miss is warned about here; a sum such as 0.9 passes without this
            // warning, though its VERY_EASY remainder still needs waves below.
            if (sum < 1.0f && sum > 0.999f)
                warnings.push_back(path + ".m_DifficultySettings add up to " + ShareSumText(sum) +
                                   " as the draw sums them, just short of 1: a draw above that gives VERY_EASY");
            // Collected across all reachable pools and compared by address, so a wave listed under
            // two difficulties counts once.
            std::vector<const SurfaceCircleWave*> distinct;
            for (DifficultyScale scale : scales) {
                const auto* pool = pools.GetList(scale);
                if (!pool || pool->empty()) {
                    // The shortfall is given as the reason only when no entry names VERY_EASY,
                    // because otherwise the difficulty may have been asked for outright.
                    std::string why = scale == DifficultyScale::VERY_EASY && sum < 1.0f &&
                                              std::none_of(variation.m_DifficultySettings.begin(),
                                                           variation.m_DifficultySettings.end(),
                                                           [](const DifficultySettings& d) {
                                                               return d.m_DifficultyScale == DifficultyScale::VERY_EASY;
                                                           })
                                          ? " (its shares add up to " + ShareSumText(sum) + ", less than 1)"
                                          : std::string();
                    problems.push_back(path + " can draw " + std::string(DifficultyScaleName(scale)) + why +
                                       ", but m_WaveProgressionSettings has no waves of that difficulty");
                    continue;
                }
                for (const auto* wave : *pool)
                    if (wave && std::find(distinct.begin(), distinct.end(), wave) == distinct.end())
                        distinct.push_back(wave);
            }
            // Zero is not reported here, as missing or empty pools already have their own message
            // above.
            if (distinct.size() == 1)
                problems.push_back(path + " can only draw the wave " + distinct[0]->m_Name +
                                   "; it needs two different waves so that no wave plays twice in a row");
        }
    }
}
