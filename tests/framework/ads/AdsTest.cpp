/*
 * Plays whole ad shows on a simulated clock and checks what the ads manager, the reward
 * controllers, the level rules and the house ad view make of them. A test sets its thresholds in
 * the config, calls BuildAds to wire the manager and wait out the loading, then requests ads and
 * steps time past their 5 s or 8 s length. Outcomes return through controller listeners into one
 * shared event list, so the order of events across shows is checked too. The run times lie just
 * past a limit, such as 8.1 s for an 8 s ad, so changing a duration in BuildAds means changing the
 * waits in the tests.
 */
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/services/AdService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiImage.h"
#include "framework/core/Game.h"
#include "engine/ui/EventSystem.h"
#include "framework/ads/AdsIDs.h"
#include "framework/ads/BaseAdsController.h"
#include "framework/ads/BaseAdsManager.h"
#include "framework/ads/BaseLevelAds.h"
#include "framework/ads/CheckAdsViability.h"
#include "framework/ads/GameTimerCounter.h"
#include "framework/ads/HouseAdView.h"
#include "framework/ads/LevelAdsByTimer.h"
#include "framework/analytics/AnalyticsAdsCounterEvent.h"
#include "tests/framework/support/FrameworkFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace fwtest {
namespace {

using engine::AdShowResult;
using ::testing::ElementsAre;

/// The framework with the real ads manager and its playing-time counter, the ad network stand-in tuned to
/// short, round times: placements load in 1 s, an interstitial lasts 5 s (closable after 3 s), a rewarded
/// ad 8 s (closable after 2 s).
class AdsTest : public FrameworkFixture {
protected:
    // The tweak runs last inside the build callback, so it can override the timings below or add
    // objects that must exist when the framework starts. Config values such as the playing-time
    // threshold are set by the tests before this call.
    void BuildAds(const std::function<void()>& tweak = {}) {
        Build([&] {
            // The fixture's recording stand-in would hear every finish too.
            scene().DestroyImmediate(m_Ads->gameObject());
            engine::GameObject& o = scene().CreateGameObject("AdsManager");
            timer = &o.AddComponent<GameTimerCounter>();
            ads = &o.AddComponent<BaseAdsManager>();
            ads->m_Descriptor = m_Config;
            ads->m_GameTimerCounter = timer;
            ads->m_ChangeTimeScale = true;
            Manager().m_BaseAdsManager = ads;
            auto& s = service().settings();
            s.loadDelay = 1.0f;
            s.interstitialDuration = 5.0f;
            s.interstitialClosableAfter = 3.0f;
            s.rewardedDuration = 8.0f;
            s.rewardedClosableAfter = 2.0f;
            if (tweak) tweak();
        });
        // The 0.1 s beyond the 1 s load delay leaves room for the first frame, on which loading
        // begins. Tests can therefore show an ad straight away.
        RunFor(1.1f);  // initialised on the first frame, every placement loaded
    }
    engine::AdService& service() { return scene().System<engine::AdService>(); }

    /// A rewarded-ad controller counting its events.
    BaseAdsController& Controller(const std::string& placement, bool changeTimeScale = true) {
        auto& c = scene().CreateGameObject("Controller-" + placement).AddComponent<BaseAdsController>();
        c.m_AdID = placement;
        c.m_ChangeTimeScale = changeTimeScale;
        // The listener holds the controller by reference and reads its placement when the event is
        // raised. All controllers append to the same list, which keeps their events in the order
        // they came.
        c.OnAdCompleted.AddListener([this, &c] { events.push_back(c.m_AdID + " completed"); });
        c.OnAdSkipped.AddListener([this, &c] { events.push_back(c.m_AdID + " skipped"); });
        c.OnAdFailed.AddListener([this, &c] { events.push_back(c.m_AdID + " failed"); });
        return c;
    }
    void Play() { Manager().ChangeState(StatesType::PLAYING_STATE); }
    std::vector<nlohmann::ordered_json> AdLines() {
        std::vector<nlohmann::ordered_json> out;
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test. Session counter lines begin with the same prefix and are included once they have
        // been sent.
        for (auto& l : AnalyticsLines())
            if (std::string(l["name"]).rfind("ads_", 0) == 0) out.push_back(l);
        return out;
    }
    int SessionCount(const std::string& placement) {
        // The cast gives null both when no such event exists and when it is of another type, so
        // either case reads as a count of 0.
        auto e = std::dynamic_pointer_cast<AnalyticsAdsCounterEvent>(
            AnalyticsController::GetEvent("ads_" + placement + "_session"));
        return e ? e->m_Counter : 0;
    }

    engine::Ref<GameTimerCounter> timer;
    engine::Ref<BaseAdsManager> ads;
    std::vector<std::string> events;
};

// The threshold is 3 s of playing time. 2.9 s is too little, and 0.2 s more makes 3.1 s, which is
// enough. The 1.1 s spent in BuildAds comes before the playing state and must not count, or the
// first request would already show an ad.
TEST_F(AdsTest, TheInterstitialWaitsForMoreThanTheConfiguredPlayingTime) {
    m_Config->m_LevelTimerToShowAds = 3.0f;
    BuildAds();
    Play();
    RunFor(2.9f);
    ads->ShowSkippableAds();
    Frames(1);
    EXPECT_FALSE(ads->IsAdInFlight());
    EXPECT_EQ(service().CurrentShow(), nullptr);

    RunFor(0.2f);
    ads->ShowSkippableAds();
    EXPECT_TRUE(ads->IsAdInFlight());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f) << "game time is frozen under the interstitial";
    ASSERT_NE(service().CurrentShow(), nullptr);
    EXPECT_EQ(service().CurrentShow()->placementId, "DefaultAds");
    // Asking again while it plays changes nothing (a failed second show would unfreeze the game).
    ads->ShowSkippableAds();
    // The 5 s ad ends although the time scale is 0, so its length cannot be measured in scaled
    // game time. A clock that followed the time scale would leave the ad up and the game frozen.
    RunFor(5.1f);
    EXPECT_FALSE(ads->IsAdInFlight());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(AdsTest, AnyFinishedAdRestartsThePlayingTimeTheInterstitialWaitsFor) {
    m_Config->m_LevelTimerToShowAds = 3.0f;
    BuildAds();
    BaseAdsController& keep = Controller(AdsIDs::KeepPlaying);
    Play();
    // 4 s is already past the 3 s threshold, so without the reset by the rewarded ad the
    // interstitial would be due at once.
    RunFor(4.0f);
    keep.ShowRewardAds();
    RunFor(8.1f);
    ASSERT_THAT(events, ElementsAre("KeepPlaying completed"));
    // The ad ends 8 s into the 8.1 s run, which leaves about 0.1 s counted since the reset.
    // Without the reset the clock would still hold at least 4 s.
    EXPECT_LT(timer->m_RealtimeSinceStartup, 0.2f) << "reset when the ad finished";
    ads->ShowSkippableAds();
    EXPECT_FALSE(ads->IsAdInFlight()) << "the rewarded ad counted as the last ad";
    RunFor(3.1f);
    ads->ShowSkippableAds();
    EXPECT_TRUE(ads->IsAdInFlight());
}

TEST_F(AdsTest, FinishedAndSkippedAdsReportTheirOutcomeAndOnlyFinishedOnesCountInTheSession) {
    BuildAds();
    AllowAnalytics();
    BaseAdsController& keep = Controller(AdsIDs::KeepPlaying);
    keep.ShowRewardAds();
    RunFor(8.1f);
    // A placement loads again after each show, which takes 1 s. Asking sooner would end in a
    // failure instead of a second show.
    RunFor(1.1f);
    keep.ShowRewardAds();
    // A rewarded ad can be closed after 2 s, so at 2.1 s the close is accepted and counts as a
    // skip.
    RunFor(2.1f);
    service().Close();  // closed early: skipped
    Frames(1);
    RunFor(1.1f);
    keep.ShowRewardAds();
    RunFor(8.1f);

    EXPECT_THAT(events, ElementsAre("KeepPlaying completed", "KeepPlaying skipped", "KeepPlaying completed"));
    auto lines = AdLines();
    ASSERT_EQ(lines.size(), 3u);
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i]["name"], "ads_KeepPlaying");
        // Only the middle show, index 1, was closed early, so it alone must report false.
        EXPECT_EQ(lines[i]["data"]["ADS_COMPLETED"], i != 1) << i;
    }
    EXPECT_EQ(SessionCount(AdsIDs::KeepPlaying), 2);

    // The session counter goes out when the app quits.
    scene().SendApplicationQuit();
    // The lines are read again because the list taken above is a copy from before the quit and
    // cannot hold the session counter.
    auto all = AnalyticsLines();
    ASSERT_FALSE(all.empty());
    bool found = false;
    for (auto& l : all)
        if (l["name"] == "ads_KeepPlaying_session") found = l["data"]["ADS_WATCHED"] == 2;
    EXPECT_TRUE(found);
}

// The controller listens for its own placement while an interstitial of another one plays. It must
// raise none of its events for it, yet still set the time scale back to 1.
TEST_F(AdsTest, AControllerIgnoresAnotherPlacementButStillGivesGameTimeBack) {
    m_Config->m_LevelTimerToShowAds = 0.5f;
    BuildAds();
    BaseAdsController& hurricane = Controller(AdsIDs::Hurricane);
    ads->m_ChangeTimeScale = false;  // only the controller restores time here
    Play();
    RunFor(1.0f);
    // Time is frozen by hand only after the playing time has passed the 0.5 s threshold, because
    // the playing-time clock counts scaled time and would stand still from here on.
    engine::Time::SetTimeScale(0.0f);
    ads->ShowSkippableAds();
    RunFor(5.1f);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(hurricane.m_MyAddClicked);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(AdsTest, ARewardedRequestWhileTheSameControllersAdPlaysIsIgnored) {
    BuildAds();
    BaseAdsController& keep = Controller(AdsIDs::KeepPlaying);
    keep.ShowRewardAds();
    Frames(30);
    // The second request must leave no trace: a failure of its own would add an event to the list,
    // and a queued show would keep an ad in flight at the end.
    keep.ShowRewardAds();  // a second press on the same button
    RunFor(8.1f);
    EXPECT_THAT(events, ElementsAre("KeepPlaying completed"));
    EXPECT_FALSE(ads->IsAdInFlight());
}

TEST_F(AdsTest, AControllerLeavesTheAdServiceWhenItIsDestroyed) {
    BuildAds();
    // The count is taken after the build, so it already includes the listeners the framework
    // itself added. The controller must add exactly one and take exactly that one away.
    const size_t before = service().ListenerCount();
    BaseAdsController& keep = Controller(AdsIDs::KeepPlaying);
    Frames(1);
    EXPECT_EQ(service().ListenerCount(), before + 1);
    keep.ShowRewardAds();
    scene().Destroy(keep.gameObject());
    // Destruction is carried out during this frame, so the listener count is compared only
    // afterwards. The reference to the controller must not be used from here on.
    Frames(1);
    EXPECT_EQ(service().ListenerCount(), before);
    RunFor(8.1f);  // its ad ends with nobody of it left to tell
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(ads->IsAdInFlight());
}

TEST_F(AdsTest, TheAdIsNoLongerInFlightWhenTheControllerRaisesItsEvents) {
    BuildAds();
    BaseAdsController& keep = Controller(AdsIDs::KeepPlaying);
    std::vector<bool> inFlightSeen;
    // The flag is read inside the callback itself, because a reading after the run could not tell
    // whether it was cleared before or after the event. Code reacting to a reward can therefore
    // ask for the next ad's state and get a true answer.
    keep.OnAdCompleted.AddListener([&] { inFlightSeen.push_back(ads->IsAdInFlight()); });
    EXPECT_FALSE(ads->IsAdInFlight());
    keep.ShowRewardAds();
    EXPECT_TRUE(ads->IsAdInFlight()) << "in flight from the request on";
    RunFor(8.1f);
    EXPECT_THAT(inFlightSeen, ElementsAre(false));

    // A request that cannot be shown is in flight until its failure arrives on the next frame.
    keep.ShowRewardAds();  // still reloading
    EXPECT_TRUE(ads->IsAdInFlight());
    Frames(1);
    EXPECT_FALSE(ads->IsAdInFlight());
    EXPECT_THAT(events, ElementsAre("KeepPlaying completed", "KeepPlaying failed"));
}

TEST_F(AdsTest, BackDuringARewardedAdBelongsToTheAdAndTheRewardIsGrantedOnce) {
    BuildAds();
    m_Playing->m_BackBehaviour.m_ImplementBack = true;
    // Back in the playing state is set to lead home, so a key press that slipped past the ad would
    // show up as a change of state.
    m_Playing->m_BackBehaviour.m_OnBackState = StatesType::HOME_STATE;
    BaseAdsController& keep = Controller(AdsIDs::KeepPlaying);
    Play();
    keep.ShowRewardAds();
    Frames(10);
    engine::Input::QueueKeyDown(engine::KeyCode::Escape);  // before the close control is there
    Frames(1);
    EXPECT_EQ(StateName(), "PLAYING_STATE") << "the state's back did not run";
    ASSERT_NE(service().CurrentShow(), nullptr) << "the ad goes on";
    RunFor(8.1f);
    EXPECT_THAT(events, ElementsAre("KeepPlaying completed"));
    // The extra 5 s give a late second reward time to appear. The list must still hold a single
    // completion.
    RunFor(5.0f);
    EXPECT_THAT(events, ElementsAre("KeepPlaying completed"));

    // Once the close control is there, back is that control: the ad is skipped, the state stays.
    RunFor(1.1f);
    keep.ShowRewardAds();
    // 2.5 s is past the 2 s after which the ad can be closed and well short of its 8 s end, so the
    // outcome can only come from the back key.
    RunFor(2.5f);
    engine::Input::QueueKeyDown(engine::KeyCode::Escape);
    Frames(2);
    EXPECT_EQ(StateName(), "PLAYING_STATE");
    EXPECT_THAT(events, ElementsAre("KeepPlaying completed", "KeepPlaying skipped"));

    // With no ad under way back is the state's again.
    engine::Input::QueueKeyDown(engine::KeyCode::Escape);
    Frames(1);
    EXPECT_EQ(StateName(), "HOME_STATE");
}

TEST_F(AdsTest, ThePlayingTimeStandsStillBehindAPopupState) {
    BuildAds();
    Play();
    RunFor(1.0f);
    const float played = timer->m_RealtimeSinceStartup;
    EXPECT_NEAR(played, 1.0f, 0.05f);
    Manager().ChangeState(StatesType::SETTINGS_STATE);
    RunFor(3.0f);
    // The stopped clock must keep its exact value, so this comparison has no frame tolerance. The
    // checks around it allow 0.05 s because time advances in whole frames.
    EXPECT_FLOAT_EQ(timer->m_RealtimeSinceStartup, played);
    Manager().ChangeState(StatesType::PLAYING_STATE);  // resumes
    RunFor(1.0f);
    EXPECT_NEAR(timer->m_RealtimeSinceStartup, played + 1.0f, 0.05f);
}

TEST_F(AdsTest, TheLevelCounterRuleIsDueAfterItsThresholdAndStopsListeningWhenDestroyed) {
    m_Config->m_LevelTimerToShowAds = 0.5f;
    LevelAdsByLevelCounter* rule = nullptr;
    BuildAds([&] {
        rule = &scene().CreateGameObject("Rule").AddComponent<LevelAdsByLevelCounter>();
        rule->m_LevelCounterToShowAds = 3;
    });
    Play();
    // 1 s of play passes the manager's own 0.5 s threshold. The rule being due is not enough by
    // itself, since the manager would otherwise turn the request down.
    RunFor(1.0f);
    const size_t subscribers = Levels().OnLevelIncrease.size();
    // The rule is asked before each increase, so it sees 0, 1 and 2 levels and must refuse. After
    // the third increase it has reached its threshold of 3.
    for (int i = 1; i <= 3; ++i) {
        EXPECT_FALSE(rule->ShouldShowAds()) << i;
        Levels().IncreaseLevel();
    }
    EXPECT_TRUE(rule->ShouldShowAds());
    rule->ShowAds();
    EXPECT_EQ(rule->m_LevelCounter, 0);
    EXPECT_TRUE(ads->IsAdInFlight()) << "the interstitial was asked for";

    scene().Destroy(rule->gameObject());
    Frames(1);
    EXPECT_EQ(Levels().OnLevelIncrease.size(), subscribers - 1);
    Levels().IncreaseLevel();  // nothing left to reach the destroyed rule
}

TEST_F(AdsTest, TheTimerRuleCountsPlayingTimeAndIsResetByShowingAds) {
    m_Config->m_LevelTimerToShowAds = 0.5f;
    LevelAdsByTimer* rule = nullptr;
    BuildAds([&] {
        rule = &scene().CreateGameObject("Rule").AddComponent<LevelAdsByTimer>();
        // The rule has its own threshold of 2 s, apart from the 0.5 s in the config. The test
        // plays 1 s, pauses for 5 s and plays 1.1 s more: 2.1 s count, while counting the pause
        // would make the rule due too early.
        rule->m_LevelTimerToShowAds = 2.0f;
    });
    const size_t subscribers = Levels().OnLevelIncrease.size();
    Play();
    RunFor(1.0f);
    EXPECT_FALSE(rule->ShouldShowAds());
    Manager().ChangeState(StatesType::SETTINGS_STATE);
    RunFor(5.0f);
    EXPECT_FALSE(rule->ShouldShowAds()) << "paused";
    Manager().ChangeState(StatesType::PLAYING_STATE);
    RunFor(1.1f);
    EXPECT_TRUE(rule->ShouldShowAds());
    rule->ShowAds();
    EXPECT_FALSE(rule->ShouldShowAds());
    // Showing ads also stops the rule's clock, so it counts again only after a gameplay event such
    // as a level load or a resume starts it.
    EXPECT_FALSE(rule->m_UpdateTimer);
    EXPECT_EQ(Levels().OnLevelIncrease.size(), subscribers) << "it does not count levels";
}

TEST_F(AdsTest, BothPlayingTimeClocksRunAndStopOnTheGameplayEventsAndOnlyTheCounterRunsOnAContinue) {
    BuildAds();
    LevelAdsByTimer& rule = scene().CreateGameObject("Rule").AddComponent<LevelAdsByTimer>();
    struct Case {
        const char* event;
        std::function<void(ICoreGameplayListener&)> raise;
        bool counterRuns, ruleRuns;  // from a stopped clock
    } cases[] = {
        {"LoadLevel", [](ICoreGameplayListener& l) { l.LoadLevel(0); }, true, true},
        {"OnRewardAdsCompleted", [](ICoreGameplayListener& l) { l.OnRewardAdsCompleted(); }, true, false},
        {"OnResumeGame", [](ICoreGameplayListener& l) { l.OnResumeGame(); }, true, true},
        {"OnRestartGame", [](ICoreGameplayListener& l) { l.OnRestartGame(); }, false, false},
        {"OnPauseGame", [](ICoreGameplayListener& l) { l.OnPauseGame(); }, false, false},
        {"OnNextLevelCallback", [](ICoreGameplayListener& l) { l.OnNextLevelCallback(); }, false, false},
        {"OnLifeNumberUpdate", [](ICoreGameplayListener& l) { l.OnLifeNumberUpdate(2); }, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        // Both clocks are stopped before every case, so a running clock afterwards was started by
        // this event and not by an earlier one. The handlers are called directly, without any
        // change of state.
        timer->m_UpdateTimer = rule.m_UpdateTimer = false;
        c.raise(*timer);
        c.raise(rule);
        EXPECT_EQ(timer->m_UpdateTimer, c.counterRuns);
        EXPECT_EQ(rule.m_UpdateTimer, c.ruleRuns);
    }
    // Stopping keeps what was counted, and a running clock counts game time only.
    timer->m_RealtimeSinceStartup = rule.m_RealtimeSinceStartup = 2.0f;
    timer->OnPauseGame();
    rule.OnPauseGame();
    RunFor(1.0f);
    EXPECT_FLOAT_EQ(timer->m_RealtimeSinceStartup, 2.0f);
    EXPECT_FLOAT_EQ(rule.m_RealtimeSinceStartup, 2.0f);
    timer->OnResumeGame();
    rule.OnResumeGame();
    engine::Time::SetTimeScale(0.5f);
    RunFor(1.0f);
    // One second at half speed adds 0.5 s of game time to the 2 s kept, which gives 2.5 s.
    EXPECT_NEAR(timer->m_RealtimeSinceStartup, 2.5f, 1e-4);
    EXPECT_NEAR(rule.m_RealtimeSinceStartup, 2.5f, 1e-4);
}

TEST_F(AdsTest, TheLoadingSignShowsUntilThePlacementIsReady) {
    CheckAdsViability* check = nullptr;
    engine::GameObject* sign = nullptr;
    // BuildAds is not used here because it waits until the placements are loaded, and the sign has
    // to be seen before that.
    Build([&] {
        scene().DestroyImmediate(m_Ads->gameObject());
        ads = &scene().CreateGameObject("AdsManager").AddComponent<BaseAdsManager>();
        Manager().m_BaseAdsManager = ads;
        service().settings().loadDelay = 1.0f;
        sign = &scene().CreateGameObject("Loading");
        check = &scene().CreateGameObject("Check").AddComponent<CheckAdsViability>();
        check->m_AdID = AdsIDs::AddMoreBalls;
        check->m_LoadingSign = sign;
    });
    Frames(2);
    EXPECT_TRUE(sign->activeSelf());
    EXPECT_TRUE(check->enabled());
    RunFor(1.0f);
    EXPECT_FALSE(sign->activeSelf());
    // The check switches itself off once the placement is ready, so it stops working after hiding
    // the sign.
    EXPECT_FALSE(check->enabled());
}

TEST_F(AdsTest, TheHouseAdCoversTheScreenAndTheBannerSitsWhereConfigured) {
    m_Config->m_BannerPosition = engine::BannerPosition::TOP_CENTER;
    BuildAds();
    HouseAdView* view = scene().FindObjectOfType<HouseAdView>(true);
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->AdPanel()->activeSelf());

    // Under the ad, a button of the game never sees a tap.
    engine::GameObject& canvas = scene().CreateUIObject("GameCanvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.rectTransform()->SetSizeDelta({1080, 1920});
    engine::GameObject& buttonObject = scene().CreateUIObject("Play", &canvas.transform());
    buttonObject.rectTransform()->SetSizeDelta({400, 200});
    buttonObject.AddComponent<engine::UiImage>();
    int clicks = 0;
    buttonObject.AddComponent<engine::Button>().onClick.AddListener([&] { ++clicks; });
    // Half of 1080 by 1920 puts the canvas's bottom-left corner at the design origin. The button's
    // centre is read after this move, as it would otherwise be out of date.
    canvas.transform().SetLocalPosition({540, 960, 0});
    const engine::Vector2 centre = engine::Canvas::DesignCenterOf(*buttonObject.rectTransform());

    BaseAdsController& keep = Controller(AdsIDs::KeepPlaying);
    keep.ShowRewardAds();
    Frames(2);
    EXPECT_TRUE(view->AdPanel()->activeSelf());
    EXPECT_FALSE(view->CloseControl()->activeSelf());
    EXPECT_EQ(view->CountdownText(), "8");
    engine::Input::QueueTap(centre);
    Frames(3);
    EXPECT_EQ(clicks, 0);
    RunFor(2.0f);
    ASSERT_TRUE(view->CloseControl()->activeSelf());
    view->CloseControl()->GetComponent<engine::Button>()->Press();
    Frames(2);
    EXPECT_THAT(events, ElementsAre("KeepPlaying skipped"));
    EXPECT_FALSE(view->AdPanel()->activeSelf());
    // The same point now reaches the button, which proves that the earlier tap was held back by
    // the ad and did not simply miss.
    engine::Input::QueueTap(centre);
    Frames(3);
    EXPECT_EQ(clicks, 1) << "the game takes taps again";

    ads->ShowBanner();
    RunFor(1.1f);
    ASSERT_TRUE(view->BannerStrip()->activeSelf());
    const auto& rt = *view->BannerStrip()->rectTransform();
    // With anchor and pivot both at 1, the strip's top edge hangs from the top edge of its parent,
    // whatever the height of the strip.
    EXPECT_EQ(rt.anchorMin().y, 1.0f);
    EXPECT_EQ(rt.pivot().y, 1.0f);
    ads->HideBanner();
    Frames(1);
    EXPECT_FALSE(view->BannerStrip()->activeSelf());
}

}  // namespace
}  // namespace fwtest
