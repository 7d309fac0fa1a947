#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "app/SceneAssembly.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/NetworkReachability.h"
#include "engine/platform/OpenUrl.h"
#include "engine/services/LocalizationManager.h"
#include "engine/services/AdService.h"
#include "engine/services/AnalyticsService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "framework/audio/AudioManager.h"
#include "framework/automation/AirtestData.h"
#include "framework/core/BaseGameManager.h"
#include "framework/core/BaseState.h"
#include "framework/core/Game.h"
#include "framework/ads/HouseAdView.h"
#include "framework/ui/BaseUIManager.h"
#include "framework/ui/PermissionPopup.h"
#include "framework/ui/PopupManager.h"
#include "game/play/GameplayController.h"
#include "game/play/ScoreController.h"
#include "game/play/ShieldController.h"
#include "tests/support/ProgramScene.h"

namespace {

using namespace engine;
using TarvelFramework::BaseGameManager;
using TarvelFramework::StatesType;

// The program's own scene, assembled as the program does it, driven through input.
class SceneWiring : public testsupport::ProgramScene {
protected:
    void SetUp() override {
        ProgramScene::SetUp();
        Build();
    }
    void Build() {
        Input::Reset();
        Assemble();
        Frames(40);  // first frame, then the consent window's entrance
    }
    void Restart() {
        m_Assembly.reset();
        RestartScene();
        Build();
    }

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
    // A button anywhere below `under`, by object name.
    static Button& Control(const char* name, Transform& under) {
        std::vector<Button*> buttons;
        under.gameObject().GetComponentsInChildren(buttons);
        for (Button* b : buttons)
            if (b->gameObject().name() == name) return *b;
        ADD_FAILURE() << name;
        return *buttons.front();
    }
    void AcceptConsent() {
        auto* consent = dynamic_cast<TarvelFramework::PermissionPopup*>(Popups().NewestVisiblePopup());
        ASSERT_NE(consent, nullptr);
        Tap(*consent->m_Button);
    }

    // "level_reached" events so far: one per level load.
    int LevelLoads() const {
        Settle();
        std::ifstream in(dataDir() / "analytics.jsonl");
        int n = 0;
        for (std::string line; std::getline(in, line);) n += line.find("\"level_reached\"") != std::string::npos;
        return n;
    }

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

// The consent request's link, the page opened when analytics are declined and the settings screen's privacy
// policy are one configured address, in every language.
TEST_F(SceneWiring, EveryPrivacyLinkOpensTheOneConfiguredAddress) {
    std::vector<std::string> opened;
    OpenUrl::SetSpawner([&](const std::vector<std::string>& argv) {
        opened.push_back(argv.size() > 1 ? argv[1] : "");
        return true;
    });
    NetworkReachability::SetOverride(NetworkReachability::Status::ReachableViaLocalAreaNetwork);
    const std::string configured = "https://ringshot.example.com/privacy";
    for (const char* language : {"es", "pt", "en"}) {
        SCOPED_TRACE(language);
        LocalizationManager::Main().Load(RINGSHOT_SOURCE_DIR "/content/i18n", language);
        TarvelFramework::Game::ShowPopup("PERMISSION");
        auto* consent = dynamic_cast<TarvelFramework::PermissionPopup*>(Popups().NewestVisiblePopup());
        ASSERT_NE(consent, nullptr);
        ASSERT_EQ(consent->m_Text->links().size(), 1u);
        EXPECT_EQ(consent->m_Text->links()[0].id, configured);
    }
    auto* consent = dynamic_cast<TarvelFramework::PermissionPopup*>(Popups().NewestVisiblePopup());
    Frames(30);
    Tap(Control("DeclineButton", consent->transform()));
    Tap(Control("SettingsButton"));
    Tap(Control("PrivacyButton"));
    EXPECT_EQ(opened, (std::vector<std::string>{configured, configured}));
    OpenUrl::SetSpawner({});
    NetworkReachability::SetOverride(std::nullopt);
}

// The banner works as a real network's: a click is counted, told to the game and opens the store page the
// configuration names; under a full-screen ad it cannot be reached.
TEST_F(SceneWiring, ABannerClickOpensTheConfiguredStorePageAndTheFullScreenAdCoversIt) {
    std::vector<std::string> opened;
    OpenUrl::SetSpawner([&](const std::vector<std::string>& argv) {
        opened.push_back(argv.size() > 1 ? argv[1] : "");
        return true;
    });
    AcceptConsent();
    RunFor(4.0f);  // the banner placement loads and the banner goes up
    AdService& ads = scene().System<AdService>();
    ASSERT_TRUE(ads.Banner().visible);
    auto* view = scene().FindObjectOfType<TarvelFramework::HouseAdView>(true);
    ASSERT_NE(view, nullptr);
    const Vector2 banner = Canvas::DesignCenterOf(*view->BannerStrip()->rectTransform());
    Input::QueueTap(banner);
    Frames(5);
    EXPECT_EQ(ads.BannerClicks(), 1);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "https://play.google.com/store/apps/details?id=" + Application::identifier());

    ads.Show("DefaultAds");
    Frames(5);
    Input::QueueTap(banner);
    Frames(5);
    EXPECT_EQ(ads.BannerClicks(), 1) << "the full-screen ad is over the banner";
    EXPECT_EQ(opened.size(), 1u);
    OpenUrl::SetSpawner({});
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
    EXPECT_EQ(TarvelFramework::TestAutomatization::AirtestData::ReadMarker(scene()), "screen:SETTINGS_SCREEN");
    EXPECT_FALSE(Control("HomeButton").gameObject().activeInHierarchy()) << "no level to give up from home";
    Tap(Control("MusicButton"));
    Tap(Control("EffectsButton"));
    EXPECT_FALSE(Game().m_AudioManager->IsMusicEnable());
    EXPECT_FALSE(Game().m_AudioManager->IsSFXEnable());
    Back();
    EXPECT_EQ(State(), StatesType::HOME_STATE);
    // Over a running level giving up is offered, and asks first.
    Tap(Control("PlayButton"));
    TarvelFramework::Game::OpenSettings();
    Frames(30);
    ASSERT_EQ(State(), StatesType::SETTINGS_STATE);
    Tap(Control("HomeButton"));
    EXPECT_EQ(FrontPopup(), "LEAVE_GAME");

    Restart();
    EXPECT_FALSE(Game().m_AudioManager->IsMusicEnable());
    EXPECT_FALSE(Game().m_AudioManager->IsSFXEnable());
    EXPECT_FALSE(Game().m_AudioManager->m_AudioSource_Theme->enabled());
    Tap(Control("SettingsButton"));
    Tap(Control("MusicButton"));
    EXPECT_TRUE(Game().m_AudioManager->IsMusicEnable());
    EXPECT_TRUE(Game().m_AudioManager->m_AudioSource_Theme->enabled());
}

// The continue of the game-lost screen goes through the rewarded ad "KeepPlaying": watched to the end it
// resumes the level in progress; an ad that does not finish grants nothing and says why.
TEST_F(SceneWiring, TheGameLostContinueResumesTheLevelOnlyAfterTheWholeAd) {
    AcceptConsent();
    Tap(Control("PlayButton"));
    const int level = TarvelFramework::Game::CurrentLevel();
    const int loads = LevelLoads();
    Frames(120);  // the rewarded placement is ready
    struct Case {
        const char* name;
        std::optional<AdShowResult> forced;
        StatesType after;
        const char* message;  // the window that says what happened; empty for none
    };
    const Case cases[] = {
        {"skipped", AdShowResult::Skipped, StatesType::GAME_LOST_STATE, "AD_SKIPPED"},
        {"failed", AdShowResult::Failed, StatesType::GAME_LOST_STATE, "error"},
        {"watched", std::nullopt, StatesType::PLAYING_STATE, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene().System<AdService>().settings().forcedResult = c.forced;
        if (State() != StatesType::GAME_LOST_STATE) Game().ChangeState(StatesType::GAME_LOST_STATE);
        Frames(5);
        Tap(Control("ContinueButton"));
        RunFor(10.0f);  // longer than a rewarded ad, and its time scale given back
        EXPECT_EQ(State(), c.after);
        if (std::string(c.message) == "error")
            EXPECT_TRUE(FrontPopup() == "GENERIC_ERROR" || FrontPopup() == "ADS_LOADING_ERROR") << FrontPopup();
        else
            EXPECT_EQ(FrontPopup(), c.message);
        if (*c.message) {
            Back();
            EXPECT_EQ(FrontPopup(), "");
        }
    }
    // Resumed, not loaded again.
    EXPECT_EQ(TarvelFramework::Game::CurrentLevel(), level);
    EXPECT_EQ(LevelLoads(), loads);
    EXPECT_EQ(Time::TimeScale(), 1.0f);

    // The level won after the continue: the next one is loaded, not resumed.
    Game().ChangeState(StatesType::LEVEL_COMPLETED_STATE);
    Frames(5);
    Tap(Control("NextLevelButton"));
    EXPECT_EQ(State(), StatesType::PLAYING_STATE);
    EXPECT_EQ(LevelLoads(), loads + 1);
}

// The offer of more bombs gives them only for a whole video; a video closed early says so, a failure is an
// error.
TEST_F(SceneWiring, ThePowerUpOfferRewardsOnlyTheWholeVideoAndSaysWhyWhenNot) {
    AcceptConsent();
    Tap(Control("PlayButton"));
    Frames(120);  // the rewarded placement is ready
    app::IAutoPlayView& view = *m_Assembly->world().view;
    auto bombs = [&] {
        std::vector<app::AutoPlayPowerUp> powerUps;
        view.PowerUps(powerUps);
        return powerUps.empty() ? -1 : powerUps[0].count;
    };
    const int before = bombs();
    struct Case {
        const char* name;
        std::optional<AdShowResult> forced;
        const char* message;
        int gained;
    };
    const Case cases[] = {
        {"skipped", AdShowResult::Skipped, "AD_SKIPPED", 0},
        {"failed", AdShowResult::Failed, "GENERIC_ERROR", 0},
        {"watched", std::nullopt, "", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene().System<AdService>().settings().forcedResult = c.forced;
        TarvelFramework::Game::ShowPopup("ADD_BOMB");
        Frames(30);
        Tap(Control("WatchButton", Popups().NewestVisiblePopup()->transform()));
        RunFor(10.0f);
        EXPECT_EQ(FrontPopup(), c.message);
        if (*c.message) Back();
        EXPECT_EQ(FrontPopup(), "");
        EXPECT_EQ(bombs(), before + c.gained);
    }
}

TEST_F(SceneWiring, TheBuiltInPlayersViewFollowsTheGameFromConsentToTheRing) {
    app::IAutoPlayView& view = *m_Assembly->world().view;
    std::vector<app::AutoPlayControl> controls;
    auto names = [&] {
        view.Controls(controls);
        std::string all;
        for (const auto& c : controls) all += (all.empty() ? "" : ",") + c.name;
        return all;
    };
    EXPECT_EQ(names(), "YES") << "the consent window is answered before the screen under it";
    EXPECT_FALSE(view.NextBubble().ready);
    AcceptConsent();
    EXPECT_EQ(names(), "PLAY");
    ASSERT_FALSE(controls.empty());
    Input::QueueTap(Canvas::DesignCenterOf(*controls.front().rect));
    for (int i = 0; i < 60 && view.FrontScreen() != StatesType::PLAYING_STATE; ++i) Frames(1);
    EXPECT_EQ(view.FrontScreen(), StatesType::PLAYING_STATE);
    EXPECT_EQ(names(), "");
    // The wave's intro, then the ring stands and a bubble waits in the launcher.
    for (int i = 0; i < 300 && !view.NextBubble().ready; ++i) Frames(1);
    const auto bubble = view.NextBubble();
    ASSERT_TRUE(bubble.ready);
    EXPECT_GE(bubble.color, 1) << "a plain bubble of one of the level's colour groups";
    GameplayController& controller = *m_Assembly->world().arena.controller;
    ASSERT_NE(controller.ShieldControllerCurrent(), nullptr);
    // A whole ring is up: straight above the launcher there is always a piece.
    const auto piece = view.NextPiece(0.0f);
    EXPECT_TRUE(piece.exists);
    EXPECT_GE(piece.color, 1);
    // The score controller is the playing screen's.
    ASSERT_TRUE(controller.m_ScoreController);
    EXPECT_NE(controller.m_ScoreController->gameObject().rectTransform(), nullptr);
    // The power-up buttons as their badges show them: full at the first level, usable once the ring is up.
    std::vector<app::AutoPlayPowerUp> powerUps;
    view.PowerUps(powerUps);
    ASSERT_EQ(powerUps.size(), 2u);
    EXPECT_EQ(powerUps[0].kind, app::AutoPlayPowerUpKind::Bomb);
    EXPECT_EQ(powerUps[1].kind, app::AutoPlayPowerUpKind::SlowDown);
    for (const auto& p : powerUps) {
        EXPECT_EQ(p.count, 3);
        EXPECT_FALSE(p.offersAd);
        EXPECT_TRUE(p.pressable);
    }
    // An offer of more bombs: read only once its window has come in, answered by watching.
    TarvelFramework::Game::ShowPopup("ADD_BOMB");
    Frames(1);
    view.PowerUps(powerUps);
    EXPECT_TRUE(powerUps.empty()) << "a window covers the buttons";
    EXPECT_EQ(names(), "WATCH,NO_THANKS");
    EXPECT_FALSE(controls.front().settled) << "still coming in";
    Frames(30);
    view.Controls(controls);
    ASSERT_FALSE(controls.empty());
    EXPECT_TRUE(controls.front().settled);
    Popups().NewestVisiblePopup()->HidePopup();
    Frames(5);
    // A lost level offers the way on first, then giving up.
    Game().ChangeState(StatesType::GAME_LOST_STATE);
    Frames(60);
    EXPECT_EQ(names(), "CONTINUE,GIVE_UP");
}

}  // namespace
