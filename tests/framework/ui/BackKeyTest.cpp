/*
 * Presses the back key in the home state and checks who answers it. An ad on screen takes the
 * press first, then the newest visible window, and the state's own back behaviour runs when
 * neither is there. Start has to open each test: it builds the popups, gives the home state a
 * visible reaction to back and empties the journal. The journal, which the popup listeners write
 * to, and the name of the current state together show where a press went.
 */
#include "framework/core/IdentifierHash.h"
#include "tests/framework/ui/PopupFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace fwtest {
namespace {

using ::testing::ElementsAre;

class BackKeyTest : public PopupFixture {
protected:
    /// The home state's own back behaviour goes to the playing state, so a press it acted on shows.
    void Start() {
        BuildPopups();
        m_Home->m_BackBehaviour.m_ImplementBack = true;
        m_Home->m_BackBehaviour.m_BackType = BackBehaviour::BackType::STATE;
        m_Home->m_BackBehaviour.m_OnBackState = StatesType::PLAYING_STATE;
        auto alert = std::dynamic_pointer_cast<PopupAlertInfo>(popups->m_PopupConfigDictionary.at(
            IdentifierHash(PopupIds::GENERIC_ERROR)));
        // Recorded so that a back press that wrongly confirmed the alert would show up in Answers.
        alert->OnConfirm.AddListener([this] { m_Journal.push_back("GENERIC_ERROR.confirm"); });
        m_Journal.clear();
    }
    // Picks the confirm and cancel entries out of the journal in the order they came; other
    // entries, such as "reward", are left out.
    std::vector<std::string> Answers() const {
        std::vector<std::string> out;
        for (const auto& e : m_Journal)
            if (e.find(".confirm") != std::string::npos || e.find(".cancel") != std::string::npos) out.push_back(e);
        return out;
    }
};

TEST_F(BackKeyTest, BackAnswersTheNewestWindowOnlyAndNeverAlsoTheState) {
    struct Case {
        const char* popup;
        bool staysVisible;
        std::vector<std::string> answers;
    } cases[] = {
        {PopupIds::LEAVE_GAME, false, {"LEAVE_GAME.cancel"}},  // a question: back is its cancel
        {PopupIds::GENERIC_ERROR, false, {}},                  // an alert: a plain hide, never a confirm
        {PopupIds::PERMISSION, true, {}},                      // the consent request: back is no answer
        {PopupIds::CREDITS, false, {}},
    };
    Start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.popup);
        m_Journal.clear();
        popups->ShowPopup(c.popup);
        // Fetched before the press, so that the same window can be asked afterwards whatever the
        // manager then holds as current.
        BasePopup* window = popups->m_CurrentPopup.Get();
        ASSERT_TRUE(window && window->IsPopupVisible());
        PressBack();
        EXPECT_EQ(window->IsPopupVisible(), c.staysVisible);
        EXPECT_EQ(Answers(), c.answers);
        EXPECT_EQ(StateName(), "HOME_STATE");
        // The permission window survives the back press and would otherwise still be open for the
        // next case and for the windowless press at the end.
        window->HidePopup();
    }

    PressBack();
    EXPECT_EQ(StateName(), "PLAYING_STATE") << "with no window the state's own back behaviour runs";
}

TEST_F(BackKeyTest, WithTwoWindowsBackClosesTheNewerFirst) {
    Start();
    popups->ShowPopup(PopupIds::GENERIC_ERROR);
    popups->ShowPopup(PopupIds::LEAVE_GAME);
    PressBack();
    EXPECT_FALSE(Confirmations()->IsPopupVisible());
    EXPECT_TRUE(Alerts()->IsPopupVisible());
    // The alert closes without a confirm, and the state stays at home: had either press gone
    // through to it, the state would be PLAYING_STATE.
    PressBack();
    EXPECT_FALSE(Alerts()->IsPopupVisible());
    EXPECT_EQ(StateName(), "HOME_STATE");
    EXPECT_THAT(Answers(), ElementsAre("LEAVE_GAME.cancel"));
}

TEST_F(BackKeyTest, AWindowTheStateOpensOnBackIsNotClosedByTheSamePress) {
    Start();
    // Replaces the reaction set in Start: back in the home state now opens a window.
    m_Home->m_BackBehaviour.m_BackType = BackBehaviour::BackType::POPUP;
    m_Home->m_BackBehaviour.m_PopupID = PopupIds::LEAVE_GAME;
    // If the press were also offered to the window it has just opened, that window would close at
    // once and a cancel would be in the journal.
    PressBack();
    ASSERT_TRUE(Confirmations());
    EXPECT_TRUE(Confirmations()->IsPopupVisible());
    PressBack();
    EXPECT_FALSE(Confirmations()->IsPopupVisible());
    EXPECT_THAT(Answers(), ElementsAre("LEAVE_GAME.cancel"));
}

TEST_F(BackKeyTest, WhileAnAdIsShowingBackBelongsToTheAd) {
    Start();
    popups->ShowPopup(PopupIds::LEAVE_GAME);
    // Stands for an ad on screen; the window behind it must stay open and unanswered.
    ads->inFlight = true;
    PressBack();
    EXPECT_TRUE(Confirmations()->IsPopupVisible());
    EXPECT_TRUE(Answers().empty());
    // Hidden by hand, so the next press finds no window and only the ad keeps it from the state.
    Confirmations()->HidePopup();
    PressBack();
    EXPECT_EQ(StateName(), "HOME_STATE") << "nor does the state act on it";
}

TEST_F(BackKeyTest, TheRewardOfAnAdAskedForFromAWindowArrivesOnceWhateverHappensMeanwhile) {
    Start();
    popups->ShowPopup("KEEP_PLAYING_OFFER");
    AdsPopup* offer = Offers();
    ASSERT_TRUE(offer);
    auto& controller = offer->gameObject().AddComponent<CountingAdsController>();
    controller.m_AdID = "KeepPlaying";
    offer->m_AdsController = &controller;
    // Wired both ways: the popup asks this controller for the ad, and the controller's completion
    // comes back to the popup.
    controller.OnAdCompleted.AddListener([offer] { offer->OnAdCompleted(); });

    offer->Watch();
    ads->inFlight = true;
    offer->Watch();  // a second press while the ad plays
    EXPECT_EQ(controller.asked, 1);

    // Four attempts to close the waiting window follow: the back key, another popup opened through
    // the UI manager, the popup manager and the window's own HidePopup.
    PressBack();
    m_Ui->ShowPopup(PopupIds::GENERIC_ERROR);  // the UI manager hides what is visible...
    popups->HidePopup();
    offer->HidePopup();
    EXPECT_TRUE(offer->IsPopupVisible()) << "...but not the window waiting for its ad";
    EXPECT_FALSE(Alerts());
    EXPECT_EQ(StateName(), "HOME_STATE");

    // The ad reports: the service has finished, the controller raises its list, then forgets it asked.
    ads->inFlight = false;
    // Raised with the service already idle but the controller's flag still set, the point at which
    // the popup has to accept the reward and close.
    controller.OnAdCompleted.Invoke();
    controller.m_MyAddClicked = false;
    EXPECT_THAT(m_Journal, ElementsAre("reward"));
    EXPECT_FALSE(offer->IsPopupVisible());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

}  // namespace
}  // namespace fwtest
