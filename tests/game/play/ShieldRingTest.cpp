/*
 * Drives a ring of eight shield pieces through the gameplay fixture's scene and checks how it
 * turns, sounds, breaks and releases its blocked pieces. A test describes a wave with MakeWave,
 * and NewRing turns it into a live ring whose callbacks write to m_Journal and whose pieces are
 * noted in m_Slots. The test then breaks pieces or lets frames pass, and compares the ring's state
 * with the journal, the recorded sounds or the clock. Tests that loop over cases destroy their
 * ring before building the next, so that one ring at a time is under test.
 */
#include <gtest/gtest.h>

#include "engine/core/Math.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/model/PhysicsLayers.h"
#include "tests/game/play/GameplayFixture.h"

namespace playtest {
namespace {

using namespace engine;

// Makes one animation step per angle, all sharing the same duration and ease. A positive angle
// turns the ring clockwise, so Pattern({90}) brings the root to -90. MakeWave takes patterns by
// address, which is why tests keep the result in a named local instead of passing a temporary.
SurfaceCircleAnimationPattern Pattern(std::vector<float> angles, float duration = 0.1f, Ease ease = Ease::Linear) {
    SurfaceCircleAnimationPattern p;
    for (float a : angles) p.m_AnimationSequence.push_back({a, duration, ease});
    return p;
}

class ShieldRing : public GameplayFixture {
protected:
    void SetUp() override {
        GameplayFixture::SetUp();
        BuildGame();
    }
    /// A ring of the game's template, initialised with `wave` and the content palette.
    ShieldController& NewRing(const SurfaceCircleWave& wave) {
        GameObject& o = scene().Instantiate(app::RingTemplate(m_Content->m_SlotInfo));
        auto& ring = *o.GetComponent<ShieldController>();
        // Run by the arena's gameplay, as the gameplay runs its rings: its spin sounds through the game's.
        ring.m_Gameplay = Ref<IGameplay>(Controller(), &Controller());
        ring.Init(wave, m_Content->m_GameSettings.ShuffledShieldTypes(), [this] { m_Journal.push_back("completed"); });
        // The lambda holds the ring by reference; the component belongs to the scene, so the
        // reference outlives this method but not the ring. The number written is the count left
        // after the broken piece was taken off the list: the first break of five writes "break 4".
        ring.m_OnBreakPieceCallback = [this, &ring] {
            m_Journal.push_back("break " + std::to_string(ring.m_ShieldPieces.size()));
        };
        // The ring's own list shrinks as pieces break, so the original order is copied here,
        // before anything can break. Slot numbers in the tests therefore keep meaning the same
        // piece. The pointers are plain ones and must not be used once a broken piece has been
        // removed from the scene.
        m_Slots.clear();
        for (auto& p : ring.m_ShieldPieces) m_Slots.push_back(p.Get());
        return ring;
    }
    // The angle is read from the root below the ring, which is the part that spins. The ring's own
    // transform is the one the punch moves, and other tests watch its position.
    float RootAngle(ShieldController& ring) { return ring.m_ShieldRoot->localEulerAngles().z; }
};

TEST_F(ShieldRing, PatternsPlayInListOrderCyclingOrDrawnAfterTheFirst) {
    SurfaceCircleAnimationPattern a = Pattern({10}), b = Pattern({20}), c = Pattern({30});
    for (bool inSequence : {true, false}) {
        SCOPED_TRACE(inSequence);
        SurfaceCircleWave wave = MakeWave({1, 2, 3, 1, 2, 3, 1, 2}, {&a, &b, &c});
        wave.m_PlayAnimationsInSequence = inSequence;
        ShieldController& ring = NewRing(wave);
        // The first pattern is already chosen when the ring has been initialised, so it is
        // recorded here; the loop below sees only later starts.
        std::vector<int> played{ring.m_AnimationSequenceIndex};
        int last = -1;
        for (int f = 0; f < 200 && played.size() < 9; ++f) {
            // A new pattern shows as a change from not playing to playing across one frame.
            // Comparing indices instead would miss a random draw that picks the same pattern twice
            // running.
            bool was = ring.isPlaying();
            Frames(1);
            if (!was && ring.isPlaying() && last != f) {
                played.push_back(ring.m_AnimationSequenceIndex);
                last = f;
            }
        }
        // Seven starts cover two full rounds of the three patterns and the beginning of a third:
        // 0, 1, 2, 0, 1, 2, 0.
        ASSERT_GE(played.size(), 7u);
        EXPECT_EQ(played[0], 0);
        if (inSequence) {
            for (size_t i = 0; i < played.size(); ++i) EXPECT_EQ(played[i], static_cast<int>(i % 3)) << i;
        } else {
            // Later draws are random, so only their range can be checked.
            for (int p : played) EXPECT_TRUE(p >= 0 && p < 3);
        }
        scene().Destroy(ring.gameObject());
        Frames(1);
    }
}

TEST_F(ShieldRing, TurnsOnItsOwnClockAtTheGameplayTimeScale) {
    // 90 degrees clockwise in 1 s of gameplay time: half a second of frames at scale 2, five at 0.2.
    struct Case {
        float scale, seconds;
    };
    for (Case c : {Case{2.0f, 0.5f}, Case{0.2f, 5.0f}, Case{1.0f, 1.0f}}) {
        SCOPED_TRACE(c.scale);
        // The long hold of zero degrees follows the turn, so the extra frames run below cannot
        // carry the ring past its quarter turn.
        SurfaceCircleAnimationPattern turn = Pattern({90}, 1.0f), hold = Pattern({0}, 100.0f);
        SurfaceCircleWave wave = MakeWave({1, 1, 1, 1, 1, 1, 1, 1}, {&turn, &hold});
        Controller().m_TimeScale = c.scale;
        ShieldController& ring = NewRing(wave);
        RunFor(c.seconds * 0.5f);
        EXPECT_NEAR(Mathf::DeltaAngle(RootAngle(ring), -45.0f), 0.0f, 1.0f);
        RunFor(c.seconds * 0.5f + 2.0f / 60.0f);
        // DeltaAngle takes the shortest way round, so an Euler angle reported as 270 counts as
        // -90. The two frames added above absorb rounding in the frame count, which allows the
        // tight tolerance here.
        EXPECT_NEAR(Mathf::DeltaAngle(RootAngle(ring), -90.0f), 0.0f, 0.01f);
        scene().Destroy(ring.gameObject());
        Frames(1);
    }
}

TEST_F(ShieldRing, SpinSoundFollowsTheAngleTurnedPerUpdate) {
    struct Case {
        float step, pitch, volume;
    };
    // The expected pitch is half the size of the step, held between 0.2 and 1.5: a step of 4 gives
    // 2 and is cut to 1.5, while -2 gives 1 because the direction does not matter. At no movement
    // the pitch stays at its floor and the volume alone silences the sound.
    for (Case c : {Case{0.1f, 0.2f, 0.01f}, Case{1.0f, 0.5f, 1.0f}, Case{4.0f, 1.5f, 1.0f}, Case{0.0f, 0.2f, 0.0f},
                   Case{-2.0f, 1.0f, 1.0f}}) {
        float pitch = 0, volume = 0;
        ShieldController::SpinValues(c.step, pitch, volume);
        EXPECT_NEAR(pitch, c.pitch, 1e-5f) << c.step;
        EXPECT_NEAR(volume, c.volume, 1e-5f) << c.step;
    }
    // And in play: a steady 1 degree per 60 Hz frame gives pitch 0.5 at full volume, at 60 and at 30
    // frames a second alike.
    for (float step : {1.0f / 60.0f, 1.0f / 30.0f}) {
        SurfaceCircleAnimationPattern turn = Pattern({60}, 1.0f);
        SurfaceCircleWave wave = MakeWave({1, 1, 1, 1, 1, 1, 1, 1}, {&turn});
        ShieldController& ring = NewRing(wave);
        // Half a second is the middle of the one-second turn, so the speed is steady when the
        // values are read. At 30 frames a second the ring moves 2 degrees per frame; fed in
        // unscaled, that would give pitch 1 instead of 0.5.
        Frames(static_cast<int>(0.5f / step), step);
        EXPECT_NEAR(ring.spinPitch(), 0.5f, 0.01f) << step;
        EXPECT_NEAR(ring.spinVolume(), 1.0f, 0.01f) << step;
        scene().Destroy(ring.gameObject());
        Frames(1);
    }
}

TEST_F(ShieldRing, TheLastBreakTellsTheLauncherThenPausesTheSpinThenCompletes) {
    SurfaceCircleWave wave = MakeWave({1, 2, 3, 4, 5, 6, 1, 2});
    ShieldController& ring = NewRing(wave);
    // This replaces the completion callback given to Init, so the journal gets one completion
    // entry. Reading the spin inside the callback is what proves the order: the pause must already
    // have happened when completion is reported.
    ring.m_OnWaveCompletedCallback = [&] {
        m_Journal.push_back(std::string("completed, spin ") + (m_Arena.sound->SpinOf(ring) && m_Arena.sound->SpinOf(ring)->paused() ? "paused" : "playing"));
    };
    const Vector3 rest = ring.transform().localPosition();
    for (int i = 0; i < 3; ++i) Slot(i).Break(ring.transform().position());
    // Drops the entries of the three breaks above, leaving the journal to the forced completion.
    m_Journal.clear();
    ring.ForceCompleteWave();  // five left, in list order
    EXPECT_EQ(m_Journal, (fwtest::Journal{"break 4", "break 3", "break 2", "break 1", "break 0", "completed, spin paused"}));
    EXPECT_TRUE(ring.m_ShieldPieces.empty());
    // The punch plays and ends where it began.
    RunFor(0.1f);
    // A tenth of a second in, the punch must be visibly under way; otherwise the return to rest
    // checked next would prove nothing.
    EXPECT_NE(ring.transform().localPosition(), rest);
    RunFor(0.4f);
    EXPECT_NEAR(Vector3::Distance(ring.transform().localPosition(), rest), 0.0f, 1e-4f);
    // Every piece scored a point on the face, once.
    EXPECT_EQ(m_Arena.face->count(), 8);
}

TEST_F(ShieldRing, OverlappingPunchesLeaveTheRingWhereItWas) {
    SurfaceCircleWave wave = MakeWave({1, 2, 3, 4, 5, 6, 1, 2});
    ShieldController& ring = NewRing(wave);
    const Vector3 rest = ring.transform().localPosition();
    // The breaks fall at 0, 0.12 and 0.19 seconds, each while an earlier punch is still moving the
    // ring. A punch that took the displaced position as its rest would leave the ring shifted for
    // good.
    Slot(0).Break({});
    RunFor(0.12f);
    Slot(1).Break({});
    RunFor(0.07f);
    Slot(2).Break({});
    RunFor(1.0f);
    EXPECT_NEAR(Vector3::Distance(ring.transform().localPosition(), rest), 0.0f, 1e-5f);
}

TEST_F(ShieldRing, ABrokenPieceFliesApartAndIsGoneTwoSecondsLater) {
    // A negative group marks a slot that starts blocked, so slot 1 is a blocked piece of group 2
    // between normal ones.
    SurfaceCircleWave wave = MakeWave({1, -2, 1, 1, 1, 1, 1, 1});
    ShieldController& ring = NewRing(wave);
    ShieldPiece& blocked = Slot(1);
    ASSERT_TRUE(blocked.gameObject().CompareTag(Tags::Obstacle));
    std::vector<Ref<Rigidbody2D>> fragments = blocked.m_BrokenPieces;
    ASSERT_EQ(fragments.size(), 3u);
    const Color palette = blocked.ShieldType()->color;
    // The Ref turns false once its object is destroyed, so it can be asked about the piece after
    // its removal, when the plain reference above may no longer be used.
    Ref<GameObject> piece = &blocked.gameObject();
    ring.ForceCompleteWave();
    for (auto& f : fragments) {
        ASSERT_TRUE(f);
        EXPECT_EQ(f->transform().parent(), nullptr);
        EXPECT_TRUE(f->simulated());
        EXPECT_EQ(f->bodyType(), RigidbodyType2D::Dynamic);
        auto* r = f->GetComponent<SpriteRenderer>();
        EXPECT_TRUE(r->enabled());
        // A blocked piece's fragments show its slot's palette colour.
        EXPECT_EQ(r->material().color(), palette);
        // Fragments fly on their own layer: they meet neither the ring nor (ArenaPhysics) a bubble.
        auto* shape = f->GetComponent<Collider2D>();
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(shape->layer(), PhysicsLayers::Fragments);
        EXPECT_FALSE(shape->ShouldCollide(*Slot(0).m_Collider2D));
    }
    // The piece has left the ring's hierarchy, so destroying the ring below does not take it
    // along.
    EXPECT_EQ(piece->transform().parent(), nullptr);
    EXPECT_FALSE(blocked.m_Collider2D->enabled());
    const Vector3 start = fragments[0]->transform().position();
    // The ring itself may go at once: the removal runs on the gameplay controller.
    scene().Destroy(ring.gameObject());
    RunFor(1.9f);
    ASSERT_TRUE(piece);
    EXPECT_GT(Vector3::Distance(fragments[0]->transform().position(), start), 0.1f);
    RunFor(0.2f);
    EXPECT_FALSE(piece);
    for (auto& f : fragments) EXPECT_FALSE(f);
}

TEST_F(ShieldRing, BlockedPiecesAreReleasedOnceNoUnbrokenNormalPieceFlanksThem) {
    struct Case {
        const char* name;
        std::array<int, 8> groups;
        std::vector<int> broken;       // slots broken before the check
        std::vector<int> releasedNow;  // slots released by one check pass
    };
    // Each row gives the starting groups, the slots broken first and the slots one pass must
    // release. The last row breaks nothing: slot 1 stays blocked although neither of its
    // neighbours is a normal piece.
    const Case cases[] = {
        {"between two normals", {1, -2, 1, 1, 1, 1, 1, 1}, {}, {}},
        {"one normal neighbour left", {1, -2, 1, 1, 1, 1, 1, 1}, {0}, {}},
        {"no neighbour left", {1, -2, 1, 1, 1, 1, 1, 1}, {0, 2}, {1}},
        // A earlier in the list than B, each with its other neighbour broken: A goes (its only neighbour
        // B is blocked), B stays (its only neighbour A has just been released).
        {"two adjacent blocks", {1, -2, -3, 1, 1, 1, 1, 1}, {0, 3}, {1}},
        {"both neighbours blocked and standing", {-1, -2, -3, 1, 1, 1, 1, 1}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SurfaceCircleWave wave = MakeWave(c.groups);
        ShieldController& ring = NewRing(wave);
        for (int s : c.broken) Slot(s).Break(Slot(s).transform().position());
        // Clears the sounds of the breaks, so that the count below belongs to the check pass
        // alone.
        m_Sounds.clear();
        ring.CheckBlocks();
        for (int s = 0; s < 8; ++s) {
            if (c.groups[static_cast<size_t>(s)] >= 0 || Slot(s).IsBroken()) continue;
            const bool expected = std::find(c.releasedNow.begin(), c.releasedNow.end(), s) != c.releasedNow.end();
            EXPECT_EQ(!Slot(s).GetShieldInfo()->IsBlocked(), expected) << "slot " << s;
            EXPECT_EQ(Slot(s).gameObject().CompareTag(Tags::Shield), expected) << "slot " << s;
            ASSERT_TRUE(Slot(s).m_RendererRim);
            EXPECT_EQ(Slot(s).m_RendererRim->enabled(), !expected) << "slot " << s << ": edged exactly while blocked";
        }
        for (int s = 0; s < 8; ++s) {
            if (c.groups[static_cast<size_t>(s)] >= 0) {
                EXPECT_FALSE(Slot(s).m_RendererRim->enabled()) << "slot " << s;
            }
        }
        EXPECT_EQ(Count("PieceReleased"), static_cast<int>(c.releasedNow.size()));
        scene().Destroy(ring.gameObject());
        // Broken pieces outlive their ring by about two seconds; waiting them out keeps them from
        // reaching into the next case.
        RunFor(2.1f);
    }
}

TEST_F(ShieldRing, TheSecondOfTwoAdjacentBlocksGoesOnceTheFirstBreaks) {
    SurfaceCircleWave wave = MakeWave({1, -2, -3, 1, 1, 1, 1, 1});
    ShieldController& ring = NewRing(wave);
    Slot(0).Break({});
    Slot(3).Break({});
    ring.CheckBlocks();
    ShieldPiece& a = Slot(1);
    ShieldPiece& b = Slot(2);
    ASSERT_FALSE(a.GetShieldInfo()->IsBlocked());
    ASSERT_TRUE(b.GetShieldInfo()->IsBlocked());
    // A released piece turns white and bounces to its colour within a second.
    EXPECT_EQ(a.m_Renderer->color(), Color::White());
    RunFor(1.05f);
    const Color now = a.m_Renderer->color(), to = a.ShieldType()->color;
    EXPECT_NEAR(now.r, to.r, 1e-4f);
    EXPECT_NEAR(now.g, to.g, 1e-4f);
    EXPECT_NEAR(now.b, to.b, 1e-4f);
    // Slot 3 is already broken, so breaking the released piece takes away the last neighbour that
    // held slot 2. A second pass is needed because in the first one this piece, just released,
    // still counted as a normal neighbour.
    a.Break({});
    ring.CheckBlocks();
    EXPECT_FALSE(b.GetShieldInfo()->IsBlocked());
    EXPECT_TRUE(b.gameObject().CompareTag(Tags::Shield));
}

TEST_F(ShieldRing, KnowsWhetherEverySlotComesRoundToTheLaunchLine) {
    SurfaceCircleAnimationPattern quarter = Pattern({90}), back = Pattern({-90}), half = Pattern({180}), full = Pattern({360});
    struct Case {
        std::vector<const SurfaceCircleAnimationPattern*> patterns;
        bool inSequence, comesRound;
    };
    // Half, back, back goes to 180, 90 and 0 and so sweeps the same half circle each cycle. Full,
    // back passes every slot within its first step. Without patterns the ring never turns.
    const Case cases[] = {
        {{&quarter}, true, true},          // a quarter turn a cycle gets everywhere
        {{&quarter, &back}, true, false},  // back and forth over a quarter does not
        {{&half, &back, &back}, true, false},
        {{&full, &back}, true, true},
        {{&quarter, &back}, false, true},  // drawn at random: it gets there in time
        {{}, true, false},
    };
    for (const Case& c : cases) {
        SurfaceCircleWave w = MakeWave({1, 1, 1, 1, 1, 1, 1, 1}, c.patterns);
        w.m_PlayAnimationsInSequence = c.inSequence;
        EXPECT_EQ(ShieldController::EverySlotComesRound(w), c.comesRound) << c.patterns.size() << " " << c.inSequence;
    }
}

TEST_F(ShieldRing, IconsStayUprightWhileTheRingTurns) {
    SurfaceCircleAnimationPattern turn = Pattern({137}, 0.5f);
    SurfaceCircleWave wave = MakeWave({1, 2, 3, 4, 5, 6, 1, 2}, {&turn});
    ShieldController& ring = NewRing(wave);
    RunFor(0.3f);
    // At 0.3 of 0.5 seconds the ring has turned about 82 degrees; this guard makes sure the
    // upright icons are tested on a turned ring.
    ASSERT_GT(std::fabs(RootAngle(ring)), 10.0f);
    for (int s = 0; s < 8; ++s)
        EXPECT_NEAR(Quaternion::Angle(Slot(s).m_RendererIcon->transform().rotation(), Quaternion::Identity()), 0.0f, 0.01f);
}

}  // namespace
}  // namespace playtest
