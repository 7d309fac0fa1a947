/*
 * Exercises the launcher's queue of waiting bubbles against the ring it feeds on. The tests start
 * waves through the fixture, change the ring by throwing bubbles, breaking pieces directly or
 * destroying it, and then compare the queue with the pieces that remain. A shared helper recounts
 * the ring and checks the queue's size, colours and loaded bubble, so it can be called at each
 * stage of a throw.
 */
#include <gtest/gtest.h>

#include <map>

#include "tests/game/play/GameplayFixture.h"

namespace playtest {
namespace {

using namespace engine;

class BubbleQueue : public GameplayFixture {
protected:
    void SetUp() override {
        GameplayFixture::SetUp();
        BuildGame();
    }
    /// The queue's promises hold: min(positions, unblocked pieces) bubbles, each justified by its own
    /// unblocked piece of its colour, the loaded bubble first.
    void ExpectQueueInvariants(const char* when) {
        SCOPED_TRACE(when);
        ProjectileLauncher& l = Launcher();
        std::map<ColorGroup, int> pieces;
        size_t unblocked = 0;
        // Without a ring both counts stay at zero, so the queue is then expected to be empty.
        if (ShieldController* ring = Ring())
            for (auto& p : ring->m_ShieldPieces)
                if (p && !p->GetShieldInfo()->IsBlocked()) {
                    ++pieces[p->GetShieldInfo()->m_ColorGroup];
                    ++unblocked;
                }
        // A thrown bubble's piece still counts until it breaks, so the queue may be refilled from
        // it while that bubble is in flight.
        EXPECT_EQ(l.m_ProjectileSequence.size(), std::min(l.m_ProjectileQueueLoaders.size(), unblocked));
        for (auto& b : l.m_ProjectileSequence) {
            ASSERT_TRUE(b);
            // Each bubble uses up one piece of its colour. Two pieces of a colour allow two
            // bubbles; a third takes the count to -1, as does the first bubble of a colour that is
            // not on the ring.
            EXPECT_GE(--pieces[b->GetColorGroup()], 0) << "a bubble without a piece of its own";
        }
        if (!l.m_ProjectileSequence.empty()) {
            EXPECT_EQ(l.m_ProjectileCurrent.Get(), l.m_ProjectileSequence.front().Get());
        }
    }
    // Gives the first unblocked piece of the colour in ring order, or null when there is none.
    ShieldPiece* PieceOf(ColorGroup group) {
        for (auto& p : Ring()->m_ShieldPieces)
            if (p && !p->GetShieldInfo()->IsBlocked() && p->GetShieldInfo()->m_ColorGroup == group) return p.Get();
        return nullptr;
    }
};

TEST_F(BubbleQueue, QueueInvariantsHoldAfterEveryRefillThroughAWholeLevel) {
    SurfaceCircleWave a = MakeWave({1, 2, -3, 3, 1, 2, -1, 4});
    SurfaceCircleWave b = MakeWave({5, 5, 5, 6, 6, -2, 1, 1});
    PlayWaves({&a, &b});
    int hits = 0;
    // The guard ends the loop if the level gets stuck, and the expectation after it then reports
    // the failure.
    for (int guard = 0; guard < 400 && !Controller().LevelPiecesDone(); ++guard) {
        ExpectQueueInvariants("between throws");
        WaitReady();
        // Checked again because the level may have finished during the frames spent waiting.
        if (Controller().LevelPiecesDone()) break;
        ASSERT_TRUE(Launcher().ReadyToLaunch());
        // The reference is taken before the throw, since afterwards the refilled queue has another
        // bubble at its front.
        Projectile& loaded = *Launcher().m_ProjectileSequence.front();
        ShieldPiece* target = PieceOf(loaded.GetColorGroup());
        ASSERT_TRUE(target);
        ASSERT_TRUE(Launcher().Throw([this](bool hit) { m_Results.push_back(hit); }));
        ExpectQueueInvariants("after the throw's refill");
        // The contact is reported by hand, so the result does not depend on the ring's rotation or
        // the bubble's flight.
        loaded.OnTriggerEnter2D(*target->m_Collider2D);
        Frames(1);
        ExpectQueueInvariants("after the hit's refills");
        ++hits;
        // Released blocks join the candidates.
        Controller().CheckBlocks();
    }
    EXPECT_TRUE(Controller().LevelPiecesDone());
    // Two waves of eight pieces make 16 hits. Three pieces start blocked, and PieceOf skips
    // blocked ones, so the total is reached only if those are released on the way.
    EXPECT_EQ(hits, 16);
    EXPECT_EQ(std::count(m_Results.begin(), m_Results.end(), true), 16);
    EXPECT_TRUE(Launcher().m_ProjectileSequence.empty());
    EXPECT_FALSE(Launcher().ReadyToLaunch());
}

TEST_F(BubbleQueue, TheLastPieceOfAColourTakesItsBubblesWithItTheLoadedOneToo) {
    SurfaceCircleWave w = MakeWave({1, 2, 2, 2, 2, 2, 2, 2});
    PlayWaves({&w, &w});
    // Slots are captured while the ring is whole, because broken pieces leave its list and would
    // shift the indices.
    TakeSlots();
    ExpectQueueInvariants("start");
    // Slot 0 holds the only piece of colour 1, so bubbles of that colour lose their justification,
    // wherever they stand in the queue.
    Slot(0).Break({});
    ExpectQueueInvariants("colour 1 gone");
    for (auto& b : Launcher().m_ProjectileSequence) EXPECT_EQ(b->GetColorGroup(), ColorGroup::Group_B);
}

TEST_F(BubbleQueue, FewerPiecesThanPositionsShrinkTheQueueAndAnEmptyRingEmptiesIt) {
    SurfaceCircleWave w = MakeWave({1, 2, 3, 4, 5, 6, 1, 2});
    PlayWaves({&w, &w});
    TakeSlots();
    // Slots 6 and 7 remain, with colours 1 and 2, which justify one bubble each.
    for (int s = 0; s < 6; ++s) Slot(s).Break({});
    EXPECT_EQ(Launcher().m_ProjectileSequence.size(), 2u);
    ExpectQueueInvariants("two left");
    Slot(6).Break({});
    EXPECT_EQ(Launcher().m_ProjectileSequence.size(), 1u);
    // The last break ends the wave: the queue is emptied and the launcher is not ready.
    Slot(7).Break({});
    EXPECT_TRUE(Launcher().m_ProjectileSequence.empty());
    EXPECT_FALSE(Launcher().ReadyToLaunch());
}

TEST_F(BubbleQueue, BombAndRainbowConversions) {
    SurfaceCircleWave w = MakeWave({1, 2, 3, 4, 5, 6, 1, 2});
    PlayWaves({&w, &w});
    // A forced bomb on a bubble still on its way makes the launcher ready at once.
    ASSERT_TRUE(Launcher().Throw([](bool) {}));
    // Right after a throw the next bubble is still travelling to its place, which is the state the
    // forced bomb has to cut short.
    EXPECT_FALSE(Launcher().ReadyToLaunch());
    EXPECT_TRUE(Launcher().AddBomb(true));
    EXPECT_TRUE(Launcher().ReadyToLaunch());
    EXPECT_EQ(Launcher().m_ProjectileSequence.front()->CurrentType(), ProjectileType::BOMB);
    // A rainbow goes to the last bubble; a bomb there becomes a rainbow bomb.
    Launcher().m_ProjectileSequence.back()->SetBomb();
    EXPECT_TRUE(Launcher().AddRainbow(false));
    EXPECT_EQ(Launcher().m_ProjectileSequence.back()->CurrentType(), ProjectileType::RAINBOW_BOMB);
    // With an empty queue nothing is touched.
    Launcher().ClearLastSetup();
    // Both conversions report false here, the forced bomb included.
    EXPECT_FALSE(Launcher().AddRainbow(false));
    EXPECT_FALSE(Launcher().AddBomb(true));
}

TEST_F(BubbleQueue, TheNextBubbleIsReadyFourTenthsOfASecondAfterAThrow) {
    SurfaceCircleWave w = MakeWave({1, 2, 3, 4, 5, 6, 1, 2});
    PlayWaves({&w, &w});
    ASSERT_TRUE(Launcher().Throw([](bool) {}));
    // The two runs reach 0.38 s and 0.43 s, so the change must fall between them, leaving a little
    // room for frame steps around 0.4 s.
    RunFor(0.38f);
    EXPECT_FALSE(Launcher().ReadyToLaunch());
    RunFor(0.05f);
    EXPECT_TRUE(Launcher().ReadyToLaunch());
    // Ready also means arrived: the front bubble stands exactly on the first queue position.
    EXPECT_EQ(Launcher().m_ProjectileSequence.front()->transform().position(),
              Launcher().m_ProjectileQueueLoaders[0]->position());
}

TEST_F(BubbleQueue, ADestroyedRingLeavesNoCandidates) {
    SurfaceCircleWave w = MakeWave({1, 2, 3, 4, 5, 6, 1, 2});
    PlayWaves({&w, &w});
    scene().Destroy(Ring()->gameObject());
    Frames(1);
    EXPECT_FALSE(Launcher().m_ShieldController);
    // A refresh without a ring must clear the queue rather than keep bubbles whose pieces are
    // gone.
    Launcher().RefreshQueue();
    EXPECT_TRUE(Launcher().m_ProjectileSequence.empty());
    EXPECT_FALSE(Launcher().ReadyToLaunch());
}

}  // namespace
}  // namespace playtest
