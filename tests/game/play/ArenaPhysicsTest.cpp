#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/model/AudioIds.h"
#include "tests/game/play/GameplayFixture.h"

namespace playtest {
namespace {

using namespace engine;

/// Real throws through the physics step, against a turning ring.
class ArenaPhysics : public GameplayFixture {
protected:
    void SetUp() override {
        GameplayFixture::SetUp();
        BuildGame(1000);
    }
    struct Outcome {
        bool hit = false;
        size_t contacts = 0;
        bool duplicateContact = false;
    };
    /// Throws the loaded bubble; its outcome is appended to m_Outcomes when it is decided.
    void Throw() {
        Projectile& bubble = *Launcher().m_ProjectileSequence.front();
        Ref<Projectile> ref = &bubble;
        ASSERT_TRUE(Launcher().Throw([this, ref](bool hit) {
            Outcome o;
            o.hit = hit;
            if (ref) {
                std::set<const Collider2D*> seen;
                for (auto& c : ref->m_ColliderList)
                    if (!seen.insert(c.Get()).second) o.duplicateContact = true;
                o.contacts = ref->m_ColliderList.size();
            }
            m_Outcomes.push_back(o);
        }));
    }
    std::vector<Outcome> m_Outcomes;
};

TEST_F(ArenaPhysics, EveryThrowAtTheFastestSpeedsMeetsTheRingOrTheFaceAndResolvesOnce) {
    // The fastest turn any authored pattern makes, at the ring speed of a late level.
    SurfaceCircleAnimationPattern::SurfaceCircleAnimation fastest{0, 1, Ease::Linear};
    for (auto& p : m_Content->m_Patterns)
        for (auto& step : p->m_AnimationSequence)
            if (std::fabs(step.m_RotationAngle) / step.m_Duration > std::fabs(fastest.m_RotationAngle) / fastest.m_Duration)
                fastest = step;
    ASSERT_GT(std::fabs(fastest.m_RotationAngle), 0.0f);
    fastest.m_EasyType = Ease::Linear;
    SurfaceCircleAnimationPattern spin;
    spin.m_AnimationSequence = {fastest, fastest, fastest};
    int quantity = 0;
    float speed = 1.0f;
    m_Content->m_GameSettings.m_LevelProgressionSettings.GetLevelData(99, quantity, speed);
    SurfaceCircleWave wave = MakeWave({1, 1, 1, 1, 1, 1, 1, 1}, {&spin});
    std::vector<const SurfaceCircleWave*> waves(6, &wave);
    PlayWaves(waves, speed);
    ASSERT_TRUE(Ring());

    const int throws = 40;
    for (int t = 0; t < throws; ++t) {
        WaitReady();
        ASSERT_TRUE(Launcher().ReadyToLaunch()) << "throw " << t;
        Frames(Random::Range(0, 12));  // meet the ring at any phase of its turn
        const size_t before = m_Outcomes.size();
        Throw();
        for (int f = 0; f < 60 && m_Outcomes.size() == before; ++f) Frames(1);
        ASSERT_EQ(m_Outcomes.size(), before + 1) << "throw " << t << " was never resolved";
        EXPECT_FALSE(m_Outcomes.back().duplicateContact) << "throw " << t;
        Frames(2);
        EXPECT_EQ(m_Outcomes.size(), before + 1) << "throw " << t << " was resolved twice";
    }
    const auto hits = std::count_if(m_Outcomes.begin(), m_Outcomes.end(), [](const Outcome& o) { return o.hit; });
    // Misses are bubbles that found a broken piece's gap and reached the face.
    EXPECT_EQ(static_cast<int>(m_Outcomes.size() - static_cast<size_t>(hits)), m_Arena.face->faceHits());
    EXPECT_GT(hits, throws / 2);
}

TEST_F(ArenaPhysics, ASecondBubbleInFlightAfterABreakStillHits) {
    SurfaceCircleWave wave = MakeWave({1, 1, 1, 1, 1, 1, 1, 1});
    PlayWaves({&wave, &wave});
    Throw();
    Frames(3);
    Launcher().SetReadyToLaunch(true);
    Throw();
    for (int f = 0; f < 60 && m_Outcomes.size() < 2; ++f) Frames(1);
    ASSERT_EQ(m_Outcomes.size(), 2u);
    EXPECT_TRUE(m_Outcomes[0].hit);
    EXPECT_TRUE(m_Outcomes[1].hit);
    EXPECT_EQ(Ring()->m_ShieldPieces.size(), 6u);
}

TEST_F(ArenaPhysics, ABubbleThroughAGapReachesTheFace) {
    // Slot 5 is the bottom piece when the ring stands still (slot 1 at the top, then clockwise).
    SurfaceCircleWave wave = MakeWave({1, 1, 1, 1, 1, 1, 1, 1});
    PlayWaves({&wave, &wave});
    TakeSlots();
    Slot(4).Break({});
    WaitReady();
    const int lives = Lives();
    Throw();
    for (int f = 0; f < 60 && m_Outcomes.empty(); ++f) Frames(1);
    ASSERT_EQ(m_Outcomes.size(), 1u);
    EXPECT_FALSE(m_Outcomes[0].hit);
    EXPECT_EQ(m_Arena.face->faceHits(), 1);
    EXPECT_EQ(Lives(), lives - 1);
}

TEST_F(ArenaPhysics, ABubbleMeetingOnlyFragmentsFliesOnToThePieceBehind) {
    SurfaceCircleWave wave = MakeWave({1, 1, 1, 1, 1, 1, 1, 1});
    PlayWaves({&wave, &wave});
    TakeSlots();
    ShieldPiece& top = Slot(0);
    top.Break({});
    ASSERT_EQ(top.m_BrokenPieces.size(), static_cast<size_t>(app::GameplayLayout::FragmentsPerPiece));
    // The top piece's debris is held across the bubble's path, between the launcher and the bottom piece
    // (slot 5 while the ring stands still).
    const Vector3 from = Launcher().m_ProjectileQueueLoaders.front()->position();
    const Vector3 to = Ring()->m_HitPoint->position();
    float t = 0.35f;
    for (auto& fragment : top.m_BrokenPieces) {
        ASSERT_TRUE(fragment);
        ASSERT_TRUE(fragment->GetComponent<Collider2D>()) << "a fragment without a shape proves nothing";
        fragment->SetBodyType(RigidbodyType2D::Kinematic);
        fragment->SetVelocity({0, 0});
        fragment->SetAngularVelocity(0);
        fragment->transform().SetPosition(from + (to - from) * t);
        t += 0.2f;
    }
    WaitReady();
    const int lives = Lives();
    Throw();
    for (int f = 0; f < 60 && m_Outcomes.empty(); ++f) Frames(1);
    ASSERT_EQ(m_Outcomes.size(), 1u);
    EXPECT_TRUE(m_Outcomes[0].hit);
    EXPECT_EQ(m_Outcomes[0].contacts, 1u);
    EXPECT_TRUE(Slot(4).IsBroken());
    EXPECT_EQ(m_Arena.face->faceHits(), 0);
    EXPECT_EQ(Lives(), lives);
}

TEST_F(ArenaPhysics, ThrowingWhenThePreviewSaysHitHitsOnATurningRing) {
    // What the autoplay player relies on: the piece the preview names is the piece the bubble meets.
    SurfaceCircleAnimationPattern spin;
    spin.m_AnimationSequence = {{180, 1.5f, Ease::InOutSine}, {-90, 0.8f, Ease::InOutQuad}};
    SurfaceCircleWave wave = MakeWave({1, 2, 3, 4, 1, 2, 3, 4}, {&spin});
    PlayWaves({&wave, &wave, &wave}, 1.5f);
    int throws = 0;
    for (int f = 0; f < 60 * 60 && throws < 12; ++f) {
        GameplayController::ThrowPreview preview = Controller().PreviewThrow();
        if (preview.canThrow && preview.wouldHit) {
            const size_t before = m_Outcomes.size();
            Throw();
            ++throws;
            for (int g = 0; g < 60 && m_Outcomes.size() == before; ++g) Frames(1);
            ASSERT_EQ(m_Outcomes.size(), before + 1);
        } else {
            Frames(1);
        }
    }
    EXPECT_EQ(throws, 12);
    for (const Outcome& o : m_Outcomes) EXPECT_TRUE(o.hit);
}

// A throw ends the slow-down at once, so the ring turns at the level's speed during the flight: the piece
// the preview names must be the one standing where the bubble reaches the ring, not the one a flight at the
// slowed speed would find there.
TEST_F(ArenaPhysics, ThePreviewAfterASlowDownNamesThePieceTheBubbleReaches) {
    SurfaceCircleAnimationPattern spin;
    spin.m_AnimationSequence = {{360, 2.5f, Ease::Linear}};
    SurfaceCircleWave wave = MakeWave({1, 2, 3, 4, 5, 6, 1, 2}, {&spin});
    PlayWaves({&wave, &wave, &wave}, 1.5f);
    int throws = 0, named = 0;
    for (int f = 0; f < 60 * 120 && throws < 10; ++f) {
        if (Launcher().ReadyToLaunch() && Controller().TimeScale() > 0.5f) Controller().PowerUpSlowDown();
        const GameplayController::ThrowPreview preview = Controller().PreviewThrow();
        // Only throws the preview promises, with room either side of the meeting point.
        if (!preview.canThrow || !preview.wouldHit) {
            Frames(1);
            continue;
        }
        ASSERT_FLOAT_EQ(Controller().TimeScale(), 0.2f);
        Ref<Projectile> bubble = Launcher().m_ProjectileSequence.front();
        const Ref<ShieldPiece> expected = preview.piece;
        Controller().ThrowBubble();
        ASSERT_FLOAT_EQ(Controller().TimeScale(), 1.5f) << "the throw ends the slow-down";
        ++throws;
        // The piece straight ahead of the bubble in the frame before it touches the ring's outer edge (it is
        // back in the pool by the end of the frame that it touches).
        const ShieldController& ring = *Ring();
        const float outer = ring.m_SlotInfo.m_NormalImage.size.x * 0.5f * ring.transform().lossyScale().x;
        const ShieldPiece* reached = nullptr;
        for (int g = 0; g < 60 && bubble && !reached; ++g) {
            Frames(1);
            if (!bubble) break;
            const Vector3 d = bubble->transform().position() - ring.transform().position();
            if (std::sqrt(d.x * d.x + d.y * d.y) <= outer + preview.radius + preview.speed / 60.0f) reached = ring.PieceAtWorldAngle(std::atan2(d.y, d.x) * Mathf::Rad2Deg);
        }
        if (reached && reached == expected.Get()) ++named;
        for (int g = 0; g < 60 && !Launcher().ReadyToLaunch(); ++g) Frames(1);
        m_Arena.orbit->Clear();  // rainbows spawned by the hits would catch later bubbles on their way
    }
    EXPECT_EQ(throws, 10);
    EXPECT_EQ(named, throws);
}

}  // namespace
}  // namespace playtest
