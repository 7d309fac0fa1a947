/*
 * Tests how a level index becomes a list of waves. GetLevelData picks a group, one of its
 * variations, a wave count and a speed; the variation's shares turn a random number into a
 * difficulty, and the pool of that difficulty supplies the wave. The tests follow that path from
 * the index to the drawn list, then feed it pools that cannot satisfy the rule against repeats.
 * The last one checks the messages that report such content before it is played. Draws use the
 * shared engine::Random, so tests that depend on them hold a fixed seed while they run.
 */
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/model/LevelProgressionSettings.h"
#include "game/model/ModelSettings.h"

namespace {

using DS = DifficultyScale;

// Fixes the shared random seed for one scope and releases it in the destructor, so later tests are
// not affected even if an ASSERT returns early. It needs a name: an unnamed temporary would give
// the seed back at the end of its own statement.
struct SeededRun {
    explicit SeededRun(uint64_t seed) { engine::Random::SetGivenSeed(seed); }
    ~SeededRun() { engine::Random::SetGivenSeed(std::nullopt); }
};

// Keeps the shares in the given order and does not scale them to 1. The order matters because the
// draw adds them up from the front.
LevelData Mix(std::vector<std::pair<DS, float>> shares) {
    LevelData data;
    for (auto [scale, share] : shares) data.m_DifficultySettings.push_back({scale, share});
    return data;
}

// A few waves per difficulty, named after it.
class Pools : public ::testing::Test {
protected:
    // The fixture owns the wave. Each one is allocated on its own, so the returned pointer stays
    // valid while m_Store grows.
    SurfaceCircleWave* Make(const std::string& name) {
        m_Store.push_back(std::make_unique<SurfaceCircleWave>());
        m_Store.back()->m_Name = name;
        return m_Store.back().get();
    }
    // Appends without looking for an existing pool of that difficulty, which lets a test add the
    // same one twice.
    void AddPool(DS scale, std::vector<const SurfaceCircleWave*> waves) {
        settings.m_WaveDifficultySettings.push_back({scale, std::move(waves)});
    }
    // Maps each wave back to its difficulty. For a wave in several pools emplace keeps the first
    // entry.
    std::map<const SurfaceCircleWave*, DS> ScaleOf() const {
        std::map<const SurfaceCircleWave*, DS> out;
        for (const auto& pool : settings.m_WaveDifficultySettings)
            for (const auto* w : pool.m_Waves) out.emplace(w, pool.m_DifficultyScale);
        return out;
    }
    WaveProgressionSettings settings;
    std::vector<std::unique_ptr<SurfaceCircleWave>> m_Store;
};

TEST(LevelProgression, GroupWaveCountAndSpeedFollowTheLevelIndex) {
    SeededRun seeded(3);
    LevelProgressionSettings p;  // defaults: +1 wave per pass, speed 1 + 0.01 per level
    // Ten groups start with 2 to 11 waves, so the wave count alone tells which group was picked.
    for (int g = 0; g < 10; ++g) {
        LevelGroup group;
        group.m_InitialWaveCounter = 2 + g;
        group.m_LevelVariations.push_back(Mix({{static_cast<DS>(g % 5), 1.0f}}));
        p.m_Levels.push_back(group);
    }
    struct Case {
        int level, group, waves;
        float speed;
    };
    // Level 23 is group 23 % 10 = 3 on pass 23 / 10 = 2: it starts at 5 waves, gains 2 for the
    // passes and runs at 1 + 23 * 0.01.
    const Case cases[] = {{0, 0, 2, 1.0f}, {3, 3, 5, 1.03f}, {10, 0, 3, 1.10f}, {20, 0, 4, 1.20f}, {23, 3, 7, 1.23f}};
    for (const auto& c : cases) {
        // Values that no level has, so the checks below fail if the call leaves them unwritten.
        int waves = -1;
        float speed = -1;
        const LevelData* data = p.GetLevelData(c.level, waves, speed);
        ASSERT_NE(data, nullptr);
        // Compares addresses: the result points into m_Levels and is not a copy.
        EXPECT_EQ(data, &p.m_Levels[c.group].m_LevelVariations[0]) << c.level;
        EXPECT_EQ(waves, c.waves) << c.level;
        EXPECT_FLOAT_EQ(speed, c.speed) << c.level;
    }
}

TEST(LevelProgression, VariationsAreDrawnAndOddIndicesAreMadeSafe) {
    SeededRun seeded(8);
    LevelProgressionSettings p;
    LevelGroup group;
    group.m_InitialWaveCounter = 3;
    group.m_LevelVariations = {Mix({{DS::EASY, 1}}), Mix({{DS::HARD, 1}})};
    p.m_Levels = {group};
    std::set<const LevelData*> seen;
    int waves = 0;
    float speed = 0;
    // With two variations, 200 draws that miss one would mean the choice is not random; the fixed
    // seed makes the result repeatable.
    for (int i = 0; i < 200; ++i) seen.insert(p.GetLevelData(0, waves, speed));
    EXPECT_EQ(seen.size(), 2u);

    engine::Log::Capture log;
    // A negative index plays as level 0, with the initial 3 waves at speed 1, and leaves a
    // warning.
    EXPECT_NE(p.GetLevelData(-4, waves, speed), nullptr);
    EXPECT_EQ(waves, 3);
    EXPECT_FLOAT_EQ(speed, 1.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Level index -4 is below 0"), 1);

    // A level from a damaged save: the count is capped instead of growing without bound or wrapping.
    p.m_WaveLoopAdditionValue = 1000;
    // With a single group this is pass 2,000,000,000; at 1000 waves a pass the sum is about 2 *
    // 10^12, far beyond a 32-bit int.
    p.GetLevelData(2'000'000'000, waves, speed);
    EXPECT_EQ(waves, ModelSettings::MAX_WAVES_PER_LEVEL);

    LevelProgressionSettings empty;
    // Without levels there is nothing to point to, and the count left over from the call above is
    // set to 0.
    EXPECT_EQ(empty.GetLevelData(0, waves, speed), nullptr);
    EXPECT_EQ(waves, 0);
}

TEST(DifficultyDraw, SharesAreARunningSumWithVeryEasyBeyondTheEnd) {
    LevelData halves = Mix({{DS::EASY, 0.5f}, {DS::HARD, 0.5f}});
    // A share includes its upper edge: a draw of exactly 0.5 is still EASY and the next bit above
    // it is HARD.
    EXPECT_EQ(halves.DifficultyAt(0.0f), DS::EASY);
    EXPECT_EQ(halves.DifficultyAt(0.5f), DS::EASY);
    EXPECT_EQ(halves.DifficultyAt(0.5000001f), DS::HARD);
    EXPECT_EQ(halves.DifficultyAt(1.0f), DS::HARD);

    LevelData short_ = Mix({{DS::MEDIUM, 0.3f}, {DS::HARD, 0.5f}});
    // The running sum goes 0.3, 0.8. A draw above 0.8 matches no share and gives VERY_EASY, as
    // does every draw from an empty mix.
    EXPECT_EQ(short_.DifficultyAt(0.8f), DS::HARD);
    EXPECT_EQ(short_.DifficultyAt(0.81f), DS::VERY_EASY);
    EXPECT_EQ(short_.DifficultyAt(1.0f), DS::VERY_EASY);
    EXPECT_EQ(LevelData{}.DifficultyAt(0.2f), DS::VERY_EASY);

    // 0.45 + 0.35 + 0.2 is 0.99999994 in float: a draw of 1 falls past the end.
    LevelData rounded = Mix({{DS::EASY, 0.45f}, {DS::MEDIUM, 0.35f}, {DS::HARD, 0.2f}});
    EXPECT_EQ(rounded.DifficultyAt(1.0f), DS::VERY_EASY);

    // VERY_EASY is listed only where the float sum stays below 1: the two halves reach exactly 1,
    // the other two mixes do not.
    EXPECT_EQ(halves.ReachableDifficulties(), (std::vector<DS>{DS::EASY, DS::HARD}));
    EXPECT_EQ(short_.ReachableDifficulties(), (std::vector<DS>{DS::MEDIUM, DS::HARD, DS::VERY_EASY}));
    EXPECT_EQ(rounded.ReachableDifficulties(), (std::vector<DS>{DS::EASY, DS::MEDIUM, DS::HARD, DS::VERY_EASY}));
    std::vector<bool> reachable;
    // The optional vector has one flag per share. EASY already fills the range up to 1, so neither
    // HARD behind it nor the share of 0 can be drawn.
    Mix({{DS::EASY, 1.0f}, {DS::HARD, 0.3f}, {DS::MEDIUM, 0.0f}}).ReachableDifficulties(&reachable);
    EXPECT_EQ(reachable, (std::vector<bool>{true, false, false}));
}

TEST_F(Pools, OnlyTheFirstPoolOfADifficultyIsUsed) {
    SeededRun seeded(2);
    auto* a = Make("a");
    auto* b = Make("b");
    AddPool(DS::HARD, {a});
    AddPool(DS::HARD, {b});
    for (int i = 0; i < 50; ++i) EXPECT_EQ(settings.SortWave(DS::HARD), a);
    // A difficulty without a pool gives null, which the callers of SortWave have to expect.
    EXPECT_EQ(settings.SortWave(DS::EASY), nullptr);
}

TEST_F(Pools, ExactlyTheAskedCountWithMatchingDifficultiesAndNoRepeatInARow) {
    SeededRun seeded(17);
    AddPool(DS::EASY, {Make("e1"), Make("e2")});
    AddPool(DS::HARD, {Make("h1"), Make("h2"), Make("h3")});
    LevelData mix = Mix({{DS::EASY, 0.4f}, {DS::HARD, 0.6f}});
    const auto scaleOf = ScaleOf();
    // Stands for the wave played just before this list, so the first drawn wave must differ from
    // it too.
    const SurfaceCircleWave* last = m_Store[0].get();
    for (int count : {0, -2, 1, 3, 12}) {
        // Starts with a stale entry: the size check below fails if GetWaves appends to the list
        // instead of replacing it.
        std::vector<DS> scales{DS::MEDIUM};
        auto waves = mix.GetWaves(count, settings, scales, last);
        // These must be ASSERTs, because the loop reads scales[k] for each wave.
        ASSERT_EQ(waves.size(), static_cast<std::size_t>(std::max(count, 0)));
        ASSERT_EQ(scales.size(), waves.size());
        const SurfaceCircleWave* previous = last;
        for (std::size_t k = 0; k < waves.size(); ++k) {
            EXPECT_NE(waves[k], previous) << "wave " << k << " repeats the one before";
            EXPECT_EQ(scales[k], scaleOf.at(waves[k])) << "difficulty " << k << " is not its wave's";
            previous = waves[k];
        }
    }
}

TEST_F(Pools, APoolHoldingOnlyThePreviousWaveIsRedrawnWithoutADifficultyEntry) {
    SeededRun seeded(23);
    auto* previous = Make("previous");
    AddPool(DS::VERY_HARD, {previous});
    AddPool(DS::EASY, {Make("e1"), Make("e2")});
    // About half the draws land on VERY_HARD, whose only wave has just played. Such a draw must be
    // repeated from the difficulty on, since drawing again within the pool could never succeed.
    LevelData mix = Mix({{DS::VERY_HARD, 0.5f}, {DS::EASY, 0.5f}});
    engine::Log::Capture log;
    for (int i = 0; i < 100; ++i) {
        std::vector<DS> scales;
        auto waves = mix.GetWaves(1, settings, scales, previous);
        ASSERT_EQ(waves.size(), 1u);
        EXPECT_NE(waves[0], previous);
        // Only the accepted draw may leave an entry; one from a rejected draw would shift the
        // difficulties against their waves.
        EXPECT_EQ(scales, std::vector<DS>{DS::EASY});
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Wave draw"), 0) << "plain redraws need no guard here";
}

// The only wave the draw practically comes up with is the previous one: the other is reachable only by a draw of
// exactly 0. The draw must still end, with the other wave, and say so.
TEST_F(Pools, ADrawThatKeepsGivingThePreviousWaveEndsWithTheOtherReachableWave) {
    SeededRun seeded(4);
    auto* previous = Make("previous");
    auto* other = Make("other");
    AddPool(DS::HARD, {previous});
    AddPool(DS::EASY, {other});
    // A different wave is available here, but the mix has no MEDIUM share, so the fallback must
    // not take it.
    AddPool(DS::MEDIUM, {Make("unreachable")});
    LevelData mix = Mix({{DS::EASY, 0.0f}, {DS::HARD, 1.0f}});
    ASSERT_EQ(mix.ReachableDifficulties(), (std::vector<DS>{DS::EASY, DS::HARD}));

    engine::Log::Capture log;
    std::vector<DS> scales;
    auto waves = mix.GetWaves(3, settings, scales, previous);
    // The first and third wave may not be the previous one, so both need the fallback and each
    // logs a warning. The second follows the other wave and is drawn normally.
    EXPECT_EQ(waves, (std::vector<const SurfaceCircleWave*>{other, previous, other}));
    EXPECT_EQ(scales, (std::vector<DS>{DS::EASY, DS::HARD, DS::EASY}));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "picking among the other waves this level can reach"), 2);
}

TEST_F(Pools, BrokenPoolsStillEnd) {
    SeededRun seeded(6);
    auto* only = Make("only");
    AddPool(DS::HARD, {only});
    engine::Log::Capture log;
    std::vector<DS> scales;
    // One wave in all the pools: it has to play again rather than hang.
    auto waves = Mix({{DS::HARD, 1.0f}}).GetWaves(2, settings, scales, only);
    EXPECT_EQ(waves, (std::vector<const SurfaceCircleWave*>{only, only}));
    // No pool for what the mix draws: the waves of the other pools are used.
    waves = Mix({{DS::MEDIUM, 1.0f}}).GetWaves(1, settings, scales, nullptr);
    EXPECT_EQ(waves, std::vector<const SurfaceCircleWave*>{only});
    // No waves at all: a short list and an error, not a hang.
    WaveProgressionSettings none;
    // Asks for two waves but expects one error: the draw gives up at the first failure. The
    // entries of the call before must be gone from scales.
    waves = Mix({{DS::MEDIUM, 1.0f}}).GetWaves(2, none, scales, nullptr);
    EXPECT_TRUE(waves.empty());
    EXPECT_TRUE(scales.empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "no wave to draw from"), 1);
}

TEST_F(Pools, InvariantsNameWhatWouldBreakTheDraw) {
    auto* a = Make("a");
    AddPool(DS::EASY, {a, Make("b")});
    AddPool(DS::HARD, {a});
    // A pool without waves counts the same as no pool in the messages below.
    AddPool(DS::MEDIUM, {});
    LevelProgressionSettings p;
    // Assigned once all pools are added; a later AddPool would change only the fixture's settings.
    p.m_WaveProgressionSettings = settings;
    p.m_WaveLoopAdditionValue = -1;
    LevelGroup ok;
    ok.m_LevelVariations = {Mix({{DS::EASY, 1.0f}})};
    LevelGroup bad;
    bad.m_InitialWaveCounter = 0;
    // The first variation can reach only wave a, the second adds up to just under 1 and draws the
    // empty MEDIUM pool, and the third has a share that no draw reaches.
    bad.m_LevelVariations = {Mix({{DS::HARD, 1.0f}}), Mix({{DS::EASY, 0.45f}, {DS::MEDIUM, 0.35f}, {DS::HARD, 0.2f}}),
                             Mix({{DS::EASY, 1.0f}, {DS::HARD, 0.5f}})};
    LevelGroup none;
    p.m_Levels = {ok, bad, none};
    std::vector<std::string> problems, warnings;
    p.CheckInvariants(problems, warnings);
    // Compares the full texts in order: the general setting first, then the groups by index, each
    // with its wave count before its variations. The valid group 0 adds nothing.
    EXPECT_EQ(problems, (std::vector<std::string>{
                            "m_WaveLoopAdditionValue is -1, so later passes would have 0 waves or fewer; it must be at least 0",
                            "m_Levels[1].m_InitialWaveCounter is 0, a level needs at least 1 wave",
                            "m_Levels[1].m_LevelVariations[0] can only draw the wave a; it needs two different waves so "
                            "that no wave plays twice in a row",
                            "m_Levels[1].m_LevelVariations[1] can draw MEDIUM, but m_WaveProgressionSettings has no waves "
                            "of that difficulty",
                            "m_Levels[1].m_LevelVariations[1] can draw VERY_EASY (its shares add up to 0.99999994, less "
                            "than 1), but m_WaveProgressionSettings has no waves of that difficulty",
                            "m_Levels[2].m_LevelVariations is empty",
                        }));
    // The sum of 0.99999994 shows up in both lists: here for falling short, and above because
    // there is no VERY_EASY pool to draw from.
    EXPECT_EQ(warnings, (std::vector<std::string>{
                            "m_Levels[1].m_LevelVariations[1].m_DifficultySettings add up to 0.99999994 as the draw "
                            "sums them, just short of 1: a draw above that gives VERY_EASY",
                            "m_Levels[1].m_LevelVariations[2].m_DifficultySettings[1] is never drawn: the shares before "
                            "it already add up to 1, or it has none",
                        }));
}

}  // namespace
