/*
 * Plays thrown bubbles against pieces, spikes, the face and rainbows, and checks what each contact
 * leads to. The fixture puts up a ring of known colour groups and keeps its pieces by slot. A test
 * then takes the loaded bubble with Thrown, hands it colliders directly and runs a frame. Results
 * are read from the throw's callback, the recorded sounds, the lives, the face, the score
 * controller and the pieces themselves. The slots have to be taken once a ring stands and before a
 * piece breaks, because they are found by index in that snapshot.
 */
#include <gtest/gtest.h>

#include "tests/game/play/GameplayFixture.h"

namespace playtest {
namespace {

using namespace engine;

class Bubbles : public GameplayFixture {
protected:
    // The order matters: PlayWaves waits for the ring, TakeSlots copies its pieces, and the sounds
    // are cleared last so that those of the setup do not enter a test's counts.
    void SetUp() override {
        GameplayFixture::SetUp();
        BuildGame();
        // Slots: groups 1, 2, 3, blocked 4, 5, 6, 1, 2; one spike in orbit.
        m_Wave = MakeWave({1, 2, 3, -4, 5, 6, 1, 2}, {}, {1.0f});
        PlayWaves({&m_Wave, &m_Wave2});
        TakeSlots();
        // The tests index slots 0 to 7, so a ring with fewer pieces stops the test here.
        ASSERT_EQ(m_Slots.size(), 8u);
        m_LivesAtStart = Lives();
        m_Sounds.clear();
    }
    Collider2D* Shape(int slot) { return Slot(slot).m_Collider2D.Get(); }
    // Null when nothing orbits. Contact dereferences each collider it is given, so a case that
    // uses this needs a spike in orbit.
    Collider2D* Spike() {
        auto& objects = m_Arena.orbit->m_Objects;
        return objects.empty() ? nullptr : objects.front()->GetComponent<Collider2D>();
    }

    // PlayWaves receives pointers to these waves, so they are members and last as long as the test
    // does.
    SurfaceCircleWave m_Wave, m_Wave2 = MakeWave({1, 1, 1, 1, 1, 1, 1, 1});
    int m_LivesAtStart = 0;
};

// Runs one throw per row against a fresh ring. The rows with two contacts fix the precedence: a
// match wins over a wrong colour reported before it, but a spike wins over a match. A blocked
// piece turns away even a rainbow bubble.
TEST_F(Bubbles, EachContactOutcome) {
    struct Case {
        const char* name;
        ProjectileType type;
        std::vector<int> contacts;  // slots; 100 the spike, 200 the face
        std::vector<bool> results;  // what the throw's callback is told
        // Null where the row checks no sound.
        const char* sound;
        BubbleContact met;  // what the gameplay tells its listeners the bubble met
        int livesLost;
        std::vector<int> broken;
    };
    using C = BubbleContact;
    const Case cases[] = {
        {"matching piece", ProjectileType::DEFAULT, {0}, {true}, "ColorPieceCollected", C::Piece, 0, {0}},
        {"spike", ProjectileType::DEFAULT, {100}, {false}, "EnemyCollision", C::Spike, 1, {}},
        {"piece of another colour", ProjectileType::DEFAULT, {1}, {false}, "WrongColorPieceCollision", C::WrongPiece, 1, {}},
        {"only the face", ProjectileType::DEFAULT, {200}, {false}, nullptr, C::Face, 1, {}},
        {"another colour, then a match", ProjectileType::DEFAULT, {1, 6}, {true}, "ColorPieceCollected", C::Piece, 0, {6}},
        {"spike, then a match", ProjectileType::DEFAULT, {100, 0}, {false}, "EnemyCollision", C::Spike, 1, {}},
        {"rainbow bubble on a blocked piece", ProjectileType::RAINBOW, {3}, {false}, "EnemyCollision", C::Obstacle, 1, {}},
        {"rainbow bubble on any colour", ProjectileType::RAINBOW, {4}, {true}, "ColorPieceCollected", C::Piece, 0, {4}},
    };
    std::vector<BubbleContact> met;
    const auto listening = Controller().Events().bubbleMet.Add([&met](const Projectile&, BubbleContact c) { met.push_back(c); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh ring of the same wave each time.
        Controller().PlayWaves({&m_Wave, &m_Wave2});
        WaitReady();
        // The slots held so far belong to the ring that was just replaced.
        TakeSlots();
        m_Sounds.clear();
        m_Results.clear();
        met.clear();
        // Lives, face hits and effects are compared as differences, so earlier rows do not count.
        // The table costs five lives in all, well within the 20 that BuildGame starts with.
        const int lives = Lives();
        const int faceHits = m_Arena.face->faceHits();
        const int effects = m_Arena.fx->played();
        Projectile& bubble = Thrown(ColorGroup::Group_A, c.type);
        std::vector<Collider2D*> colliders;
        for (int s : c.contacts) colliders.push_back(s == 100 ? Spike() : s == 200 ? FaceCollider() : Shape(s));
        Contact(bubble, colliders);
        EXPECT_EQ(m_Results, c.results);
        if (c.sound) {
            EXPECT_EQ(Count(c.sound), 1);
        }
        // A throw reports exactly one meeting, even after two contacts: {1, 6} gives Piece alone
        // and {100, 0} gives Spike alone.
        EXPECT_EQ(met, std::vector<BubbleContact>{c.met});
        EXPECT_EQ(lives - Lives(), c.livesLost);
        // The lives column serves here too: a miss plays one effect and a hit adds none.
        EXPECT_EQ(m_Arena.fx->played() - effects, c.livesLost);
        EXPECT_EQ(m_Arena.face->faceHits() - faceHits, c.contacts == std::vector<int>{200} ? 1 : 0);
        // All eight slots are checked, so a piece that was touched but must survive, such as slot
        // 1 in {1, 6}, is covered as well.
        for (int s = 0; s < 8; ++s) {
            const bool expected = std::find(c.broken.begin(), c.broken.end(), s) != c.broken.end();
            EXPECT_EQ(Slot(s).IsBroken(), expected) << "slot " << s;
        }
        // The bubble went back to its pool.
        EXPECT_FALSE(bubble.gameObject().activeSelf());
    }
    // The listener refers to the local vector, so it has to come off before that goes out of
    // scope.
    Controller().Events().bubbleMet.Remove(listening);
}

TEST_F(Bubbles, AMissOnTheFaceShowsItsEffectAtTheFaceAndTellsTheCallbackLast) {
    Projectile& bubble = Thrown(ColorGroup::Group_A);
    std::vector<std::string> order;
    // Set after the throw so that it can look at the bubble itself: the text records whether the
    // object was still active at the moment of the call.
    bubble.m_OnHitCallback = [&](bool hit) {
        order.push_back(std::string(hit ? "hit" : "miss") + (bubble.gameObject().activeSelf() ? " in play" : " despawned"));
    };
    Contact(bubble, {FaceCollider()});
    EXPECT_EQ(order, (std::vector<std::string>{"miss despawned"}));
    EXPECT_EQ(m_Arena.fx->lastPosition(), m_Arena.face->m_HitPoint->position());
    EXPECT_EQ(Lives(), m_LivesAtStart - 1);
}

TEST_F(Bubbles, TwoContactsOnOnePieceInOneFrameActOnce) {
    // Two bubbles reach the same piece in the same frame: it breaks once, scores once.
    Projectile& first = Thrown(ColorGroup::Group_A);
    Launcher().AddBomb(true);  // the next is ready at once
    Projectile& second = Thrown(ColorGroup::Group_A);
    const int points = m_Arena.face->count();
    // All three reports arrive before the frame runs, with the second bubble's between the two of
    // the first. One point, one callback and seven pieces left out of eight show that a single one
    // took effect.
    first.OnTriggerEnter2D(*Shape(0));
    second.OnTriggerEnter2D(*Shape(0));
    first.OnTriggerEnter2D(*Shape(0));
    Frames(1);
    EXPECT_EQ(m_Arena.face->count() - points, 1);
    EXPECT_EQ(m_Results, (std::vector<bool>{true}));
    EXPECT_EQ(Ring()->m_ShieldPieces.size(), 7u);
    EXPECT_EQ(Lives(), m_LivesAtStart);
    // The second bubble met nothing that was still there: it flies on, unresolved.
    EXPECT_TRUE(second.gameObject().activeSelf());
    EXPECT_FALSE(second.m_DidHit);
}

TEST_F(Bubbles, ARainbowIsCollectedOnceAndTurnsTheLastQueuedBubble) {
    OrbitalObject* rainbow = m_Arena.orbit->AddRainbow(0.5f, 40.0f, 0.0f);
    ASSERT_TRUE(rainbow);
    Collider2D* shape = rainbow->GetComponent<Collider2D>();
    Projectile& first = Thrown(ColorGroup::Group_A);
    Launcher().AddBomb(true);
    Projectile& second = Thrown(ColorGroup::Group_A);
    first.OnTriggerEnter2D(*shape);
    second.OnTriggerEnter2D(*shape);
    Frames(1);
    EXPECT_EQ(m_Arena.score->rainbowsHit(), 1);
    EXPECT_EQ(Count("RainbowCollision"), 1);
    // A pickup tells the callback nothing and costs no life.
    EXPECT_TRUE(m_Results.empty());
    EXPECT_EQ(Lives(), m_LivesAtStart);
    ASSERT_FALSE(Launcher().m_ProjectileSequence.empty());
    EXPECT_TRUE(IsRainbow(Launcher().m_ProjectileSequence.back()->CurrentType()));
    // The orbit gets another frame to drop the collected rainbow before its list is counted.
    Frames(1);
    EXPECT_TRUE(m_Arena.orbit->m_Objects.size() == 1);  // only the spike is left
}

TEST_F(Bubbles, ARainbowCollectedWithAnEmptyQueueStillScores) {
    OrbitalObject* rainbow = m_Arena.orbit->AddRainbow(0.5f, 40.0f, 0.0f);
    Projectile& bubble = Thrown(ColorGroup::Group_A);
    // Emptied after the throw, so no queued bubble is left to turn into a rainbow while the thrown
    // one still makes its contact.
    Launcher().ClearLastSetup();
    Contact(bubble, {rainbow->GetComponent<Collider2D>()});
    EXPECT_EQ(m_Arena.score->rainbowsHit(), 1);
}

// The bomb meets slot 1. Slot 0 goes with it, while slot 2 on the other side is blocked and stays.
TEST_F(Bubbles, ABombBreaksItsNeighboursButSparesBlockedOnes) {
    SurfaceCircleWave wave = MakeWave({1, 1, -1, 1, 1, 1, 1, 1});
    Controller().PlayWaves({&wave, &m_Wave2});
    WaitReady();
    TakeSlots();
    Projectile& bomb = Thrown(ColorGroup::Group_A, ProjectileType::BOMB);
    Contact(bomb, {Shape(1)});
    EXPECT_TRUE(Slot(0).IsBroken());
    EXPECT_TRUE(Slot(1).IsBroken());
    EXPECT_FALSE(Slot(2).IsBroken());
    // Still flanked by slot 3, so it stays blocked.
    EXPECT_TRUE(Slot(2).GetShieldInfo()->IsBlocked());
    // Slots 0 and 1 make two. There is no baseline here, so nothing may be collected before the
    // bomb.
    EXPECT_EQ(m_Arena.face->count(), 2);
}

TEST_F(Bubbles, KindChanges) {
    using T = ProjectileType;
    struct Case {
        T before, afterBomb, afterRainbow;
    };
    // Bomb and rainbow combine when one is added to the other, but a combined bubble falls back to
    // the kind asked for last: RAINBOW_BOMB becomes BOMB after SetBomb and RAINBOW after
    // SetRainbow.
    const Case cases[] = {{T::DEFAULT, T::BOMB, T::RAINBOW},
                          {T::RAINBOW, T::RAINBOW_BOMB, T::RAINBOW},
                          {T::BOMB, T::BOMB, T::RAINBOW_BOMB},
                          {T::RAINBOW_BOMB, T::BOMB, T::RAINBOW}};
    Projectile& p = *Launcher().m_ProjectileSequence.front();
    const ColorGroup group = p.GetColorGroup();
    for (const Case& c : cases) {
        p.CurrentType(c.before);
        p.SetBomb();
        EXPECT_EQ(p.CurrentType(), c.afterBomb);
        // Starts again from the row's kind. Without this, SetRainbow would act on the result of
        // SetBomb, and the DEFAULT row would end as RAINBOW_BOMB instead of RAINBOW.
        p.CurrentType(c.before);
        p.SetRainbow();
        EXPECT_EQ(p.CurrentType(), c.afterRainbow);
        EXPECT_EQ(p.GetColorGroup(), group);
    }
    // Looks: a rainbow bubble is white with the rainbow icon and halo; a bomb keeps its colour.
    p.CurrentType(T::RAINBOW);
    EXPECT_EQ(p.m_Renderer->color(), Color::White());
    p.CurrentType(T::BOMB);
    // The group's colour has to come back after the white of the rainbow look.
    EXPECT_EQ(p.m_Renderer->color(), p.m_ShieldType->color);
    EXPECT_TRUE(p.m_CurrentInfo->m_EffectObject->activeSelf());
}

}  // namespace
}  // namespace playtest
