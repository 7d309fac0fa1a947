/*
 * Drives the ad service frame by frame in a headless scene and checks what its listener is told,
 * and when. A show runs for the time in the settings and ends in a finish message, after which the
 * placement loads again. The tests cover readiness, early closing, refused shows, time scale,
 * forced outcomes, listeners that vanish or ask again, and the banner. Waits such as 1.1 seconds
 * for a 1-second load run a little over, since time moves in whole frames.
 */
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/OpenUrl.h"
#include "engine/services/AdService.h"
#include "tests/support/HeadlessScene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::AdPlacementKind;
using engine::AdService;
using engine::AdShowResult;
using ::testing::ElementsAre;

// Writes each callback down as one line of text, so a test can compare order and content together.
// Being a component, it goes away with its game object, which the test of a destroyed listener
// relies on.
class RecordingAdListener : public engine::Component, public engine::IAdServiceListener {
public:
    void OnAdReady(const std::string& id) override { calls.push_back("ready " + id); }
    void OnAdError(const std::string&) override { calls.push_back("error"); }
    void OnAdStart(const std::string& id) override { calls.push_back("start " + id); }
    void OnAdClick(const std::string& id) override { calls.push_back("click " + id); }
    void OnAdFinish(const std::string& id, AdShowResult r) override {
        calls.push_back("finish " + id + " " + std::string(engine::AdShowResultName(r)));
        // Clearing calls leaves these frame numbers in place, so read the last one for the latest
        // finish.
        finishFrames.push_back(engine::Time::FrameCount());
        // Runs after the finish is recorded, so whatever a show asked for here reports comes later
        // in calls.
        if (onFinish) onFinish();
    }
    std::vector<std::string> calls;
    std::vector<int64_t> finishFrames;
    std::function<void()> onFinish;

    /// The finishes only.
    std::vector<std::string> Finishes() const {
        std::vector<std::string> out;
        for (const auto& c : calls)
            if (c.rfind("finish", 0) == 0) out.push_back(c);
        return out;
    }
};

class AdServiceTest : public testsupport::HeadlessScene {
protected:
    void SetUp() override {
        HeadlessScene::SetUp();
        auto& s = service().settings();
        // The waits and close times in the tests are worked out from these numbers, so changing
        // one here means changing them there.
        s.loadDelay = 1.0f;
        s.interstitialDuration = 5.0f;
        s.interstitialClosableAfter = 3.0f;
        s.rewardedDuration = 8.0f;
        s.rewardedClosableAfter = 2.0f;
        listener = &scene().CreateGameObject("Listener").AddComponent<RecordingAdListener>();
        service().AddListener(engine::Ref<engine::IAdServiceListener>(*listener, listener));
    }
    AdService& service() { return scene().System<AdService>(); }
    // 1.1 seconds is just past the 1-second load; the ready messages are then cleared so that a
    // test sees only what it causes itself.
    void InitAndLoad() {
        service().Initialize("1234", true);
        RunFor(1.1f);
        listener->calls.clear();
    }

    engine::Log::Capture log;
    RecordingAdListener* listener = nullptr;
};

TEST_F(AdServiceTest, PlacementsBecomeReadyAfterTheLoadDelayAndAgainAfterEachShow) {
    EXPECT_FALSE(service().IsInitialized());
    service().Initialize("1234", true);
    EXPECT_TRUE(service().IsInitialized());
    EXPECT_FALSE(service().IsReady("DefaultAds"));
    RunFor(0.9f);
    EXPECT_FALSE(service().IsReady("DefaultAds"));
    RunFor(0.2f);
    EXPECT_TRUE(service().IsReady("DefaultAds"));
    EXPECT_TRUE(service().IsReady("KeepPlaying"));
    EXPECT_FALSE(service().IsReady("NoSuchPlacement"));
    EXPECT_THAT(listener->calls, ::testing::Contains("ready DefaultAds"));

    service().Show("DefaultAds");
    EXPECT_FALSE(service().IsReady("DefaultAds"));
    RunFor(5.1f);
    ASSERT_THAT(listener->Finishes(), ElementsAre("finish DefaultAds Finished"));
    // Loading again starts at the finish, not at the show: 5.1 seconds have passed since the show,
    // yet the placement is not ready.
    EXPECT_FALSE(service().IsReady("DefaultAds"));
    RunFor(1.1f);
    EXPECT_TRUE(service().IsReady("DefaultAds"));
}

TEST_F(AdServiceTest, EveryShowEndsInExactlyOneFinish) {
    struct Case {
        const char* name;
        const char* placement;
        float closeAt;  // seconds into the ad the close control is pressed; < 0 never
        std::string finish;
        float endsBy;  // seconds after the show
    };
    // Closing an interstitial at 3.2 is past its 3 seconds and gives Skipped; at 1.0 it is ignored
    // and the ad runs its full 5. For a rewarded ad the limit is 2, so closing at 4.0 gives
    // Skipped as well.
    const Case cases[] = {
        {"interstitial watched", "DefaultAds", -1, "finish DefaultAds Finished", 5.1f},
        {"interstitial closed once closable", "DefaultAds", 3.2f, "finish DefaultAds Skipped", 3.3f},
        {"interstitial close pressed too early is ignored", "DefaultAds", 1.0f, "finish DefaultAds Finished", 5.1f},
        {"rewarded watched to the end", "KeepPlaying", -1, "finish KeepPlaying Finished", 8.1f},
        {"rewarded closed early", "KeepPlaying", 4.0f, "finish KeepPlaying Skipped", 4.1f},
        {"unknown placement", "Nowhere", -1, "finish Nowhere Failed", 0.05f},
    };
    InitAndLoad();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunFor(1.1f);  // everything loaded again
        listener->calls.clear();
        service().Show(c.placement);
        float t = 0;
        bool closed = false;
        // Steps single frames so that the close lands on the first frame at or after closeAt;
        // closed keeps it to one press.
        while (t < c.endsBy) {
            if (!closed && c.closeAt >= 0 && t >= c.closeAt) {
                service().Close();
                closed = true;
            }
            Frames(1);
            t += kStep;
        }
        EXPECT_THAT(listener->Finishes(), ElementsAre(c.finish));
        // Longer than the longest ad, so a second, late finish would be caught.
        RunFor(10.0f);
        EXPECT_EQ(listener->Finishes().size(), 1u) << "one finish only";
        EXPECT_EQ(service().CurrentShow(), nullptr);
    }
}

TEST_F(AdServiceTest, AShowThatCannotHappenFailsOnTheNextFrameNotInsideTheCall) {
    // Before initialisation.
    service().Show("DefaultAds");
    EXPECT_TRUE(listener->calls.empty());
    const int64_t asked = engine::Time::FrameCount();
    Frames(1);
    EXPECT_THAT(listener->Finishes(), ElementsAre("finish DefaultAds Failed"));
    EXPECT_EQ(listener->finishFrames.back(), asked + 1);

    // While another ad is on screen: the second fails at once, the first runs on to its end.
    InitAndLoad();
    service().Show("DefaultAds");
    Frames(1);
    service().Show("KeepPlaying");
    EXPECT_THAT(listener->Finishes(), ElementsAre());
    Frames(1);
    EXPECT_THAT(listener->Finishes(), ElementsAre("finish KeepPlaying Failed"));
    ASSERT_NE(service().CurrentShow(), nullptr);
    EXPECT_EQ(service().CurrentShow()->placementId, "DefaultAds");
    // The first ad has already run for two frames, so 5 seconds more take it past its end.
    RunFor(5.0f);
    EXPECT_THAT(listener->Finishes(), ElementsAre("finish KeepPlaying Failed", "finish DefaultAds Finished"));

    // An unready placement (just shown, still reloading).
    listener->calls.clear();
    service().Show("DefaultAds");
    Frames(1);
    EXPECT_THAT(listener->Finishes(), ElementsAre("finish DefaultAds Failed"));
}

TEST_F(AdServiceTest, AdsRunOnUnscaledTime) {
    InitAndLoad();
    // At scale 0 scaled time stands still, so an ad timed on it would never finish.
    engine::Time::SetTimeScale(0.0f);
    service().Show("KeepPlaying");
    RunFor(8.1f);
    EXPECT_THAT(listener->Finishes(), ElementsAre("finish KeepPlaying Finished"));
}

TEST_F(AdServiceTest, AForcedOutcomeReplacesTheNaturalEnd) {
    for (AdShowResult forced : {AdShowResult::Skipped, AdShowResult::Failed}) {
        SCOPED_TRACE(std::string(engine::AdShowResultName(forced)));
        // Each round starts on a fresh scene, so it adds a listener of its own, l, instead of
        // using the fixture's.
        RestartScene();
        auto* l = &scene().CreateGameObject("Listener").AddComponent<RecordingAdListener>();
        service().AddListener(engine::Ref<engine::IAdServiceListener>(*l, l));
        service().settings().forcedResult = forced;
        service().Initialize("1234", true);
        RunFor(2.0f);
        service().Show("KeepPlaying");
        // Waits only until just after the ad could be closed, and reads that time from the
        // settings rather than assume SetUp's value.
        RunFor(service().settings().rewardedClosableAfter + 0.1f);
        EXPECT_THAT(l->Finishes(), ElementsAre("finish KeepPlaying " + std::string(engine::AdShowResultName(forced))));
    }
}

TEST_F(AdServiceTest, ADestroyedListenerIsNotToldAndAListenerMayShowAgainFromItsFinish) {
    auto* gone = &scene().CreateGameObject("Gone").AddComponent<RecordingAdListener>();
    service().AddListener(engine::Ref<engine::IAdServiceListener>(*gone, gone));
    scene().Destroy(gone->gameObject());
    // The frame lets the destruction take effect before any ad message goes out.
    Frames(1);
    // A listener that asks for another ad while told of a finish: the new show is handled afterwards.
    int retries = 0;
    listener->onFinish = [&] {
        // Only the first finish asks again; without the counter each finish would start another
        // ad.
        if (retries++ == 0) service().Show("Hurricane");
    };
    InitAndLoad();
    service().Show("DefaultAds");
    RunFor(5.2f);
    // A separate wait for the second ad, long enough even for a rewarded one of 8 seconds.
    RunFor(8.2f);
    EXPECT_THAT(listener->Finishes(), ElementsAre("finish DefaultAds Finished", "finish Hurricane Finished"));
}

TEST_F(AdServiceTest, TheBannerShowsOnlyOnceReadyAndKeepsItsPosition) {
    service().SetBannerPosition(engine::BannerPosition::TOP_CENTER);
    service().Initialize("1234", true);
    service().ShowBanner("Banner");
    EXPECT_FALSE(service().Banner().visible);
    RunFor(1.1f);
    service().ShowBanner("Banner");
    EXPECT_TRUE(service().Banner().visible);
    EXPECT_EQ(service().Banner().position, engine::BannerPosition::TOP_CENTER);
    service().HideBanner();
    EXPECT_FALSE(service().Banner().visible);
    service().ShowBanner("DefaultAds");  // not a banner placement
    EXPECT_FALSE(service().Banner().visible);
}

// A click is the network's: counted and the advertiser's page opened at once, the game told on the next
// frame. A banner that is not shown takes no click.
TEST_F(AdServiceTest, ABannerClickIsCountedOpensTheAdvertisersPageAndIsToldNextFrame) {
    std::vector<std::string> opened;
    // Takes the place of the process launch, so no browser opens; the page address is read from
    // argv[1], and at() would throw if it were missing.
    engine::OpenUrl::SetSpawner([&](const std::vector<std::string>& argv) {
        opened.push_back(argv.at(1));
        return true;
    });
    service().settings().clickThroughUrl = "https://store.example/game";
    InitAndLoad();
    EXPECT_FALSE(service().ClickBanner()) << "no banner on screen";
    service().ShowBanner("Banner");
    EXPECT_TRUE(service().ClickBanner());
    EXPECT_EQ(service().BannerClicks(), 1);
    EXPECT_THAT(opened, ElementsAre("https://store.example/game"));
    // InitAndLoad emptied calls, so a click told too early would be seen here.
    EXPECT_TRUE(listener->calls.empty()) << "never from inside the call";
    Frames(1);
    EXPECT_THAT(listener->calls, ElementsAre("click Banner"));
    // The spawner outlives the test and holds a reference to opened, so it must be cleared before
    // that vector goes out of scope.
    engine::OpenUrl::SetSpawner({});
}

}  // namespace
