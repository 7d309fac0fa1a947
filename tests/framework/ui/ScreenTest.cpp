/*
 * Drives the game's screens through the state manager and checks which screen a state binds, what
 * its buttons lead to, and which saves, ads and listener events follow. A test gives BuildPopups a
 * callback that assigns templates or a placed screen to the states, changes state to show the
 * screen, then presses buttons or calls the UI methods directly. Results are read from the state
 * name, the fake ads, the log and one shared journal. Journal and log keep growing, so tests clear
 * them just before the step they measure.
 */
#include "framework/save/BaseScore.h"
#include "framework/core/Game.h"
#include "framework/core/ScoreIds.h"
#include "framework/ui/CoreGamePlayUI.h"
#include "framework/ui/GameLostScreen.h"
#include "framework/ui/GameLostUI.h"
#include "framework/ui/HomeScreen.h"
#include "framework/ui/HomeUI.h"
#include "framework/ui/LevelCompletedScreen.h"
#include "framework/ui/LevelCompletedUI.h"
#include "framework/ui/SettingsScreen.h"
#include "tests/framework/ui/PopupFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace fwtest {
namespace {

using ::testing::ElementsAre;

class ScreenTest : public PopupFixture {
protected:
    /// The listener's events only (no screen lines).
    std::vector<std::string> Events() const {
        // A dot tells the two kinds of journal line apart: "Settings.Show" is dropped,
        // "OnPauseGame" is kept, in journal order. A listener event with a dot in its text would
        // be lost here.
        std::vector<std::string> out;
        for (const auto& e : m_Journal)
            if (e.find('.') == std::string::npos) out.push_back(e);
        return out;
    }
    int Count(const std::string& line) const {
        // Compares whole lines, so a longer line that merely contains the text is not counted.
        return static_cast<int>(std::count(m_Journal.begin(), m_Journal.end(), line));
    }
};

TEST_F(ScreenTest, TwoStatesShareTheSceneSettingsScreenAndItRegistersOnce) {
    engine::Ref<TarvelFramework::SettingsScreen> placed;
    BuildPopups([&] {
        engine::GameObject& o = scene().Instantiate(TarvelFramework::SettingsScreen::Template(), &m_Ui->transform());
        placed = o.GetComponent<TarvelFramework::SettingsScreen>();
        // The screen already in the scene is listed here, while both states also get a template of
        // the same type. A state that used its template would produce a second SettingsScreen,
        // which the object count below would reveal.
        m_Ui->m_Screens = {placed};
        m_Settings->m_Template = TarvelFramework::SettingsScreen::Template();
        m_Lost->m_Template = TarvelFramework::SettingsScreen::Template();
    });
    Manager().ChangeState(StatesType::SETTINGS_STATE);
    Manager().ChangeState(StatesType::GAME_LOST_STATE);
    EXPECT_EQ(ScreenOf<TarvelFramework::SettingsScreen>(*m_Settings), placed.Get());
    EXPECT_EQ(ScreenOf<TarvelFramework::SettingsScreen>(*m_Lost), placed.Get());
    std::vector<TarvelFramework::SettingsScreen*> all;
    scene().FindObjectsOfType(all, true);
    EXPECT_EQ(all.size(), 1u) << "no copy was made";

    int leaveShown = 0;
    // The listener sits on the cancel event of LEAVE_GAME itself, so a count of 1 also shows that
    // the home button opened this popup and not some other confirmation.
    std::dynamic_pointer_cast<ConfirmationPopupInfo>(config->Find(PopupIds::LEAVE_GAME))
        ->OnCancel.AddListener([&] { ++leaveShown; });
    placed->m_HomeButton->Press();
    ASSERT_TRUE(Confirmations());
    Confirmations()->OnCancel();
    EXPECT_EQ(leaveShown, 1) << "one press asks once, though two states bound the screen";
    EXPECT_FALSE(Confirmations()->IsPopupVisible());

    placed->m_ExitButton->Press();
    EXPECT_EQ(StateName(), "PLAYING_STATE");
}

TEST_F(ScreenTest, WithoutScreensInTheSceneEveryStateCopiesItsTemplate) {
    // m_Screens is left alone, so the template is the only source for the screen, and the copy
    // must end up under the UI's transform.
    BuildPopups([&] { m_Settings->m_Template = TarvelFramework::SettingsScreen::Template(); });
    Manager().ChangeState(StatesType::SETTINGS_STATE);
    ASSERT_TRUE(ScreenOf<TarvelFramework::SettingsScreen>(*m_Settings));
    EXPECT_EQ(ScreenOf<TarvelFramework::SettingsScreen>(*m_Settings)->transform().parent(), &m_Ui->transform());
}

TEST_F(ScreenTest, TheGameplayOverlayOpensTheSettingsOncePerClickHoweverOftenItShowed) {
    BuildPopups();
    AddListener();
    engine::GameObject& overlay = scene().CreateUIObject("Overlay");
    engine::GameObject& button = scene().CreateUIObject("Settings", &overlay.transform());
    button.AddComponent<engine::UiImage>();
    engine::GameObject& motivation = scene().CreateUIObject("Motivation", &overlay.transform());
    auto& ui = overlay.AddComponent<CoreGamePlayUI>();
    ui.m_SettingsButton = &button.AddComponent<engine::Button>();
    ui.m_MotivationText = &motivation.AddComponent<engine::Text>();
    Manager().ChangeState(StatesType::PLAYING_STATE);
    // Each round hides and shows the overlay again. If every showing added one more click handler,
    // the single press below could open the settings several times.
    for (int i = 0; i < 3; ++i) {
        overlay.SetActive(false);
        overlay.SetActive(true);
    }
    EXPECT_EQ(ui.m_MotivationText->text(), ":D");
    // With false as the second argument the text object ends up inactive, even though a phrase is
    // given.
    ui.ShowMotivationPhrase("Great!", false);
    EXPECT_FALSE(motivation.activeSelf());

    m_Journal.clear();
    ui.m_SettingsButton->Press();
    EXPECT_EQ(Count("Settings.Show"), 1);
    EXPECT_THAT(Events(), ElementsAre("OnPauseGame"));
}

TEST_F(ScreenTest, TheGameLostScreenContinuesAtOnceWithoutAnAdController) {
    BuildPopups([&] { m_Lost->m_Template = GameLostScreen::Template(); });
    AddListener();
    Manager().ChangeState(StatesType::PLAYING_STATE);
    Manager().ChangeState(StatesType::GAME_LOST_STATE);
    auto* ui = ScreenOf<GameLostScreen>(*m_Lost)->GetComponent<GameLostUI>();
    // The template brings its own ad controller, so the case without one is reached only by
    // clearing m_Ads further down.
    ASSERT_TRUE(ui && ui->m_Ads);
    Frames(1);  // the buttons are wired on the first frame

    // With its controller the continue asks for the ad, once however often it is pressed.
    auto& counting = ui->gameObject().AddComponent<CountingAdsController>();
    ui->m_Ads = &counting;
    ui->m_RestartLevelButton->Press();
    // The first press has already asked. The second comes while a request is in flight and must
    // not ask again, so asked stays at 1 and the state does not move.
    ads->inFlight = true;
    ui->m_RestartLevelButton->Press();
    EXPECT_EQ(counting.asked, 1);
    EXPECT_EQ(StateName(), "GAME_LOST_STATE");
    // Both marks left by the earlier presses are reset, so the next press differs only in having
    // no controller.
    ads->inFlight = false;
    counting.m_MyAddClicked = false;

    ui->m_Ads = nullptr;
    m_Journal.clear();
    ui->m_RestartLevelButton->Press();
    EXPECT_EQ(StateName(), "PLAYING_STATE");
    // Must stop the test on an empty list, because back() on an empty vector is undefined.
    ASSERT_FALSE(Events().empty());
    EXPECT_EQ(Events().back(), "OnRewardAdsCompleted") << "after the playing state was entered";
}

TEST_F(ScreenTest, TheErrorPopupSaysWhetherAnAdCouldBeShown) {
    BuildPopups([&] { m_Lost->m_Template = GameLostScreen::Template(); });
    Manager().ChangeState(StatesType::GAME_LOST_STATE);
    auto* ui = ScreenOf<GameLostScreen>(*m_Lost)->GetComponent<GameLostUI>();
    // When the "KeepPlaying" placement is ready an ad could have been shown, so the popup reports
    // a generic error. The other row expects the loading error.
    for (auto [ready, expected] : {std::pair{"KeepPlaying", "GENERIC_ERROR"}, std::pair{"", "ADS_LOADING_ERROR"}}) {
        SCOPED_TRACE(expected);
        ads->readyPlacement = ready;
        // Without this, the popup from the first row could satisfy the visibility check of the
        // second.
        popups->HidePopup();
        ui->ShowErrorPopup();
        EXPECT_EQ(popups->GetPopupID(), expected);
        EXPECT_TRUE(popups->IsPopupVisible());
    }
}

TEST_F(ScreenTest, GivingUpAndGoingOnSaveAskForAnInterstitialAndTellTheListeners) {
    BuildPopups([&] {
        m_Lost->m_Template = GameLostScreen::Template();
        m_Completed->m_Template = LevelCompletedScreen::Template();
    });
    AddListener();
    Manager().ChangeState(StatesType::PLAYING_STATE);
    Manager().ChangeState(StatesType::LEVEL_COMPLETED_STATE);
    m_Journal.clear();
    // Runs before the log is cleared, so that a save still pending from completing the level is
    // not counted as the one NextLevel causes.
    Settle();
    m_Log->Clear();
    ScreenOf<LevelCompletedScreen>(*m_Completed)->GetComponent<LevelCompletedUI>()->NextLevel();
    EXPECT_EQ(Levels().CurrentLevel(), 2);
    EXPECT_EQ(ads->interstitials, 1);
    EXPECT_EQ(Events().front(), "OnNextLevelCallback");
    EXPECT_EQ(StateName(), "PLAYING_STATE");
    Settle();
    EXPECT_EQ(m_Log->Count(engine::LogLevel::Warning, "Save Global data"), 1) << "the new level was saved";

    Manager().ChangeState(StatesType::GAME_LOST_STATE);
    m_Journal.clear();
    m_Log->Clear();
    ScreenOf<GameLostScreen>(*m_Lost)->GetComponent<GameLostUI>()->RestartGame();
    Settle();
    EXPECT_EQ(m_Log->Count(engine::LogLevel::Warning, "Save Global data"), 1);
    // A running total: one interstitial from NextLevel and one from RestartGame.
    EXPECT_EQ(ads->interstitials, 2);
    EXPECT_EQ(Events().front(), "OnRestartGame");
    EXPECT_EQ(StateName(), "HOME_STATE");
}

TEST_F(ScreenTest, ShowingTheEndOfLevelScreensClosesTheOpenPopupFirst) {
    std::vector<std::string> rateSaw;
    BuildPopups([&] {
        m_Lost->m_Template = GameLostScreen::Template();
        m_Completed->m_Template =
            engine::Prefab::Of<LevelCompletedScreen>("Completed", [&](engine::Scene& s) -> engine::GameObject& {
                // Builds the real template and then swaps its two rate hooks. This builder runs
                // when the state needs its screen, after BuildPopups was given its callback, so
                // the captured rateSaw has to live for the whole test.
                engine::GameObject& root = LevelCompletedScreen::Template().Build(s);
                auto* screen = root.GetComponent<LevelCompletedScreen>();
                screen->m_BindRateData = [&] { rateSaw.push_back("bind"); };
                screen->m_ShowRatePopup = [&] {
                    // Records whether a popup is still open at this moment. If the screen prompted
                    // before closing LEAVE_GAME, the journal would read "prompt over a popup".
                    rateSaw.push_back(popups->AnyPopupVisible() ? "prompt over a popup" : "prompt");
                    popups->ShowPopup(PopupIds::GENERIC_ERROR);  // stands in for "RATE_APP"
                };
                return root;
            });
    });
    popups->ShowPopup(PopupIds::LEAVE_GAME);
    Manager().ChangeState(StatesType::LEVEL_COMPLETED_STATE);
    EXPECT_THAT(rateSaw, ElementsAre("bind", "prompt"));
    EXPECT_FALSE(Confirmations()->IsPopupVisible());
    EXPECT_TRUE(Alerts()->IsPopupVisible()) << "the prompt shown by the screen stays";

    // The popup left open by the prompt now serves as the open one that the game-lost screen has
    // to close.
    Manager().ChangeState(StatesType::GAME_LOST_STATE);
    EXPECT_FALSE(Alerts()->IsPopupVisible());
}

TEST_F(ScreenTest, EveryShowingOfTheHomeScreenResetsTheScore) {
    BuildPopups([&] { m_Home->m_Template = TarvelFramework::HomeScreen::Template(); });
    Manager().ChangeState(StatesType::PLAYING_STATE);
    Game::UpdateScore(ScoreIds::SCORE, 40);
    // Proves the points arrived before the reset. Going home then takes the score from 40 to 0
    // while the highest score stays at 40.
    EXPECT_EQ(Game::GetScoreElement(ScoreIds::SCORE).m_Score, 40);
    Manager().ChangeState(StatesType::HOME_STATE);
    EXPECT_EQ(Game::GetScoreElement(ScoreIds::SCORE).m_Score, 0);
    EXPECT_EQ(Game::GetScoreElement(ScoreIds::SCORE).m_HighestScore, 40);

    // Gives first-frame wiring a chance to run before the button is pressed.
    Frames(1);
    ScreenOf<TarvelFramework::HomeScreen>(*m_Home)->GetComponent<HomeUI>()->m_PlayButton->Press();
    EXPECT_EQ(StateName(), "PLAYING_STATE");
}

}  // namespace
}  // namespace fwtest
