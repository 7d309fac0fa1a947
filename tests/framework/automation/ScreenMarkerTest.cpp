/*
 * Checks the scene object that tells an outside tool what is on display, as "screen:" plus a name.
 * Each test moves the game through screens, popups, pauses or a scene load and then reads the
 * marker back from the scene itself. Popups take the name over while they show, and closing one
 * must hand it to whatever is then on top, a window or a screen.
 */
#include "framework/automation/AirtestData.h"
#include "framework/automation/MapItem.h"
#include "framework/ui/HomeScreen.h"
#include "framework/ui/SettingsScreen.h"
#include "tests/framework/ui/PopupFixture.h"

#include <gtest/gtest.h>

namespace fwtest {
namespace {

using TarvelFramework::TestAutomatization::AirtestData;
using TarvelFramework::TestAutomatization::MapItem;

class ScreenMarkerTest : public PopupFixture {
protected:
    /// The marker as an outside tool reads it: the name of the child of the root object "AirTest".
    std::string Marker() { return AirtestData::ReadMarker(scene()); }
    // Builds the game with the framework's own home and settings screens. The first test skips
    // this call, which is why it finds no screen name.
    void Start() {
        BuildPopups([&] {
            m_Home->m_Template = TarvelFramework::HomeScreen::Template();
            m_Settings->m_Template = TarvelFramework::SettingsScreen::Template();
        });
    }
};

TEST_F(ScreenMarkerTest, BeforeAnyScreenTheMarkerReadsNone) {
    EXPECT_EQ(Marker(), "screen:none") << "no marker object yet";
    scene().CreateGameObject("Unmarked").AddComponent<MapItem>();  // not a root item: reports nothing
    // The held name and the one read from the scene are checked apart, because the marker object
    // may not exist yet.
    EXPECT_EQ(AirtestData::Instance().CurrentName(), "screen:none");
    EXPECT_EQ(Marker(), "screen:none");
}

TEST_F(ScreenMarkerTest, AClosedPopupGivesTheMarkerBackToTheScreen) {
    Start();
    EXPECT_EQ(Marker(), "screen:HOME_SCREEN");
    popups->ShowPopup(PopupIds::GENERIC_ERROR);
    EXPECT_EQ(Marker(), "screen:POPUP:GENERIC_ERROR");
    popups->ShowPopup(PopupIds::ADS_LOADING_ERROR);
    EXPECT_EQ(Marker(), "screen:POPUP:ADS_LOADING_ERROR") << "a refilled window is renamed";
    popups->ShowPopup(PopupIds::LEAVE_GAME);
    EXPECT_EQ(Marker(), "screen:POPUP:LEAVE_GAME");
    popups->HidePopup();
    EXPECT_EQ(Marker(), "screen:POPUP:ADS_LOADING_ERROR") << "the window still showing";
    // Both error popups used the same window, so one confirm leads straight home and not back to
    // GENERIC_ERROR.
    Alerts()->OnConfirm();
    EXPECT_EQ(Marker(), "screen:HOME_SCREEN");

    engine::GameObject* container = scene().Find("AirTest");
    ASSERT_TRUE(container);
    EXPECT_TRUE(container->dontDestroyOnLoad());
    // After several name changes there is still one child, so a reader never has to choose between
    // an old name and a new one.
    EXPECT_EQ(container->transform().childCount(), 1);
}

TEST_F(ScreenMarkerTest, APopupAnsweredByAStateChangeLeavesTheNewScreenNamed) {
    Start();
    Manager().ChangeState(StatesType::SETTINGS_STATE);
    EXPECT_EQ(Marker(), "screen:SETTINGS_SCREEN");
    ScreenOf<TarvelFramework::SettingsScreen>(*m_Settings)->m_HomeButton->Press();
    EXPECT_EQ(Marker(), "screen:POPUP:LEAVE_GAME");
    Confirmations()->OnConfirm();  // goes home while the window is still up, then the window closes
    EXPECT_EQ(StateName(), "HOME_STATE");
    EXPECT_EQ(Marker(), "screen:HOME_SCREEN");
}

TEST_F(ScreenMarkerTest, PauseAndResumeActOnceWithSeveralMarkedItemsActive) {
    Start();
    popups->ShowPopup(PopupIds::GENERIC_ERROR);  // the home screen and the window: two marked items
    // The pause is queued, so a frame has to run before the marker can change.
    engine::Application::QueuePause(true);
    Frames(1);
    EXPECT_EQ(Marker(), "screen:EXTERNAL_SCREEN");
    engine::Application::QueuePause(false);
    Frames(1);
    EXPECT_EQ(Marker(), "screen:POPUP:GENERIC_ERROR");
    Alerts()->OnConfirm();
    EXPECT_EQ(Marker(), "screen:HOME_SCREEN");
}

TEST_F(ScreenMarkerTest, TheMarkerOutlivesASceneLoad) {
    Start();
    scene().ClearForLoad();
    Frames(1);
    ASSERT_TRUE(scene().Find("AirTest"));
    // A search limited to position 0 is a prefix test; the name after the load is left open.
    EXPECT_EQ(Marker().rfind("screen:", 0), 0u);
}

}  // namespace
}  // namespace fwtest
