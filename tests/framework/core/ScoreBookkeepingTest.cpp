/*
 * Drives the score bookkeeping through the static Game calls and compares the answers with the two
 * lists behind them: the saved list reached by Saved() and the session list on Manager(). Both
 * lists key a score by the IdentifierHash of its name, so the checks hash the names too. Each test
 * calls Build before it touches Game or either list.
 */
#include "framework/save/BaseScoreLoader.h"
#include "framework/core/Game.h"
#include "framework/core/IdentifierHash.h"
#include "framework/core/ScoreIds.h"
#include "tests/framework/support/FrameworkFixture.h"

#include <gtest/gtest.h>

namespace fwtest {
namespace {

class ScoreBookkeepingTest : public FrameworkFixture {
protected:
    BaseScoreLoader& Saved() { return m_Objects.scoreManager->BaseLevelLoader(); }
    // Copies the keys from front to back, so one comparison covers both which entries exist and
    // their order.
    std::vector<std::int32_t> SavedOrder() {
        std::vector<std::int32_t> order;
        for (const auto& s : Saved().m_SavedScores) order.push_back(s.m_HashKey);
        return order;
    }
};

TEST_F(ScoreBookkeepingTest, ScoresGoUpAndDownWhileTheHighestOnlyRises) {
    Build();
    struct Case {
        std::vector<int> updates;
        int score, highest;
    };
    // The highest value starts from 0, so a lone -3 lowers the score but leaves the highest at 0.
    // For {2, 7, 7, 1} the highest goes 2, 7, 7, 7 while the score ends at 1.
    const Case cases[] = {
        {{9, 5}, 5, 9},
        {{-3}, -3, 0},
        {{2, 7, 7, 1}, 1, 7},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each case gets its own name, CASE_0 to CASE_2, because a highest value left by one case
        // would carry into the next.
        const std::string id = "CASE_" + std::to_string(n++);
        for (int v : c.updates) Game::UpdateScore(id, v);
        EXPECT_EQ(Game::GetScoreElement(id).m_Score, c.score) << id;
        EXPECT_EQ(Game::HighestLevel(id), c.highest) << id;
        EXPECT_EQ(Manager().m_SessionValues.GetElement(IdentifierHash(id)).m_HighestScore, c.highest) << id;
    }
}

TEST_F(ScoreBookkeepingTest, TheLastUpdatedScoreIsLastAndReadingMovesNothing) {
    Build();
    Game::UpdateScore("A", 1);
    Game::UpdateScore("B", 1);
    // The second update moves A from before B to the end of the list.
    Game::UpdateScore("A", 2);
    const std::int32_t level = IdentifierHash(ScoreIds::LEVEL);
    EXPECT_EQ(SavedOrder(), (std::vector<std::int32_t>{level, IdentifierHash("B"), IdentifierHash("A")}));

    (void)Game::GetScoreElement("B");
    (void)Game::HighestLevel("LEVEL");
    EXPECT_EQ(SavedOrder().back(), IdentifierHash("A"));

    Game::UpdateHighestScoreValue("B", 50);
    EXPECT_EQ(SavedOrder().back(), IdentifierHash("B"));
}

TEST_F(ScoreBookkeepingTest, ReadingANewNameAddsOneSavedEntryAndLeavesTheSessionAlone) {
    Build();
    const std::size_t saved = Saved().m_SavedScores.size();
    const std::size_t session = Manager().m_SessionValues.m_SavedScores.size();

    EXPECT_EQ(Game::HighestLevel("NEVER_WRITTEN"), 0);
    EXPECT_EQ(Game::GetScoreElement("NEVER_WRITTEN").m_Score, 0);
    // Two reads of the same new name add one entry between them.
    EXPECT_EQ(Saved().m_SavedScores.size(), saved + 1);
    EXPECT_EQ(Manager().m_SessionValues.m_SavedScores.size(), session);

    Game::UpdateHighestScoreValue("NEVER_WRITTEN", 3);
    EXPECT_EQ(Manager().m_SessionValues.m_SavedScores.size(), session + 1);
}

TEST_F(ScoreBookkeepingTest, AnEntryHandedOutStaysValidWhileTheListReorders) {
    Build();
    // The reference is held over twenty insertions and a move to the back, so the list must never
    // relocate its elements; storage that copies them when it grows would break this.
    BaseScore& a = Game::GetScoreElement("A");
    for (int i = 0; i < 20; ++i) Game::UpdateScore("filler" + std::to_string(i), i);
    Game::UpdateScore("A", 12);
    EXPECT_EQ(a.m_Score, 12);
    EXPECT_EQ(&a, &Game::GetScoreElement("A"));
}

TEST_F(ScoreBookkeepingTest, TheLevelIsKeptAsTheScoreLevel) {
    int raised = 0;
    Build([&] { Levels().OnLevelIncrease.push_back([&] { ++raised; }); });
    EXPECT_EQ(Game::CurrentLevel(), 1) << "the level manager resets the level when it is created";
    EXPECT_EQ(Game::GetScoreElement(ScoreIds::LEVEL).m_Score, 1);

    Game::SetCurrentLevel(3);
    Levels().UpdateLevelPauseState(true);
    Levels().IncreaseLevel();
    EXPECT_EQ(Game::CurrentLevel(), 4);
    // The counter covers creation, SetCurrentLevel(3) and IncreaseLevel together, and exactly one
    // increase may be reported.
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(Game::GetScoreElement(ScoreIds::LEVEL).m_Score, 4);
    EXPECT_EQ(Game::HighestLevel(ScoreIds::LEVEL), 4);
    EXPECT_FALSE(Levels().ShouldUnPauseLevel());

    Game::ResetLevelIndex();
    EXPECT_EQ(Game::CurrentLevel(), 1);
    EXPECT_EQ(Game::GetScoreElement(ScoreIds::LEVEL).m_Score, 1);
    EXPECT_EQ(Game::HighestLevel(ScoreIds::LEVEL), 4) << "the highest level reached survives the reset";

    // A negative level is raised to 0, not to the 1 that a reset gives.
    Game::SetCurrentLevel(-5);
    EXPECT_EQ(Game::CurrentLevel(), 0);
}

TEST_F(ScoreBookkeepingTest, AKeptLevelIsNotResetWhenTheManagerIsCreated) {
    Build([&] { Levels().m_SaveCurrentLevel = true; });
    EXPECT_EQ(Game::CurrentLevel(), 0);
}

}  // namespace
}  // namespace fwtest
