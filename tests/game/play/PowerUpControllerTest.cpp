#include <gtest/gtest.h>

#include "framework/ui/PopupInfo.h"
#include "game/play/PowerUpKind.h"
#include "game/model/ProjectileType.h"
#include "tests/game/view/GameplayScreenFixture.h"

namespace {

using viewtest::GameplayScreenFixture;

class PowerUps : public GameplayScreenFixture {
protected:
    void SetUp() override {
        GameplayScreenFixture::SetUp();
        BuildGameWithScreen();
        AllowAnalytics();
        // The offers as the popup manager holds them once the content's records are registered.
        m_BombOffer = std::make_shared<TarvelFramework::PopupAdInfo>();
        m_BombOffer->id = "ADD_BOMB";
        m_Popups->m_PopupConfigDictionary[TarvelFramework::IdentifierHash("ADD_BOMB")] = m_BombOffer;
        m_Wave = playtest::MakeWave({1, 2, 3, 4, 5, 6, 1, 2});
        PlayWaves({&m_Wave, &m_Wave});
    }
    std::string Shown(TarvelFramework::PowerUpController& p) { return UI(p).m_AmountDisplayText->text(); }
    bool AdBadge(TarvelFramework::PowerUpController& p) { return UI(p).m_AdsDisplay->gameObject().activeSelf(); }
    int Posted(const std::string& name) {
        auto names = AnalyticsNames();
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }
    SurfaceCircleWave m_Wave;
    std::shared_ptr<TarvelFramework::PopupAdInfo> m_BombOffer;
};

TEST_F(PowerUps, ThreeUsesThenTheOfferOrTheLoadingMessage) {
    // The first level reset the counts.
    EXPECT_EQ(Bomb().TotalItems(), 3);
    for (int use = 1; use <= 3; ++use) {
        ASSERT_TRUE(Usable(Bomb())) << use;
        Bomb().ButtonClick();
        EXPECT_EQ(Posted("use_bomb"), use);
        EXPECT_EQ(Bomb().TotalItems(), 3 - use);
        EXPECT_EQ(Launcher().m_ProjectileSequence.front()->CurrentType(), ProjectileType::BOMB);
        EXPECT_FALSE(Usable(Bomb()));
        EXPECT_TRUE(Screen().m_PowerupEffectController->Active());
        RunFor(1.05f);  // the cooldown
        // Each bomb is thrown before the next is bought.
        Controller().ThrowBubble();
        WaitReady();
    }
    EXPECT_TRUE(AdBadge(Bomb()));
    // The ad is still loading: the message, no use.
    Bomb().ButtonClick();
    EXPECT_EQ(PopupsShown("ADS_LOADING_ERROR"), 1);
    EXPECT_EQ(PopupsShown("ADD_BOMB"), 0);
    AdReady(Bomb());
    Bomb().ButtonClick();
    EXPECT_EQ(PopupsShown("ADD_BOMB"), 1);
    EXPECT_EQ(Posted("use_bomb"), 3);
    EXPECT_EQ(Bomb().TotalItems(), 0);
}

TEST_F(PowerUps, TheSlowDownLastsUntilTheThrowWhichEnablesBothButtons) {
    // Remembered before the slow-down overrides it, to check that the throw restores exactly this
    // value.
    const float speed = Controller().TimeScale();
    SlowDown().ButtonClick();
    EXPECT_FLOAT_EQ(Controller().TimeScale(), m_Content->m_GameSettings.m_SlowDownPowerupSpeed);
    EXPECT_FALSE(Usable(SlowDown()));
    EXPECT_TRUE(Usable(Bomb()));
    // Thrown through the controller, which owns the time scale, rather than straight from the
    // launcher.
    Controller().ThrowBubble();
    EXPECT_FLOAT_EQ(Controller().TimeScale(), speed);
    EXPECT_TRUE(Usable(SlowDown()));
    EXPECT_FALSE(Screen().m_PowerupEffectController->Active());
    EXPECT_EQ(Posted("use_slowdown"), 1);
}

TEST_F(PowerUps, TheButtonsWaitFromTheWaveEndUntilTheNextRing) {
    Bomb().ButtonClick();  // its cooldown would end during the next wave's intro
    Ring()->ForceCompleteWave();
    EXPECT_FALSE(Usable(Bomb()));
    EXPECT_FALSE(Usable(SlowDown()));
    // Checking each frame catches a button that a finished cooldown would enable too early; one
    // look at the end would miss it.
    for (int i = 0; i < 300 && Controller().InputLocked(); ++i) {
        EXPECT_FALSE(Usable(Bomb()));
        Frames(1);
    }
    EXPECT_TRUE(Usable(Bomb()));
    EXPECT_TRUE(Usable(SlowDown()));
}

TEST_F(PowerUps, ALoadOrARestartEndsAnActivePowerUpQuietly) {
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way == 0 ? "load" : "restart");
        WaitReady();
        SlowDown().ButtonClick();
        ASSERT_TRUE(Screen().m_PowerupEffectController->Active());
        if (way == 0)
            Controller().LoadLevel(1);
        else
            Controller().OnRestartGame();
        EXPECT_FALSE(Screen().m_PowerupEffectController->Active());
        EXPECT_FALSE(Usable(SlowDown()));
        EXPECT_FALSE(Usable(Bomb()));
        RunFor(1.5f);  // past the cooldown: still held until a wave is up
        if (way == 1) {
            EXPECT_FALSE(Usable(SlowDown()));
        }
        // The load pass must end with a wave standing, because the restart pass begins by waiting
        // for the launcher and clicking the slow-down.
        if (way == 0) {
            Controller().PlayWaves({&m_Wave});
            WaitReady();
        }
    }
}

TEST_F(PowerUps, ARechargeCountsUpAndAHiddenScreenShowsTheCountAgain) {
    for (int i = 0; i < 3; ++i) Bomb().UseItem();
    ASSERT_EQ(Shown(Bomb()), "0");
    Bomb().EarnItems();
    EXPECT_EQ(Bomb().TotalItems(), 3);
    EXPECT_FALSE(AdBadge(Bomb()));
    EXPECT_FALSE(UI(Bomb()).m_CheckAdsViability->enabled());
    // 0 at once, then 1 after 0.4 s, 2 after 1.1 s, 3 after 1.8 s.
    const struct {
        float at;
        const char* shown;
    } steps[] = {{0.0f, "0"}, {0.35f, "0"}, {0.45f, "1"}, {1.05f, "1"}, {1.15f, "2"}, {1.75f, "2"}, {1.85f, "3"}, {3.0f, "3"}};
    float now = 0.0f;
    for (const auto& s : steps) {
        RunFor(s.at - now);
        now = s.at;
        EXPECT_EQ(Shown(Bomb()), s.shown) << s.at << " s";
    }
    // A recharge cut short by the screen hiding comes back with the count, not 0 and the ad message.
    for (int i = 0; i < 3; ++i) Bomb().UseItem();
    Bomb().EarnItems();
    RunFor(0.5f);
    Screen().Hide();
    Frames(1);
    Screen().Show();
    Frames(1);
    EXPECT_EQ(Shown(Bomb()), "3");
    EXPECT_FALSE(UI(Bomb()).m_CheckAdsViability->enabled());
    // The uses above bombed the loaded bubble: a plain one comes first.
    Controller().ThrowBubble();
    WaitReady();
    Bomb().ButtonClick();
    EXPECT_EQ(PopupsShown("ADS_LOADING_ERROR"), 0);
    EXPECT_EQ(Bomb().TotalItems(), 2);
}

TEST_F(PowerUps, ASecondPressBeforeTheThrowThatEndsTheFirstUseSpendsNothing) {
    const char* const kinds[] = {"use_bomb", "use_slowdown"};
    for (const char* key : kinds) {
        SCOPED_TRACE(key);
        TarvelFramework::PowerUpController& p = std::string(key) == "use_bomb" ? Bomb() : SlowDown();
        WaitReady();
        const int items = p.TotalItems();
        p.ButtonClick();
        ASSERT_EQ(p.TotalItems(), items - 1);
        RunFor(1.05f);  // past the cooldown: the button is lit again
        ASSERT_TRUE(Usable(p));
        p.ButtonClick();
        EXPECT_EQ(p.TotalItems(), items - 1) << "the use still in effect is not paid for twice";
        EXPECT_EQ(Posted(key), 1);
        // The throw ends the use; the next press buys the next one.
        Controller().ThrowBubble();
        WaitReady();
        p.ButtonClick();
        EXPECT_EQ(p.TotalItems(), items - 2);
        EXPECT_EQ(Posted(key), 2);
        Controller().ThrowBubble();
    }
}

TEST_F(PowerUps, TheFirstLevelResetsTheCountsOtherLevelsKeepThem) {
    Bomb().UseItem();
    Controller().LoadLevel(1);
    EXPECT_EQ(Bomb().TotalItems(), 2);
    Controller().LoadLevel(0);
    EXPECT_EQ(Bomb().TotalItems(), 3);
    EXPECT_EQ(Shown(Bomb()), "3");
    EXPECT_FALSE(UI(Bomb()).Recharging());
}

}  // namespace

namespace {

TEST_F(PowerUps, TheOffersAdRechargesOnCompletionAndShowsTheErrorOnFailure) {
    for (int i = 0; i < 3; ++i) Bomb().UseItem();
    m_BombOffer->m_AdCompleted.Invoke();
    EXPECT_EQ(Bomb().TotalItems(), 3);
    EXPECT_TRUE(UI(Bomb()).Recharging());
    m_BombOffer->m_AdFailed.Invoke();
    EXPECT_EQ(PopupsShown("GENERIC_ERROR"), 1);
    EXPECT_EQ(SlowDown().TotalItems(), 3) << "the slow-down has no offer here and is left alone";
}

}  // namespace

namespace {

/// The game's two power-ups and a third one of the test's own: a row (it steadies the gameplay to half
/// speed until the throw), its offer's record and the button the screen builds from the row.
class ThirdPowerUp : public GameplayScreenFixture {
protected:
    void SetUp() override {
        GameplayScreenFixture::SetUp();
        m_Steady.m_Name = "steady";
        m_Steady.m_AnalyticsKey = "use_steady";
        m_Steady.m_PopupID = "ADD_STEADY";
        m_Steady.m_AdID = "Hurricane";
        m_Steady.m_StartSound = "PieceRelease";
        m_Steady.m_EndSound = "BombExplode";
        m_Steady.m_Start = [this](GameplayController& gameplay) {
            ++m_Started;
            gameplay.SetTimeScale(gameplay.LevelTimeScale() * 0.5f);
        };
        m_Steady.m_EndAtThrow = [this](GameplayController&) { ++m_Ended; };
        m_Steady.m_Button = {"SteadyPowerUp", engine::Sprite::Circle(60), 220.0f};
        m_Kinds.push_back(&m_Steady);
        BuildGameWithScreen();
        AllowAnalytics();
        m_Offer = std::make_shared<TarvelFramework::PopupAdInfo>();
        m_Offer->id = m_Steady.m_PopupID;
        m_Popups->m_PopupConfigDictionary[TarvelFramework::IdentifierHash(m_Steady.m_PopupID)] = m_Offer;
        m_Wave = playtest::MakeWave({1, 2, 3, 4, 5, 6, 1, 2});
        PlayWaves({&m_Wave, &m_Wave, &m_Wave});
    }
    TarvelFramework::PowerUpController& Steady() {
        engine::Transform* button = Screen().transform().Find("SteadyPowerUp");
        EXPECT_NE(button, nullptr);
        return *button->GetComponent<TarvelFramework::PowerUpController>();
    }
    int Posted(const std::string& name) {
        auto names = AnalyticsNames();
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }

    PowerUpKind m_Steady;
    int m_Started = 0, m_Ended = 0;
    SurfaceCircleWave m_Wave;
    std::shared_ptr<TarvelFramework::PopupAdInfo> m_Offer;
};

TEST_F(ThirdPowerUp, PlaysThroughFromItsButtonToItsOffer) {
    ASSERT_EQ(Screen().m_PowerUps.size(), 3u);
    TarvelFramework::PowerUpController& steady = Steady();
    // The first level gave it its items, as it did the others.
    EXPECT_EQ(steady.TotalItems(), 3);
    EXPECT_EQ(UI(steady).m_AmountDisplayText->text(), "3");
    const float speed = Controller().TimeScale();
    for (int use = 1; use <= 3; ++use) {
        SCOPED_TRACE(use);
        ASSERT_TRUE(Usable(steady));
        steady.ButtonClick();
        EXPECT_EQ(m_Started, use);
        EXPECT_EQ(steady.TotalItems(), 3 - use);
        EXPECT_EQ(Posted("use_steady"), use);
        EXPECT_EQ(Count("PieceRelease"), use);
        EXPECT_FLOAT_EQ(Controller().TimeScale(), speed * 0.5f);
        EXPECT_FALSE(Usable(steady));
        // The throw ends it, with its sound, and puts the level's speed back.
        Controller().ThrowBubble();
        EXPECT_EQ(m_Ended, use);
        EXPECT_EQ(Count("BombExplode"), use);
        EXPECT_FLOAT_EQ(Controller().TimeScale(), speed);
        RunFor(1.05f);
        WaitReady();
    }
    // No items left: its own offer, once the ad is there; the offer's ad recharges it.
    EXPECT_TRUE(UI(steady).m_AdsDisplay->gameObject().activeSelf());
    AdReady(steady);
    steady.ButtonClick();
    EXPECT_EQ(PopupsShown("ADD_STEADY"), 1);
    EXPECT_EQ(m_Started, 3);
    m_Offer->m_AdCompleted.Invoke();
    EXPECT_EQ(steady.TotalItems(), 3);
    EXPECT_EQ(Bomb().TotalItems(), 3) << "the others are left alone";
}

}  // namespace
