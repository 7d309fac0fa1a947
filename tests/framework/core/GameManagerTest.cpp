/*
 * Exercises the game manager through a fully built scene: entering and leaving states, the screens
 * they own, the back key, the banner, analytics events, and the static Game calls that forward to
 * the manager. Tests adjust the manager or its states inside the callback given to Build, because
 * the initial state is entered before Build returns. Many then compare the shared journal, so they
 * clear it just before the step of interest. Tests that build twice restart the scene in between.
 */
#include "engine/platform/Input.h"
#include "framework/audio/AudioManager.h"
#include "framework/core/Game.h"
#include "framework/core/IdentifierHash.h"
#include "framework/core/SoftLauncherListener.h"
#include "tests/framework/support/FrameworkFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace fwtest {
namespace {

using ::testing::ElementsAre;

class GameManagerTest : public FrameworkFixture {};

// Writes each call down as text instead of playing anything. The pitch goes through
// std::to_string, which prints six decimals, so 1.5 is recorded as "1.500000" and expectations
// must format it the same way.
class RecordingAudioManager : public AudioManager {
public:
    void PlayAudioFX(const std::string& audioId, float pitch) override {
        calls.push_back("Play(" + audioId + "," + std::to_string(pitch) + ")");
    }
    void StopFX(const std::string& audioId) override { calls.push_back("Stop(" + audioId + ")"); }
    std::vector<std::string> calls;
};

TEST_F(GameManagerTest, EntersTheInitialStateDuringTheCreationPass) {
    Build();
    // No frame has run yet: the home screen is already made, bound once and shown, under the UI manager.
    EXPECT_EQ(StateName(), "HOME_STATE");
    auto* home = ScreenOf<HomeScreen>(*m_Home);
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->registers, 1);
    EXPECT_EQ(home->shows, 1);
    // The screen hangs under the UI manager's transform, not under the state that made it.
    EXPECT_EQ(home->transform().parent(), &m_Ui->transform());
    EXPECT_EQ(BaseGameManager::Instance(), &Manager());
}

TEST_F(GameManagerTest, ReenteringAStateHidesAndShowsTheSameScreenWithoutBindingAgain) {
    Build();
    Manager().ChangeState(StatesType::PLAYING_STATE);
    auto* play = ScreenOf<PlayScreen>(*m_Playing);
    ASSERT_NE(play, nullptr);
    // Dropping the earlier lines lets the check on the front of the journal see the first effect
    // of the re-entry.
    m_Journal.clear();

    Manager().ChangeState(StatesType::PLAYING_STATE);
    EXPECT_EQ(ScreenOf<PlayScreen>(*m_Playing), play);
    // Binding belongs to creating the screen, so the count stays at 1 while shows rises to 2.
    // Binding again on each entry would attach the same handlers twice.
    EXPECT_EQ(play->registers, 1);
    EXPECT_EQ(play->shows, 2);
    EXPECT_EQ(play->hides, 1);
    EXPECT_EQ(m_Journal.front(), "Gameplay.Hide");

    // Leaving hides; coming back shows the very object again.
    Manager().ChangeState(StatesType::HOME_STATE);
    EXPECT_FALSE(play->gameObject().activeSelf());
    Manager().ChangeState(StatesType::PLAYING_STATE);
    EXPECT_EQ(ScreenOf<PlayScreen>(*m_Playing), play);
    EXPECT_TRUE(play->gameObject().activeSelf());
}

TEST_F(GameManagerTest, AStateWithNoAssetLeavesNoCurrentState) {
    Build([&] {
        // Removing the state inside the callback means the manager never starts with it, so
        // OpenSettings has nothing to enter.
        std::erase_if(Manager().m_States, [](auto& s) { return s->m_StateType == StatesType::SETTINGS_STATE; });
    });
    auto* home = ScreenOf<HomeScreen>(*m_Home);
    Game::OpenSettings();
    // The old state is left even though no new one is found: its screen is hidden and the current
    // state becomes null. Code that reads CurrentState must allow for that.
    EXPECT_EQ(Manager().CurrentState(), nullptr);
    EXPECT_EQ(StateName(), "NONE");
    EXPECT_FALSE(home->gameObject().activeSelf());
    Frames(3);  // nothing runs per frame, nothing breaks
    Manager().ChangeState(StatesType::HOME_STATE);
    // The first show came from Build and the second from this return, so the manager recovers from
    // having no current state.
    EXPECT_EQ(home->shows, 2);
}

TEST_F(GameManagerTest, UsesTheScreenTheUIManagerAlreadyHolds) {
    engine::Ref<HomeScreen> placed;
    Build([&] {
        engine::GameObject& o = scene().CreateUIObject("PlacedHome", &m_Ui->transform());
        placed = &o.AddComponent<HomeScreen>();
        // Being a child of the UI manager is not the whole setup: the screen is also entered in
        // the manager's list, which is where this test expects the state to find it.
        m_Ui->m_Screens.push_back(engine::Ref<engine::Component>(placed.Get()));
    });
    EXPECT_EQ(ScreenOf<HomeScreen>(*m_Home), placed.Get());
    std::vector<HomeScreen*> all;
    scene().FindObjectsOfType(all, true);
    EXPECT_EQ(all.size(), 1u) << "the template must not be copied";
    EXPECT_EQ(placed->registers, 1);
}

TEST_F(GameManagerTest, AScreenThatIsNotAScreenShowsNothing) {
    Build([&] {
        // The prefab yields a bare UI object with no screen component. The state still keeps the
        // instance, but its screen reference stays empty, and both entry and exit have to cope
        // with that.
        m_Completed->m_Template = engine::Prefab("Plain", [](engine::Scene& s) -> engine::GameObject& {
            return s.CreateUIObject("Plain");
        });
    });
    Game::LevelCompleted();
    EXPECT_EQ(StateName(), "LEVEL_COMPLETED_STATE");
    EXPECT_TRUE(m_Completed->m_TemplateInstance);
    EXPECT_FALSE(m_Completed->m_Screen);
    Manager().ChangeState(StatesType::HOME_STATE);  // leaving hides nothing and does not fail
    EXPECT_EQ(StateName(), "HOME_STATE");
}

TEST_F(GameManagerTest, TheBackKeyFollowsTheStateBackBehaviour) {
    Build([&] {
        m_Playing->m_BackBehaviour = {true, BackBehaviour::BackType::POPUP, StatesType::HOME_STATE, "LEAVE_GAME"};
        m_Settings->m_BackBehaviour = {true, BackBehaviour::BackType::STATE, StatesType::PLAYING_STATE, ""};
        m_Lost->m_BackBehaviour = {false, BackBehaviour::BackType::STATE, StatesType::HOME_STATE, ""};
    });
    // Press and release get a frame each, so every call is a fresh key press and the key is up
    // again before the next one.
    auto pressBack = [&] {
        engine::Input::QueueKeyDown(engine::KeyCode::Escape);
        Frames(1);
        engine::Input::QueueKeyUp(engine::KeyCode::Escape);
        Frames(1);
    };

    Frames(1);
    m_Popups->shown.clear();  // the first start's consent prompt

    Manager().ChangeState(StatesType::PLAYING_STATE);
    pressBack();
    EXPECT_EQ(StateName(), "PLAYING_STATE") << "a popup back opens the popup and stays";
    // The behaviour names its popup by text, while the popup manager is asked by hash, so the
    // expectation hashes the same text.
    EXPECT_THAT(m_Popups->shown, ElementsAre(IdentifierHash("LEAVE_GAME")));

    Game::OpenSettings();
    pressBack();
    // PLAYING_STATE is the target set in the settings behaviour above. The state type there
    // decides where the key leads.
    EXPECT_EQ(StateName(), "PLAYING_STATE");

    Manager().ChangeState(StatesType::GAME_LOST_STATE);
    pressBack();
    EXPECT_EQ(StateName(), "GAME_LOST_STATE") << "without a back behaviour the key does nothing";
    // The count is still 1 from the first press, so neither the state change nor the disabled
    // behaviour opened a popup.
    EXPECT_EQ(m_Popups->shown.size(), 1u);
}

TEST_F(GameManagerTest, TheBannerIsAskedForOneFrameAfterTheFirstFrameOnlyWhenConfigured) {
    for (bool hasBanner : {true, false}) {
        SCOPED_TRACE(hasBanner ? "with banner" : "without banner");
        RestartScene();
        m_Journal.clear();
        // The setting has to be in place before Build, since the manager reads its configuration
        // while running from there on.
        m_Config->m_HasBanner = hasBanner;
        Build();
        Frames(1);
        EXPECT_EQ(std::count(m_Journal.begin(), m_Journal.end(), "ShowBanner"), 0);
        Frames(30);
        // By now 31 frames have run. A count of exactly 1 also shows that the request is not
        // repeated on later frames.
        EXPECT_EQ(std::count(m_Journal.begin(), m_Journal.end(), "ShowBanner"), hasBanner ? 1 : 0);
    }
}

TEST_F(GameManagerTest, RegistersTheSessionEventOnItsFirstFrame) {
    // The event list is static and would otherwise carry over from one scene to the next. This
    // entry is planted first to prove that Build empties it.
    AnalyticsController::UpdateEvent(std::make_shared<AnalyticsBaseEvent>("from_before_the_scene"));
    Build();
    EXPECT_EQ(AnalyticsController::GetEvent("from_before_the_scene"), nullptr) << "the controller starts afresh";
    EXPECT_EQ(AnalyticsController::GetEvent("highscore_session"), nullptr);
    Frames(1);
    EXPECT_NE(AnalyticsController::GetEvent("highscore_session"), nullptr);
}

TEST_F(GameManagerTest, LeaveGameShowsAnAdResetsTheLevelRestartsThenGoesHome) {
    Build();
    AddListener();
    Manager().ChangeState(StatesType::PLAYING_STATE);
    // Raises the level above its starting value; without this the later check for level 1 would
    // pass even if nothing were reset.
    Levels().IncreaseLevel();
    m_Journal.clear();

    Manager().LeaveGame();
    // The order matters: listeners hear of the restart while the gameplay screen is still up, and
    // the home screen appears last.
    EXPECT_THAT(m_Journal, ElementsAre("ShowSkippableAds", "OnRestartGame", "Gameplay.Hide", "Home.Show"));
    EXPECT_EQ(Game::CurrentLevel(), 1);
    EXPECT_EQ(StateName(), "HOME_STATE");
}

TEST_F(GameManagerTest, LevelCompletedEntersItsStateBeforeTheWinIsPosted) {
    Build();
    AllowAnalytics();
    std::vector<std::string> postedWhenShown;
    Manager().ChangeState(StatesType::LEVEL_COMPLETED_STATE);
    // The completed screen exists only after its state has been entered once, hence the visit
    // above. The hook copies the posted names at the moment of the next show, after the detour
    // through PLAYING_STATE.
    ScreenOf<CompletedScreen>(*m_Completed)->onShow = [&] { postedWhenShown = AnalyticsNames(); };
    Manager().ChangeState(StatesType::PLAYING_STATE);

    Game::LevelCompleted();
    EXPECT_EQ(StateName(), "LEVEL_COMPLETED_STATE");
    EXPECT_EQ(std::count(postedWhenShown.begin(), postedWhenShown.end(), "level_win"), 0);
    auto names = AnalyticsNames();
    // The earlier plain ChangeState into the same state posted no win, so the single event comes
    // from Game::LevelCompleted.
    EXPECT_EQ(std::count(names.begin(), names.end(), "level_win"), 1);
}

TEST_F(GameManagerTest, SoftLaunchMarkersHideTheirObjectInASoftLaunchBuild) {
    for (bool softLaunch : {true, false}) {
        SCOPED_TRACE(softLaunch ? "soft launch" : "full build");
        RestartScene();
        engine::GameObject* marked = nullptr;
        Build([&] {
            // The flag and the marked object are both set up before the manager starts, so the
            // listener finds the build type already decided.
            Manager().m_SoftLaunchBuild = softLaunch;
            marked = &scene().CreateGameObject("RankingButton");
            marked->AddComponent<SoftLauncherListener>();
        });
        Frames(1);
        EXPECT_EQ(marked->activeSelf(), !softLaunch);
    }
}

TEST_F(GameManagerTest, TheFacadePlaysSoundsTheSameWhetherOneShotOrNot) {
    engine::Ref<RecordingAudioManager> audio;
    Build([&] {
        audio = &scene().CreateGameObject("Audio").AddComponent<RecordingAudioManager>();
        Manager().m_AudioManager = engine::Ref<AudioManager>(audio.Get());
    });
    for (bool oneshot : {true, false}) {
        SCOPED_TRACE(oneshot ? "one-shot" : "not one-shot");
        audio->calls.clear();
        Game::PlayAudioFX("Hit", oneshot, 1.5f);
        Game::StopFX("Spin");
        // The expected text is the same in both rounds: the one-shot argument does not alter the
        // call, and the pitch arrives unchanged.
        EXPECT_THAT(audio->calls, ElementsAre("Play(Hit," + std::to_string(1.5f) + ")", "Stop(Spin)"));
    }
}

TEST_F(GameManagerTest, TheFacadeWithoutAGameManagerDoesNothingAndReturnsNeutralValues) {
    engine::Log::Capture log;
    // Build is not called in this test, so there is no manager for the facade to forward to.
    EXPECT_EQ(BaseGameManager::Instance(), nullptr);
    Game::LoseGame();
    Game::UpdateScore("SCORE", 4);
    Game::ShowPopup(std::string("PERMISSION"));
    EXPECT_EQ(Game::CurrentLevel(), 0);
    EXPECT_EQ(Game::HighestLevel("LEVEL"), 0);
    EXPECT_FALSE(Game::CanShowAd("DefaultAds"));
    // GeneralLoader can be dereferenced even here and reports analytics as off, so callers may
    // read settings before a manager exists.
    EXPECT_FALSE(Game::GeneralLoader()->m_AnalyticsEnable);
    EXPECT_FALSE(Game::GetAudioSource("Theme"));
}

}  // namespace
}  // namespace fwtest
