/*
 * Draws the waves of one level: a random number picks a difficulty by running shares, that
 * difficulty's pool yields a wave, and a wave equal to the previous one is discarded and drawn
 * again. After too many misses in a row, the pick is made from a candidate list that is widened in
 * steps while it stays empty. The draw and the reachability test add the shares in float and in
 * the same order, so they agree on where one entry ends and the next begins.
 */
#include "game/model/LevelData.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/model/ModelSettings.h"

namespace {

struct Candidate {
    const SurfaceCircleWave* wave;
    DifficultyScale scale;
};

// Each wave is listed once, under the first scale it was found with, so a wave shared by several
// pools does not take up several places in the pick.
void AddCandidates(std::vector<Candidate>& out, const std::vector<const SurfaceCircleWave*>* pool,
                   DifficultyScale scale, const SurfaceCircleWave* excluded) {
    if (!pool) return;
    for (const auto* wave : *pool) {
        if (!wave || wave == excluded) continue;
        bool known = std::any_of(out.begin(), out.end(), [&](const Candidate& c) { return c.wave == wave; });
        if (!known) out.push_back({wave, scale});
    }
}

std::string WaveName(const SurfaceCircleWave* wave) {
    if (!wave) return "(none)";
    return wave->m_Name.empty() ? "(unnamed)" : wave->m_Name;
}

}  // namespace

// With shares 0.5 and 0.25, x = 0.5 takes the first entry, 0.6 the second, and 0.9 runs off the
// end.
DifficultyScale LevelData::DifficultyAt(float x) const {
    float sum = 0.0f;
    for (const auto& entry : m_DifficultySettings) {
        sum += entry.m_ProbabilityPercentage;
        if (x <= sum) return entry.m_DifficultyScale;
    }
    return DifficultyScale::VERY_EASY;
}

std::vector<DifficultyScale> LevelData::ReachableDifficulties(std::vector<bool>* entryReachable) const {
    std::vector<DifficultyScale> scales;
    auto add = [&](DifficultyScale s) {
        if (std::find(scales.begin(), scales.end(), s) == scales.end()) scales.push_back(s);
    };
    if (entryReachable) entryReachable->assign(m_DifficultySettings.size(), false);
    // The same float running sum as DifficultyAt: entry i is drawn for x in (sum before it, sum after it],
    // clipped to the draw's [0, 1].
    float sum = 0.0f;
    for (std::size_t i = 0; i < m_DifficultySettings.size(); ++i) {
        float before = sum;
        sum += m_DifficultySettings[i].m_ProbabilityPercentage;
        // The first entry also owns x = 0, so it counts even with a share of 0; a later one must
        // raise the sum and start below 1. Shares 0, 1, 0.2 give true, true, false.
        bool reachable = i == 0 ? sum >= 0.0f : (sum > before && sum >= 0.0f && before < 1.0f);
        if (reachable) {
            add(m_DifficultySettings[i].m_DifficultyScale);
            if (entryReachable) (*entryReachable)[i] = true;
        }
    }
    if (sum < 1.0f) add(DifficultyScale::VERY_EASY);
    return scales;
}

DifficultyScale LevelData::SortWaveDifficult() const { return DifficultyAt(engine::Random::Value()); }

std::vector<const SurfaceCircleWave*> LevelData::GetWaves(int wavesCounter, const WaveProgressionSettings& settings,
                                                          std::vector<DifficultyScale>& wavesDifficultyScales,
                                                          const SurfaceCircleWave* lastWave) const {
    std::vector<const SurfaceCircleWave*> waves;
    wavesDifficultyScales.clear();
    // Must precede the cast: -1 as an unsigned size would become a huge target for the loop.
    if (wavesCounter <= 0) return waves;
    const auto wanted = static_cast<std::size_t>(wavesCounter);
    waves.reserve(std::min<std::size_t>(wanted, ModelSettings::MAX_WAVES_PER_LEVEL));
    wavesDifficultyScales.reserve(waves.capacity());

    int discarded = 0;
    while (waves.size() < wanted) {
        if (discarded < ModelSettings::MAX_WAVE_REDRAWS) {
            DifficultyScale scale = SortWaveDifficult();
            const SurfaceCircleWave* wave = settings.SortWave(scale);
            // A miss drops its scale together with the wave, which keeps the two output lists
            // paired.
            if (!wave || wave == lastWave) {
                ++discarded;
                continue;
            }
            waves.push_back(wave);
            wavesDifficultyScales.push_back(scale);
            lastWave = wave;
            discarded = 0;
            continue;
        }

        // Chance keeps coming up with the previous wave (or with a difficulty that has no waves): choose
        // among the other waves this mix can reach instead, so the level always gets its waves.
        std::vector<Candidate> candidates;
        for (DifficultyScale scale : ReachableDifficulties()) AddCandidates(candidates, settings.GetList(scale), scale, lastWave);
        std::string what = "picking among the other waves this level can reach";
        // This step ignores the level's mix, so a wave may come with a difficulty the mix itself
        // cannot draw.
        if (candidates.empty()) {
            for (const auto& entry : settings.m_WaveDifficultySettings)
                AddCandidates(candidates, settings.GetList(entry.m_DifficultyScale), entry.m_DifficultyScale, lastWave);
            what = "no other wave is reachable, picking among every pool";
        }
        // Last resort, where the rule against repeats gives way. A previous wave that is in none
        // of these pools is not added, and the list stays empty.
        if (candidates.empty() && lastWave) {
            for (const auto& entry : settings.m_WaveDifficultySettings) {
                const auto* pool = settings.GetList(entry.m_DifficultyScale);
                if (pool && std::find(pool->begin(), pool->end(), lastWave) != pool->end()) {
                    candidates.push_back({lastWave, entry.m_DifficultyScale});
                    break;
                }
            }
            what = "it is the only wave there is, so it plays again";
        }
        engine::Log::Warning("Wave draw gave " + WaveName(lastWave) + " or nothing " +
                             std::to_string(ModelSettings::MAX_WAVE_REDRAWS) + " times in a row; " + what);
        // Another round would find the same empty pools, so the loop ends here and the caller
        // receives fewer waves than it asked for.
        if (candidates.empty()) {
            engine::Log::Error("Wave draw has no wave to draw from; the level gets " + std::to_string(waves.size()) +
                               " of " + std::to_string(wavesCounter) + " waves");
            break;
        }
        const Candidate& pick =
            candidates[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
        waves.push_back(pick.wave);
        wavesDifficultyScales.push_back(pick.scale);
        lastWave = pick.wave;
        // The next wave gets a full run of random draws again before this fallback can return.
        discarded = 0;
    }
    return waves;
}
