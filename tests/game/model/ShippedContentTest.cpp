#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/model/GameContent.h"

namespace {

std::filesystem::path ContentDir() { return std::filesystem::path(RINGSHOT_SOURCE_DIR) / "content"; }

std::string Lines(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

TEST(ShippedContent, LoadsWithoutProblemsOrWarnings) {
    engine::ContentLoader loader(ContentDir());
    auto content = GameContent::Load(loader);
    EXPECT_TRUE(content) << Lines(loader.report().problems);
    EXPECT_TRUE(loader.report().warnings.empty()) << Lines(loader.report().warnings);

    std::vector<std::string> problems{"an earlier file's problem"};
    EXPECT_TRUE(GameContent::Check(ContentDir(), problems));
    EXPECT_EQ(problems.size(), 1u) << "the check only adds what it finds";
    EXPECT_FALSE(GameContent::Check(ContentDir() / "missing", problems));
    EXPECT_GT(problems.size(), 1u);
}

struct PoolFigures {
    double blocks = 0, spikes = 0, colours = 0;
};

// Mean blocked slots, spikes and colour groups per wave of each difficulty.
std::vector<PoolFigures> Figures(const WaveProgressionSettings& pools) {
    std::vector<PoolFigures> out(DIFFICULTY_SCALE_COUNT);
    for (int d = 0; d < DIFFICULTY_SCALE_COUNT; ++d) {
        const auto* pool = pools.GetList(static_cast<DifficultyScale>(d));
        if (!pool || pool->empty()) continue;
        for (const auto* wave : *pool) {
            std::set<ColorGroup> groups;
            for (const auto* slot : wave->GetShieldData()) {
                out[d].blocks += slot->m_IsBlocked;
                groups.insert(slot->m_ColorGroup);
            }
            out[d].spikes += static_cast<double>(wave->m_OrbitingSpikes.size());
            out[d].colours += static_cast<double>(groups.size());
        }
        out[d].blocks /= static_cast<double>(pool->size());
        out[d].spikes /= static_cast<double>(pool->size());
        out[d].colours /= static_cast<double>(pool->size());
    }
    return out;
}

// The level cycle should read as a climb: from very easy waves with nothing in the way to very hard ones, with
// blocked pieces and spikes arriving gradually.
TEST(ShippedContent, IsALargeSetThatClimbsFromVeryEasyToVeryHard) {
    engine::ContentLoader loader(ContentDir());
    auto content = GameContent::Load(loader);
    ASSERT_TRUE(content);
    const auto& progression = content->m_GameSettings.m_LevelProgressionSettings;
    const auto& pools = progression.m_WaveProgressionSettings;

    EXPECT_GE(content->m_Waves.size(), 40u);
    for (int d = 0; d < DIFFICULTY_SCALE_COUNT; ++d) {
        const auto* pool = pools.GetList(static_cast<DifficultyScale>(d));
        ASSERT_TRUE(pool) << d;
        EXPECT_GE(pool->size(), 5u) << DifficultyScaleName(static_cast<DifficultyScale>(d));
    }

    EXPECT_GE(content->m_Patterns.size(), 15u);
    std::set<engine::Ease> eases;
    bool clockwise = false, counter = false, pause = false;
    for (const auto& pattern : content->m_Patterns)
        for (const auto& step : pattern->m_AnimationSequence) {
            eases.insert(step.m_EasyType);
            clockwise |= step.m_RotationAngle > 0;
            counter |= step.m_RotationAngle < 0;
            pause |= step.m_RotationAngle == 0;
        }
    EXPECT_GE(eases.size(), 6u);
    // Bubbles have to be timed against the ring: the shipped bursts keep well below the content limit.
    EXPECT_LE(content->FastestRingDegreesPerSecond(), 540.0f);
    EXPECT_TRUE(clockwise && counter && pause);

    auto figures = Figures(pools);
    EXPECT_EQ(figures[0].blocks, 0);
    EXPECT_EQ(figures[0].spikes, 0);
    for (int d = 1; d < DIFFICULTY_SCALE_COUNT; ++d) {
        EXPECT_GE(figures[d].blocks, figures[d - 1].blocks) << d;
        EXPECT_GE(figures[d].spikes, figures[d - 1].spikes) << d;
        EXPECT_GE(figures[d].colours, figures[d - 1].colours) << d;
    }
    EXPECT_GT(figures[4].blocks, figures[2].blocks);
    EXPECT_GT(figures[4].spikes, figures[2].spikes);

    // Expected difficulty of each group (the VERY_EASY remainder counts as 0) rises through the cycle.
    ASSERT_GE(progression.m_Levels.size(), 10u);
    std::vector<double> mean;
    for (const auto& group : progression.m_Levels) {
        double sum = 0;
        for (const auto& variation : group.m_LevelVariations)
            for (const auto& share : variation.m_DifficultySettings)
                sum += share.m_ProbabilityPercentage * static_cast<int>(share.m_DifficultyScale);
        mean.push_back(sum / static_cast<double>(group.m_LevelVariations.size()));
    }
    EXPECT_EQ(mean.front(), 0.0) << "the first level is all very easy";
    EXPECT_GE(mean.back(), 3.0) << "the last group is mostly very hard";
    for (std::size_t g = 1; g < mean.size(); ++g) EXPECT_GE(mean[g], mean[g - 1] - 1e-9) << "group " << g;
}


// A match should be in reach every few seconds on the first levels: the ring of a very easy or easy wave brings
// the middle of every slot below the launcher soon after it starts, instead of resting and rocking over small
// arcs while the bubble's colour stays out of reach. Harder waves may keep a piece away longer, but they are
// harder because the ring turns faster, not because it turns less.
TEST(ShippedContent, EveryColourComesRoundSoonAndHarderWavesTurnFaster) {
    engine::ContentLoader loader(ContentDir());
    auto content = GameContent::Load(loader);
    ASSERT_TRUE(content);
    const auto& pools = content->m_GameSettings.m_LevelProgressionSettings.m_WaveProgressionSettings;

    struct Case {
        DifficultyScale scale;
        float seconds;  // of gameplay at speed 1 by which every slot has been below the launcher
    };
    const Case cases[] = {
        {DifficultyScale::VERY_EASY, 5.0f},
        {DifficultyScale::EASY, 7.0f},
        {DifficultyScale::MEDIUM, 10.0f},
    };
    for (const auto& c : cases) {
        const auto* pool = pools.GetList(c.scale);
        ASSERT_TRUE(pool);
        for (const auto* wave : *pool) {
            EXPECT_TRUE(wave->SlotsNeverBelowLauncher(c.seconds).empty())
                << wave->m_Name << " keeps a slot away from the launcher for more than " << c.seconds << " s";
        }
    }

    // Mean turning speed of each pool's waves: degrees turned over the seconds their patterns last.
    std::vector<double> speed;
    for (int d = 0; d < DIFFICULTY_SCALE_COUNT; ++d) {
        const auto* pool = pools.GetList(static_cast<DifficultyScale>(d));
        ASSERT_TRUE(pool && !pool->empty());
        double sum = 0;
        for (const auto* wave : *pool) {
            double degrees = 0, seconds = 0;
            for (const auto* pattern : wave->m_CircleAnimations)
                for (const auto& step : pattern->m_AnimationSequence) {
                    degrees += std::fabs(step.m_RotationAngle);
                    seconds += step.m_Duration;
                }
            ASSERT_GT(seconds, 0.0) << wave->m_Name;
            sum += degrees / seconds;
        }
        speed.push_back(sum / static_cast<double>(pool->size()));
    }
    EXPECT_GE(speed.front(), 90.0) << "very easy rings turn a full round in a few seconds";
    for (std::size_t d = 1; d < speed.size(); ++d) EXPECT_GE(speed[d], speed[d - 1]) << d;
}

}  // namespace
