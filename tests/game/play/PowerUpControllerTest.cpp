#include <gtest/gtest.h>

#include "framework/ui/PopupInfo.h"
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
    const float speed = Controller().TimeScale();
    SlowDown().ButtonClick();
    EXPECT_FLOAT_EQ(Controller().TimeScale(), m_Content->m_GameSettings.m_SlowDownPowerupSpeed);
    EXPECT_FALSE(Usable(SlowDown()));
    EXPECT_TRUE(Usable(Bomb()));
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
