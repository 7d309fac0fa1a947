/*
 * Covers the gameplay state together with the level manager and the listener bus: how lives are
 * counted, when a level is loaded or merely resumed, and in which order listeners hear about it.
 * Screens, the life display and listeners write to one journal, and the tests compare its lines in
 * order. A pause flag held by the level manager links the parts: bus events set or clear it, and
 * the next entry to the gameplay state reads it to choose between resuming and loading.
 */
#include "framework/core/Game.h"
#include "tests/framework/support/FrameworkFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace fwtest {
namespace {

using ::testing::ElementsAre;

class GameplayStateTest : public FrameworkFixture {
protected:
    /// Builds, runs the first frame (listeners register there in the game) and adds a listener.
    void Start() {
        // The listener joins after the first frame, and the journal is cleared last, so each test
        // begins with an empty record and one unnamed listener.
        Build();
        Frames(1);
        AddListener();
        m_Journal.clear();
    }
    /// The journal without the screens' own lines.
    std::vector<std::string> Events() const {
        std::vector<std::string> out;
        // Screen lines contain a dot, as in "Gameplay.Hide". So do the lines of named listeners,
        // as in "second.OnNextLevelCallback", which means this filter suits tests that use the
        // unnamed listener alone.
        for (const auto& e : m_Journal)
            if (e.find('.') == std::string::npos) out.push_back(e);
        return out;
    }
};

TEST_F(GameplayStateTest, TheFirstEntryBindsTheScreenBeforeTheLivesAndTheLevelLoad) {
    Start();
    Manager().ChangeState(StatesType::PLAYING_STATE);
    // The life display must be bound before the first count is sent to it, so binding precedes the
    // lives. LoadLevel receives a zero-based index: level 1 is loaded as 0.
    EXPECT_THAT(m_Journal, ElementsAre("Home.Hide", "Gameplay.Register", "OnScreenBind", "Gameplay.Show",
                                       "LifeUI(3)", "OnLifeNumberUpdate(3)", "LoadLevel(0)"));
    EXPECT_EQ(m_Playing->m_CurrentLives, 3);
    EXPECT_TRUE(m_Playing->m_LifeUI);
}

TEST_F(GameplayStateTest, LosingLivesUpdatesTheDisplayAndAtZeroLosesTheGame) {
    Start();
    Manager().ChangeState(StatesType::PLAYING_STATE);
    // Starting from 2 lets two losses show both outcomes: 2 to 1 stays in play, 1 to 0 ends the
    // game.
    m_Playing->m_CurrentLives = 2;
    m_Journal.clear();

    Game::LoseGame();
    EXPECT_THAT(m_Journal, ElementsAre("LifeUI(1)", "OnLifeNumberUpdate(1)"));
    EXPECT_EQ(StateName(), "PLAYING_STATE");
    // HasLives asks whether a life can be lost without ending the game, so it is already false at
    // 1, not first at 0.
    EXPECT_FALSE(m_Playing->HasLives()) << "one life left: the next loss ends the game";

    m_Journal.clear();
    Game::LoseGame();
    // Display and listeners are told of zero before the state changes, so they still run with the
    // gameplay screen up.
    EXPECT_THAT(m_Journal,
                ElementsAre("LifeUI(0)", "OnLifeNumberUpdate(0)", "Gameplay.Hide", "Lost.Register", "Lost.Show"));
    EXPECT_EQ(StateName(), "GAME_LOST_STATE");
}

TEST_F(GameplayStateTest, LifeActionsAreIgnoredOutsideTheGameplayState) {
    Start();
    Manager().ChangeState(StatesType::PLAYING_STATE);
    for (StatesType other : {StatesType::SETTINGS_STATE, StatesType::GAME_LOST_STATE, StatesType::HOME_STATE}) {
        SCOPED_TRACE(StatesTypeName(other));
        Manager().ChangeState(other);
        // Cleared after the change, because entering another state may itself raise events such as
        // OnPauseGame.
        m_Journal.clear();
        Game::LoseGame();
        Game::GainLives(2);
        // The count stays at 3: neither the loss nor the gain of 2 is applied or kept for later.
        EXPECT_EQ(m_Playing->m_CurrentLives, 3);
        EXPECT_TRUE(Events().empty());
        EXPECT_EQ(StateName(), StatesTypeName(other));
    }
}

TEST_F(GameplayStateTest, APopupStatePausesAndComingBackResumesWithoutLoading) {
    Start();
    Manager().ChangeState(StatesType::PLAYING_STATE);
    Game::LoseGame();  // 2 lives left
    m_Journal.clear();

    Game::OpenSettings();
    EXPECT_THAT(Events(), ElementsAre("OnPauseGame"));
    // Leaving for the settings raises the flag. The next entry uses it up, so it stands for one
    // resume.
    EXPECT_TRUE(Levels().ShouldUnPauseLevel());

    m_Journal.clear();
    Manager().ChangeState(StatesType::PLAYING_STATE);
    EXPECT_THAT(Events(), ElementsAre("OnResumeGame"));
    EXPECT_FALSE(Levels().ShouldUnPauseLevel());
    // Two lives, not three: a resume skips both the level load and the reset that goes with a
    // load.
    EXPECT_EQ(m_Playing->m_CurrentLives, 2);

    // With the flag cleared, the next entry loads again.
    m_Journal.clear();
    Manager().ChangeState(StatesType::PLAYING_STATE);
    EXPECT_THAT(Events(), ElementsAre("LifeUI(3)", "OnLifeNumberUpdate(3)", "LoadLevel(0)"));
}

TEST_F(GameplayStateTest, LivesAreResetOnEntryAtTheInitialLevelOrWhenConfigured) {
    struct Case {
        int level;
        bool resetAfterLoad;
        int expectedLives;
    };
    // Level 1 refills to 3 whatever the setting. At level 2 the setting decides: without it the
    // single life is kept, with it the count returns to 3.
    const Case cases[] = {{1, false, 3}, {1, true, 3}, {2, false, 1}, {2, true, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + (c.resetAfterLoad ? ", reset" : ", keep"));
        RestartScene();
        Start();
        m_Playing->m_ResetLivesAfterLevelLoad = c.resetAfterLoad;
        Manager().ChangeState(StatesType::PLAYING_STATE);
        // One life differs from the full 3, so a reset and a kept count cannot be confused. It is
        // set after the first entry, which would overwrite it.
        m_Playing->m_CurrentLives = 1;
        Game::SetCurrentLevel(c.level);
        m_Journal.clear();

        Manager().ChangeState(StatesType::PLAYING_STATE);
        EXPECT_EQ(m_Playing->m_CurrentLives, c.expectedLives);
        // Level 2 is expected as LoadLevel(1), one below the level number.
        EXPECT_EQ(Events().back(), "LoadLevel(" + std::to_string(c.level - 1) + ")");
    }
}

TEST_F(GameplayStateTest, AContinueEntersTheGameplayStateBeforeGrantingLives) {
    for (bool continueLevel : {false, true}) {
        SCOPED_TRACE(continueLevel ? "reward continues the level" : "reward reloads the level");
        RestartScene();
        // Set before Start, and after RestartScene, so each round builds with its own value.
        m_Config->m_RewardAdShouldContinueLevel = continueLevel;
        Start();
        // The reference form of dynamic_cast throws if the first listener is of another type, so
        // the test stops here instead of using a null pointer.
        auto& listener = *dynamic_cast<RecordingListener*>(Manager().ListenerManager()->Listeners().front().Get());
        listener.onRewardAdsCompleted = [] { Game::GainLives(2); };  // what the game's controller does
        Manager().ChangeState(StatesType::PLAYING_STATE);
        // Three losses take the count from 3 to 0, which is what brings up the lost state.
        for (int i = 0; i < 3; ++i) Game::LoseGame();
        ASSERT_EQ(StateName(), "GAME_LOST_STATE");
        m_Journal.clear();

        // The game-lost screen's continue: the gameplay state first, then the bus.
        Manager().ChangeState(StatesType::PLAYING_STATE);
        Manager().ListenerManager()->OnRewardAdsCompleted();
        // The lost state is a plain state here, so the continue reloads the level with fresh lives.
        EXPECT_THAT(Events(), ElementsAre("LifeUI(3)", "OnLifeNumberUpdate(3)", "LoadLevel(0)", "OnRewardAdsCompleted",
                                          "LifeUI(5)", "OnLifeNumberUpdate(5)"));
        EXPECT_EQ(Levels().ShouldUnPauseLevel(), continueLevel);

        // What the flag means for the next entry.
        m_Journal.clear();
        Manager().ChangeState(StatesType::PLAYING_STATE);
        // A set flag makes the next entry resume the level just granted; a clear one loads it
        // afresh, and the last event tells which happened.
        EXPECT_EQ(Events().back(), continueLevel ? "OnResumeGame" : "LoadLevel(0)");
    }
}

TEST_F(GameplayStateTest, TheBusCallsEachListenerOnceInRegistrationOrder) {
    Start();
    m_Journal.clear();
    auto& second = AddListener("second");
    // Adding the same listener again must not create a second entry, or it would act twice on one
    // event.
    Game::AddListener(engine::Ref<ICoreGameplayListener>(&second));  // twice: still called once
    auto& third = AddListener("third");
    CoreGameplayListenerManager& bus = *Manager().ListenerManager();

    bus.OnNextLevelCallback();
    EXPECT_THAT(m_Journal,
                ElementsAre("OnNextLevelCallback", "second.OnNextLevelCallback", "third.OnNextLevelCallback"));

    m_Journal.clear();
    bus.RemoveListener(engine::Ref<ICoreGameplayListener>(&second));
    bus.RemoveListener(engine::Ref<ICoreGameplayListener>(&second));  // absent: nothing happens
    // This listener is destroyed without being removed, so the bus has to notice by itself that it
    // is gone.
    scene().Destroy(third.gameObject());
    Frames(1);
    bus.OnRestartGame();
    EXPECT_THAT(m_Journal, ElementsAre("OnRestartGame")) << "removed and destroyed listeners are not called";

    m_Journal.clear();
    bus.OnLevelCompleted();
    EXPECT_TRUE(m_Journal.empty()) << "the level-won event reaches no listener";
}

TEST_F(GameplayStateTest, TheBusKeepsThePauseFlag) {
    Start();
    CoreGameplayListenerManager& bus = *Manager().ListenerManager();
    struct Step {
        const char* name;
        std::function<void()> raise;
        bool flagAfter;
    };
    m_Config->m_RewardAdShouldContinueLevel = true;
    // The rows share one flag and run in this order. The expected values alternate, so each step
    // has to change the flag and none passes on a leftover value.
    const Step steps[] = {
        {"OnPauseGame", [&] { bus.OnPauseGame(); }, true},
        {"OnResumeGame", [&] { bus.OnResumeGame(); }, false},
        {"OnRewardAdsCompleted", [&] { bus.OnRewardAdsCompleted(); }, true},
        {"OnRestartGame", [&] { bus.OnRestartGame(); }, false},
        {"OnPauseGame again", [&] { bus.OnPauseGame(); }, true},
        {"IncreaseLevel", [&] { Levels().IncreaseLevel(); }, false},
    };
    for (const Step& s : steps) {
        s.raise();
        EXPECT_EQ(Levels().ShouldUnPauseLevel(), s.flagAfter) << s.name;
    }
}

}  // namespace
}  // namespace fwtest
