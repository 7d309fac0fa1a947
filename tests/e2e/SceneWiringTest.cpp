#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/SceneAssembly.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/services/AnalyticsService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "framework/audio/AudioManager.h"
#include "framework/core/BaseGameManager.h"
#include "framework/core/BaseState.h"
#include "framework/ui/BaseUIManager.h"
#include "framework/ui/PermissionPopup.h"
#include "framework/ui/PopupManager.h"
#include "tests/support/HeadlessScene.h"

namespace {

using namespace engine;
using TarvelFramework::BaseGameManager;
using TarvelFramework::StatesType;

// The program's own scene, assembled as the program does it, driven through input.
class SceneWiring : public testsupport::HeadlessScene {
protected:
    void SetUp() override {
        HeadlessScene::SetUp();
        setenv("RINGSHOT_CONTENT_DIR", RINGSHOT_SOURCE_DIR "/content", 1);
        Application::Reset();
        Application::SetHeadless(true);
        AnalyticsService::Instance().Reset();
        Build();
    }
    void TearDown() override {
        m_Assembly.reset();
        Input::Reset();
        AnalyticsService::Instance().Reset();
        unsetenv("RINGSHOT_CONTENT_DIR");
        HeadlessScene::TearDown();
    }
    void Build() {
        Input::Reset();
        m_Assembly = std::make_unique<app::SceneAssembly>();
        app::Options options;
        options.headless = true;
        options.dataDir = dataDir().string();
        ASSERT_TRUE(m_Assembly->Build(scene(), options));
        Frames(40);  // first frame, then the consent window's entrance
    }
    void Restart() {
        m_Assembly.reset();
        RestartScene();
        Build();
    }

    static BaseGameManager& Game() { return *BaseGameManager::Instance(); }
    static StatesType State() { return Game().CurrentState()->m_StateType; }
    static TarvelFramework::PopupManager& Popups() { return *Game().m_BaseUiManager->PopupManager(); }
    static std::string FrontPopup() {
        auto* popup = Popups().NewestVisiblePopup();
        return popup ? popup->ShownPopupID() : std::string();
    }
    void Back() {
        Input::QueueKeyDown(KeyCode::Escape);
        Frames(30);
    }
    void Tap(Button& button) {
        Input::QueueTap(Canvas::DesignCenterOf(*button.gameObject().rectTransform()));
        Frames(30);
    }
    // A control of the current state's screen, by object name.
    static Button& Control(const char* name) {
        Transform* t = Game().CurrentState()->m_TemplateInstance->transform().Find(name);
        EXPECT_NE(t, nullptr) << name;
        return *t->gameObject().GetComponent<Button>();
    }
    void AcceptConsent() {
        auto* consent = dynamic_cast<TarvelFramework::PermissionPopup*>(Popups().NewestVisiblePopup());
        ASSERT_NE(consent, nullptr);
        Tap(*consent->m_Button);
    }

    std::unique_ptr<app::SceneAssembly> m_Assembly;
};

TEST_F(SceneWiring, TheFirstStartAsksForConsentAndAcceptingTurnsAnalyticsOnForGood) {
    EXPECT_EQ(State(), StatesType::HOME_STATE);
    EXPECT_EQ(FrontPopup(), "PERMISSION");
    Back();  // back is no answer to the consent request
    EXPECT_EQ(FrontPopup(), "PERMISSION");
    EXPECT_FALSE(AnalyticsService::Instance().IsInitialized());

    AcceptConsent();
    EXPECT_EQ(FrontPopup(), "");
    EXPECT_TRUE(AnalyticsService::Instance().IsInitialized());

    // The answer is kept: the next start asks nothing and starts analytics itself.
    AnalyticsService::Instance().Reset();
    Restart();
    EXPECT_EQ(FrontPopup(), "");
    EXPECT_TRUE(AnalyticsService::Instance().IsInitialized());
}

TEST_F(SceneWiring, TheBackKeyDoesWhatEachStateSays) {
    AcceptConsent();
    struct Case {
        const char* name;
        StatesType state;
        const char* popup;  // the window back opens; empty when it changes state
        StatesType after;
    };
    const Case cases[] = {
        {"home asks before quitting", StatesType::HOME_STATE, "LEAVE_APP", StatesType::HOME_STATE},
        {"playing asks before leaving", StatesType::PLAYING_STATE, "LEAVE_GAME", StatesType::PLAYING_STATE},
        {"settings over a level resumes it", StatesType::SETTINGS_STATE, "", StatesType::PLAYING_STATE},
        {"game lost asks before leaving", StatesType::GAME_LOST_STATE, "LEAVE_GAME", StatesType::GAME_LOST_STATE},
        {"level completed asks before leaving", StatesType::LEVEL_COMPLETED_STATE, "LEAVE_GAME",
         StatesType::LEVEL_COMPLETED_STATE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game().ChangeState(c.state);
        Frames(5);
        Back();
        EXPECT_EQ(FrontPopup(), c.popup);
        EXPECT_EQ(State(), c.after);
        if (*c.popup) {
            Back();  // a second press cancels the question and nothing else
            EXPECT_EQ(FrontPopup(), "");
            EXPECT_EQ(State(), c.after);
        }
    }
}

TEST_F(SceneWiring, LeavingALevelGoesHomeOnlyThroughTheConfirmation) {
    AcceptConsent();
    Tap(Control("PlayButton"));
    ASSERT_EQ(State(), StatesType::PLAYING_STATE);
    Back();
    ASSERT_EQ(FrontPopup(), "LEAVE_GAME");
    auto* question = Popups().NewestVisiblePopup();
    Button* yes = nullptr;
    std::vector<Button*> buttons;
    question->gameObject().GetComponentsInChildren(buttons);
    for (Button* b : buttons)
        if (b->gameObject().name() == "YesButton" || b->gameObject().name() == "ConfirmButton") yes = b;
    ASSERT_NE(yes, nullptr);
    Tap(*yes);
    EXPECT_EQ(State(), StatesType::HOME_STATE);
    EXPECT_EQ(FrontPopup(), "");
}

TEST_F(SceneWiring, SettingsFromHomeGoBackHomeAndTheSoundSwitchesSurviveARestart) {
    AcceptConsent();
    Tap(Control("SettingsButton"));
    ASSERT_EQ(State(), StatesType::SETTINGS_STATE);
    Tap(Control("MusicButton"));
    Tap(Control("EffectsButton"));
    EXPECT_FALSE(Game().m_AudioManager->IsMusicEnable());
    EXPECT_FALSE(Game().m_AudioManager->IsSFXEnable());
    Back();
    EXPECT_EQ(State(), StatesType::HOME_STATE);

    Restart();
    EXPECT_FALSE(Game().m_AudioManager->IsMusicEnable());
    EXPECT_FALSE(Game().m_AudioManager->IsSFXEnable());
    EXPECT_FALSE(Game().m_AudioManager->m_AudioSource_Theme->enabled());
    Tap(Control("SettingsButton"));
    Tap(Control("MusicButton"));
    EXPECT_TRUE(Game().m_AudioManager->IsMusicEnable());
    EXPECT_TRUE(Game().m_AudioManager->m_AudioSource_Theme->enabled());
}

}  // namespace
