#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

namespace {

/// A minute of the real game played headless by the skilled built-in player, each run in a fresh data directory.
class GameplayRun : public ::testing::Test {
protected:
    testsupport::ProgramRun Play(const std::string& tag, const std::string& extra = "") {
        return testsupport::RunProgram("--headless --autoplay=1 --frames 3600 --seed 2 --summary --data-dir '" +
                                       (m_Dir / tag).string() + "'" + extra);
    }
    testsupport::TempFolder m_Folder;
    const std::filesystem::path m_Dir = m_Folder.path();
};

TEST_F(GameplayRun, TheBuiltInPlayerStartsALevelBreaksPiecesAndFinishesAWave) {
    const auto run = Play("first");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto s = run.Summary();
    ASSERT_TRUE(s.is_object()) << run.out;
    for (const char* key : {"frames", "seconds", "seed", "state", "level", "highest_level", "marker", "throws", "hits",
                            "misses", "pickups", "lives_lost", "waves_completed", "levels_completed", "score",
                            "best_score", "max_combo", "bombs_used", "slowdowns_used", "continues", "frame_us_p50",
                            "frame_us_p99", "frame_us_max"})
        EXPECT_TRUE(s.contains(key)) << key << " missing from " << s.dump();
    EXPECT_GT(s["frame_us_p50"].get<double>(), 0.0);
    EXPECT_LE(s["frame_us_p50"].get<double>(), s["frame_us_p99"].get<double>());
    EXPECT_LE(s["frame_us_p99"].get<double>(), s["frame_us_max"].get<double>());
    EXPECT_GT(s["throws"].get<int>(), 0);
    EXPECT_GT(s["hits"].get<int>(), 0);
    EXPECT_GE(s["waves_completed"].get<int>(), 1);
    // The figures agree with one another.
    EXPECT_LE(s["hits"].get<int>() + s["misses"].get<int>(), s["throws"].get<int>());
    EXPECT_LE(s["lives_lost"].get<int>(), s["misses"].get<int>());
    EXPECT_LE(s["max_combo"].get<int>(), s["hits"].get<int>());
    EXPECT_GE(s["max_combo"].get<int>(), 1);
    EXPECT_GT(s["score"].get<int>(), 0);
    EXPECT_GE(s["best_score"].get<int>(), s["score"].get<int>());
    EXPECT_GE(s["highest_level"].get<int>(), s["level"].get<int>());
    EXPECT_EQ(s["highest_level"].get<int>(), 1 + s["levels_completed"].get<int>()) << "Next is pressed after every win";
}

TEST_F(GameplayRun, TheSameSeedGivesTheSameSummaryLine) {
    const auto first = Play("a"), second = Play("b");
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(second.status, 0) << second.err;
    ASSERT_TRUE(first.Summary().is_object());
    EXPECT_EQ(first.Figures().dump(), second.Figures().dump());
}

}  // namespace

namespace {

TEST_F(GameplayRun, ASkilledPlayerWinsLevelsOneAfterAnotherPastTheRatePrompt) {
    // Ten minutes of play: the player says not now to the rate prompt after a win and goes on.
    const auto run = testsupport::RunProgram("--headless --autoplay=1 --frames 36000 --seed 1 --summary --data-dir '" +
                                             (m_Dir / "long").string() + "'");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto s = run.Summary();
    ASSERT_TRUE(s.is_object()) << run.out;
    EXPECT_GE(s["levels_completed"].get<int>(), 3) << s.dump();
    EXPECT_LE(s["continues"].get<int>(), 1) << "it continues once, then gives up";
    // Now and then a power-up: the bomb after long waits for a colour, the slow-down on a fast ring.
    EXPECT_GT(s["bombs_used"].get<int>(), 0) << s.dump();
    EXPECT_GT(s["slowdowns_used"].get<int>(), 0) << s.dump();
}

}  // namespace
