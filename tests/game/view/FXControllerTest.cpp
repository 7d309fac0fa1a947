/*
 * Tests the pools of particle effects: how they are built from a list, used in turn, tinted, and
 * refused when their size is zero. Make creates the controller with a given list and runs one
 * frame, after which the pools exist as children named after the effect type. Tests then call
 * PlayFX and look at the pooled copies through the transform tree, since the copies are reused
 * rather than created for each effect.
 */
#include "game/view/FXController.h"

#include "app/gameplay/EffectTemplates.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "tests/support/HeadlessScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using FXType = FXController::FXType;

class FXControllerTest : public testsupport::HeadlessScene {
protected:
    FXController& Make(std::vector<FXController::FX> list) {
        engine::GameObject& o = scene().CreateGameObject("FX");
        // A depth different from the one passed to PlayFX makes it visible whether the copies keep
        // their own z.
        o.transform().SetPosition({0, 0, -2});
        auto& fx = o.AddComponent<FXController>();
        // The list has to be in place before the frame below, because the pools are built from it
        // and are expected to exist when Make returns.
        fx.m_FXList = std::move(list);
        Frames(1);
        return fx;
    }
    static FXController::FX Entry(FXType type, int poolSize) {
        FXController::FX e;
        e.m_Type = type;
        e.m_ParticleSystemTemplate = type == FXType::BallHit ? app::gameplay::BurstEffectTemplate()
                                                             : app::gameplay::BombBurstEffectTemplate();
        e.m_PoolSize = poolSize;
        return e;
    }
    engine::Log::Capture log;
};

TEST_F(FXControllerTest, PoolsAreBuiltUnderTheControllerAndUsedInTurn) {
    FXController& fx = Make({Entry(FXType::BallHit, 3), Entry(FXType::BombHit, 1)});
    EXPECT_EQ(FXController::Instance(), &fx);

    engine::Transform* pool = fx.transform().Find("Pool_BallHit");
    ASSERT_NE(pool, nullptr);
    ASSERT_EQ(pool->childCount(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(pool->GetChild(i)->gameObject().name(), "00" + std::to_string(i));
    EXPECT_NE(fx.transform().Find("Pool_BombHit/000"), nullptr);
    engine::ParticleSystem* first = pool->GetChild(0)->gameObject().GetComponent<engine::ParticleSystem>();
    EXPECT_FALSE(first->isPlaying()) << "pooled effects wait to be played";

    const size_t objects = scene().ObjectCount();
    // Four effects on three copies: x = 1, 2 and 3 go to copies 0, 1 and 2, and x = 4 wraps round
    // to copy 0, moving it even though it may still be playing.
    for (int i = 1; i <= 4; ++i) fx.PlayFX(FXType::BallHit, {float(i), 1.0f, 0.0f}, engine::Color::White());
    EXPECT_EQ(scene().ObjectCount(), objects) << "playing creates nothing";
    EXPECT_FLOAT_EQ(first->transform().position().x, 4.0f) << "the fourth effect reuses the first copy";
    // The effects were asked for at z = 0, yet the copy stays at the controller's -2: only x and y
    // are taken from the position.
    EXPECT_FLOAT_EQ(first->transform().position().z, -2.0f) << "the copy keeps its own depth";
    EXPECT_FLOAT_EQ(pool->GetChild(1)->position().x, 2.0f);
    EXPECT_FLOAT_EQ(pool->GetChild(2)->position().x, 3.0f);
    EXPECT_TRUE(first->isPlaying());
}

TEST_F(FXControllerTest, TheLatestColourTintsEveryPooledEffect) {
    FXController& fx = Make({Entry(FXType::BallHit, 2), Entry(FXType::BombHit, 1)});
    const engine::Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    fx.PlayFX(FXType::BallHit, {0, 0, 0}, red);
    Frames(2);
    fx.PlayFX(FXType::BallHit, {1, 0, 0}, blue);
    std::vector<engine::ParticleSystem*> systems;
    fx.gameObject().GetComponentsInChildren(systems, true);
    ASSERT_GE(systems.size(), 3u);
    // The blue was passed to a BallHit effect, but the BombHit copy and the BallHit copy not in
    // use take it as well. The tint belongs to the whole controller, not to one effect.
    for (auto* s : systems) EXPECT_EQ(s->main().startColor, blue) << s->gameObject().name();

    // Without a colour, the tint stays as it was.
    fx.PlayFX(FXType::BombHit, {0, 0, 0});
    for (auto* s : systems) EXPECT_EQ(s->main().startColor, blue);
}

// A pool size of 0 is reported when the pools are built, and that type gets no pool object.
// Playing it later has to do nothing, and the second attempt must not add another log entry, as
// effects can be asked for very often. The valid entry after it in the list is still built.
TEST_F(FXControllerTest, AnEmptyPoolIsRefusedAndPlaysNothing) {
    FXController& fx = Make({Entry(FXType::BallHit, 0), Entry(FXType::BombHit, 1)});
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "m_FXList[0].m_PoolSize must be at least 1"), 1);
    EXPECT_EQ(fx.transform().Find("Pool_BallHit"), nullptr);
    fx.PlayFX(FXType::BallHit, {0, 0, 0}, engine::Color::White());
    fx.PlayFX(FXType::BallHit, {0, 0, 0}, engine::Color::White());
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "no effect to play for BallHit"), 1) << "reported once";

    fx.PlayFX(FXType::BombHit, {3, 0, 0}, engine::Color::White());
    EXPECT_FLOAT_EQ(fx.transform().Find("Pool_BombHit/000")->position().x, 3.0f) << "the other kind still plays";
}

TEST_F(FXControllerTest, WithoutARegisteredInstanceTheSceneIsSearched) {
    EXPECT_EQ(FXController::Instance(), nullptr);
    FXController& fx = Make({Entry(FXType::BallHit, 1)});
    EXPECT_EQ(FXController::Instance(), &fx);
    scene().Destroy(fx.gameObject());
    // A frame runs between Destroy and the lookup, after which Instance must give null rather than
    // the old controller. The fx reference must not be used from here on.
    Frames(1);
    EXPECT_EQ(FXController::Instance(), nullptr);
}

TEST_F(FXControllerTest, ABurstFliesAndEnds) {
    const auto effects = app::gameplay::DefaultEffects();
    // Checks the game's own list entry by entry first, so a faulty entry is named by its index
    // instead of showing up only as a burst that does not play.
    for (size_t i = 0; i < effects.size(); ++i) EXPECT_EQ(FXController::Problem(effects, i), "") << i;
    FXController& fx = Make(effects);
    fx.PlayFX(FXType::BallHit, {0, 0, 0}, engine::Color(0.2f, 0.8f, 0.3f, 1.0f));
    Frames(2);
    auto* burst = fx.transform().Find("Pool_BallHit/000")->gameObject().GetComponent<engine::ParticleSystem>();
    // Two frames after the start particles must be in the air; this also gives meaning to the last
    // check, as a burst that never began would not be playing either.
    EXPECT_GT(burst->particleCount(), 0);
    RunFor(1.5f);
    EXPECT_FALSE(burst->isPlaying()) << "a one-shot burst ends by itself";
}

}  // namespace
