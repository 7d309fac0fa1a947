/*
 * Checks which analytics events get written, in what order and with what data. Events reach the
 * log in two ways: some are posted at once, by the game flow or by PostEvent, while others are
 * registered with UpdateEvent and posted when the application quits. Both ways need consent, which
 * the tests give with AllowAnalytics after Start, so nothing from start-up is in the lines they
 * read back.
 */
#include "framework/analytics/AnalyticsAdsCounterEvent.h"
#include "framework/analytics/AnalyticsAdsEvent.h"
#include "framework/analytics/AnalyticsLevelIDEvent.h"
#include "framework/analytics/WaveDifficultEvent.h"
#include "framework/core/Game.h"
#include "framework/core/ScoreIds.h"
#include "tests/framework/support/FrameworkFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace fwtest {
namespace {

using ::testing::ElementsAre;

class AnalyticsTest : public FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        // Set before the framework is built. The order of this list is the order of the score keys
        // in an event's data.
        m_Config->m_ScoreAnalyticsList = {ScoreIds::SCORE, ScoreIds::LEVEL};
    }
    void Start() {
        Build();
        Frames(1);
    }
    void Quit() { scene().SendApplicationQuit(); }
};

TEST_F(AnalyticsTest, NothingIsSentWithoutConsentNeitherAtOnceNorAtQuit) {
    Start();
    ASSERT_FALSE(Game::GeneralLoader()->m_AnalyticsEnable);
    AddListener();
    // Entering play, completing a level and leaving the game cover the events posted at once; the
    // registered counter below covers the ones held until quit.
    Manager().ChangeState(StatesType::PLAYING_STATE);
    Game::LevelCompleted();
    Manager().LeaveGame();
    auto counter = std::make_shared<AnalyticsAdsCounterEvent>("ads_DefaultAds_session");
    counter->IncreaseCounter();
    AnalyticsController::UpdateEvent(counter);
    Quit();

    EXPECT_FALSE(std::filesystem::exists(DataFile("analytics.jsonl")));
    // The registry hands back the very object that was registered, so counters keep running
    // without consent and are merely not posted.
    EXPECT_EQ(AnalyticsController::GetEvent("ads_DefaultAds_session"), counter) << "registrations still happen";
}

TEST_F(AnalyticsTest, LevelEventsCarryTheSavedCurrentScoresInConfiguredOrder) {
    Start();
    AllowAnalytics();
    Game::UpdateScore(ScoreIds::SCORE, 40);
    Game::UpdateScore(ScoreIds::SCORE, 12);  // the current value is sent, not the highest
    Game::SetCurrentLevel(3);
    Game::UpdateScore(ScoreIds::LEVEL, 3);
    Manager().ChangeState(StatesType::PLAYING_STATE);
    Game::LevelCompleted();

    auto lines = AnalyticsLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["name"], "level_reached");
    EXPECT_EQ(lines[1]["name"], "level_win");
    // Comparing the dumped text checks the key order as well as the values. The score is 12, the
    // last one set, and not the 40 reached before.
    EXPECT_EQ(lines[1]["data"].dump(), R"({"CURRENT_SCORE":12,"CURRENT_LEVEL":3})");
}

TEST_F(AnalyticsTest, TheBusPostsBeforeTheListenersHearTheEvent) {
    Start();
    AllowAnalytics();
    std::map<std::string, std::vector<std::string>> postedWhenHeard;
    // The callback reads the names already logged at the moment the listener is called. If the bus
    // told its listeners first, the event's own line would be absent from that snapshot.
    AddListener().onEvent = [&](const std::string& what) { postedWhenHeard[what] = AnalyticsNames(); };

    Manager().ChangeState(StatesType::PLAYING_STATE);
    Manager().ListenerManager()->OnRestartGame();
    EXPECT_THAT(postedWhenHeard["LoadLevel(0)"], ElementsAre("level_reached"));
    EXPECT_THAT(postedWhenHeard["OnRestartGame"], ElementsAre("level_reached", "level_loss"));
}

TEST_F(AnalyticsTest, QuitPostsRegisteredEventsInFirstRegistrationOrderSkippingEmptyOnes) {
    Start();  // registers "highscore_session" first
    AllowAnalytics();
    Game::UpdateScore(ScoreIds::SCORE, 30);
    // A lower score after 30 must not pull the session's high score down, so the line still says
    // 30.
    Game::UpdateScore(ScoreIds::SCORE, 10);

    auto first = std::make_shared<AnalyticsAdsCounterEvent>("ads_KeepPlaying_session");
    first->IncreaseCounter();
    AnalyticsController::UpdateEvent(first);
    AnalyticsController::UpdateEvent(std::make_shared<WaveDifficultEvent>("lastwave_loss"));  // no difficulty
    auto other = std::make_shared<AnalyticsAdsCounterEvent>("ads_DefaultAds_session");
    other->IncreaseCounter();
    AnalyticsController::UpdateEvent(other);
    auto replacement = std::make_shared<AnalyticsAdsCounterEvent>("ads_KeepPlaying_session");
    // The replacement has a count of 3 against the first one's 1, so the value in the log tells
    // which of the two objects was posted.
    for (int i = 0; i < 3; ++i) replacement->IncreaseCounter();
    AnalyticsController::UpdateEvent(replacement);  // replaces, keeps its place
    Quit();

    auto lines = AnalyticsLines();
    // Four names are registered but three lines appear, because the wave event without a
    // difficulty has nothing to send. HIGH_LEVEL is 1 from start-up, since the test itself sets no
    // level.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["name"], "highscore_session");
    EXPECT_EQ(lines[0]["data"].dump(), R"({"HIGH_SCORE":30,"HIGH_LEVEL":1})");
    EXPECT_EQ(lines[1]["name"], "ads_KeepPlaying_session");
    EXPECT_EQ(lines[1]["data"]["ADS_WATCHED"], 3);
    EXPECT_EQ(lines[2]["name"], "ads_DefaultAds_session");
    EXPECT_EQ(lines[2]["data"]["ADS_WATCHED"], 1);
}

TEST_F(AnalyticsTest, TheSessionEventIsSkippedWhenNoScoreChangedInTheRun) {
    // With the saved level in use no score changes during the run, which leaves the session event
    // empty even though it is registered.
    Build([&] { Levels().m_SaveCurrentLevel = true; });  // nothing sets "LEVEL" at start-up
    Frames(1);
    AllowAnalytics();
    Quit();
    EXPECT_TRUE(AnalyticsLines().empty());
}

TEST_F(AnalyticsTest, EventsBuildTheirDataWhenPosted) {
    Start();
    AllowAnalytics();
    Game::SetCurrentLevel(7);
    AnalyticsLevelIDEvent power("use_bomb");
    AnalyticsAdsEvent ad("ads_DefaultAds");
    ad.AdCompleted(true);
    WaveDifficultEvent wave("lastwave_loss");
    wave.SetId(2);
    // Posted directly and not registered, so the lines follow the order of this list. The level of
    // 7 is taken from the game, as neither the power nor the ad event is handed one.
    for (AnalyticsBaseEvent* e : std::initializer_list<AnalyticsBaseEvent*>{&power, &ad, &wave})
        AnalyticsController::PostEvent(*e);

    auto lines = AnalyticsLines();
    ASSERT_EQ(lines.size(), 3u);
    // Event types differ in what they carry: the level alone, the level followed by the ad
    // outcome, or the wave id without a level.
    EXPECT_EQ(lines[0]["data"].dump(), R"({"CURRENT_LEVEL":7})");
    EXPECT_EQ(lines[1]["data"].dump(), R"({"CURRENT_LEVEL":7,"ADS_COMPLETED":true})");
    EXPECT_EQ(lines[2]["data"].dump(), R"({"waveDifficultyID":2})");
}

}  // namespace
}  // namespace fwtest
