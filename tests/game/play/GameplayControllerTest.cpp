/*
 * Plays the game loop frame by frame and checks what the controller does with waves, throws,
 * misses, slow-downs, power-ups and level changes. Most tests of the first group hand the
 * controller made-up waves, wait until the launcher is ready, then throw and report a contact
 * themselves, so that the outcome does not depend on the flight. They read the result from lives,
 * sounds, the state name and the ring. The second group plays the shipped waves with real flights,
 * throwing when the preview promises a hit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/Input.h"
#include "tests/game/play/GameplayFixture.h"

namespace playtest {
namespace {

using namespace engine;
using TarvelFramework::StatesType;

class GameplayFlow : public GameplayFixture {
protected:
    void SetUp() override {
        GameplayFixture::SetUp();
        BuildGame();
    }
    // Searches the scene instead of asking the controller, so a ring that the controller no longer
    // refers to is counted too.
    int RingCount() {
        std::vector<ShieldController*> rings;
        scene().FindObjectsOfType(rings, true);
        return static_cast<int>(rings.size());
    }
    // Needs a loaded queue and a ready launcher. The bubble is taken from the front before the
    // throw, because afterwards the front is no longer the one in flight.
    Projectile& ThrowLoaded() {
        Projectile& p = *Launcher().m_ProjectileSequence.front();
        Controller().ThrowBubble();
        return p;
    }
    // Returns the first unbroken piece of the group, or null when the ring has none left.
    ShieldPiece* PieceOf(ColorGroup group) {
        for (auto& p : Ring()->m_ShieldPieces)
            if (p && !p->IsBroken() && p->GetShieldInfo()->m_ColorGroup == group) return p.Get();
        return nullptr;
    }
};

TEST_F(GameplayFlow, AWaveStartsAfterItsIntroWithARingAndAFullQueue) {
    Manager().ChangeState(StatesType::PLAYING_STATE);
    EXPECT_EQ(m_Log->Count(LogLevel::Info, "Loading Level:0 : "), 1);
    // The two waits bracket the intro: no ring after 0.9 s, one ring after 1.1 s.
    RunFor(0.9f);
    EXPECT_EQ(RingCount(), 0);
    RunFor(0.2f);
    ASSERT_TRUE(Ring());
    EXPECT_EQ(RingCount(), 1);
    EXPECT_FALSE(Controller().InputLocked());
    EXPECT_EQ(Launcher().m_ProjectileSequence.size(), 4u);
    // The goal covers the whole level, eight pieces for each of its waves.
    EXPECT_EQ(m_Arena.face->goal(), Controller().m_WaveQuantity * 8);
}

TEST_F(GameplayFlow, ALoadOrARestartDuringTheWaveIntroStopsIt) {
    // Two loads in one intro: one ring. A restart during the intro: none.
    Manager().ChangeState(StatesType::PLAYING_STATE);
    // The first intro would end about 1 s after the start and the second about 1.5 s. The check at
    // 1.2 s falls between them, so a ring there would come from the intro that should have
    // stopped. At 1.7 s there must be exactly one.
    RunFor(0.5f);
    Controller().LoadLevel(0);
    RunFor(0.7f);
    EXPECT_EQ(RingCount(), 0);
    RunFor(0.5f);
    EXPECT_EQ(RingCount(), 1);

    WaitReady();
    // A Ref does not keep its object alive: it turns empty once the ring is destroyed, which is
    // how the check further down sees that the old ring is gone.
    Ref<ShieldController> ring = Ring();
    Ring()->ForceCompleteWave();  // the next wave's intro starts
    RunFor(0.3f);
    Manager().LeaveGame();
    // Three seconds is well past the end of the interrupted intro, so a ring that was still
    // pending would have appeared.
    RunFor(3.0f);
    EXPECT_EQ(RingCount(), 0);
    EXPECT_FALSE(ring);
    EXPECT_FALSE(Controller().ShieldControllerCurrent());
    EXPECT_TRUE(Controller().InputLocked());
    EXPECT_TRUE(Launcher().m_ProjectileSequence.empty());
    EXPECT_EQ(StateName(), "HOME_STATE");
}

TEST_F(GameplayFlow, TheFinishedRingIsLetGoOfDuringTheIntro) {
    SurfaceCircleWave w = MakeWave({1, 2, 3, 4, 5, 6, 1, 2});
    PlayWaves({&w, &w});
    Ref<ShieldController> first = Ring();
    first->ForceCompleteWave();
    // Two frames are far less than the intro, so the old ring has to go at the wave's end and not
    // when its successor arrives.
    Frames(2);
    EXPECT_FALSE(first);
    EXPECT_FALSE(Controller().ShieldControllerCurrent());
    EXPECT_FALSE(Launcher().m_ShieldController);
    // No ring: no candidates, nothing to throw.
    Launcher().RefreshQueue();
    EXPECT_TRUE(Launcher().m_ProjectileSequence.empty());
    // With an empty queue a throw has to pass without effect, and the next wave must still start
    // normally.
    Controller().ThrowBubble();
    WaitReady();
    EXPECT_TRUE(Ring());
}

TEST_F(GameplayFlow, MissesAfterTheLastPieceCostNoLifeAndTheLevelCompletes) {
    SurfaceCircleWave w = MakeWave({1, 1, 1, 1, 1, 1, 1, 1});
    PlayWaves({&w});
    // The slots are taken while the ring still holds all eight pieces, because broken pieces leave
    // the ring's own list and would shift its indices.
    TakeSlots();
    for (int s = 0; s < 7; ++s) Slot(s).Break({});
    WaitReady();
    const int lives = Lives();
    Projectile& first = ThrowLoaded();
    // A second bubble on its way too (made ready at once, as a forced bomb would be).
    Launcher().SetReadyToLaunch(true);
    Projectile& second = *Launcher().m_ProjectileSequence.front();
    // Thrown through the launcher with the test's own callback, so m_Results holds the result of
    // this bubble alone and not that of the first.
    ASSERT_TRUE(Launcher().Throw([this](bool hit) { m_Results.push_back(hit); }));
    Contact(first, {Slot(7).m_Collider2D.Get()});
    EXPECT_TRUE(Controller().LevelPiecesDone());
    Contact(second, {FaceCollider()});
    // The late bubble is still reported as a miss. Only its cost is dropped: no life, no damage
    // feedback.
    EXPECT_EQ(m_Results, (std::vector<bool>{false}));
    EXPECT_EQ(Lives(), lives);
    EXPECT_EQ(Count("DamageFeedback"), 0);
    EXPECT_EQ(Count("CircleComplete"), 1);
    RunFor(1.1f);
    EXPECT_EQ(StateName(), "LEVEL_COMPLETED_STATE");
}

TEST_F(GameplayFlow, ABubbleStillInFlightWhenItsWaveEndsCostsNoLife) {
    // The wave's ring goes at once when the wave ends: a bubble on its way reaches the face instead.
    SurfaceCircleWave w = MakeWave({1, 1, 1, 1, 1, 1, 1, 1});
    // A second wave keeps the level going, so this covers the end of a wave and not the end of the
    // level.
    PlayWaves({&w, &w});
    const int lives = Lives();
    Projectile& late = ThrowLoaded();
    Ring()->ForceCompleteWave();
    // The bubble flies for real here, for at most 60 frames. It is switched off when it is done,
    // not destroyed, so the reference can still be read afterwards.
    for (int f = 0; f < 60 && late.gameObject().activeSelf(); ++f) Frames(1);
    EXPECT_FALSE(late.gameObject().activeSelf());
    // The hit on the face is counted although no life is lost, which proves that the bubble really
    // arrived.
    EXPECT_EQ(m_Arena.face->faceHits(), 1);
    EXPECT_EQ(Lives(), lives);
    // Bubbles of the new wave count again.
    WaitReady();
    Projectile& next = ThrowLoaded();
    Contact(next, {FaceCollider()});
    EXPECT_EQ(Lives(), lives - 1);
}

TEST_F(GameplayFlow, ALevelNeverStartsWithTheWaveTheLastOneEndedOn) {
    Manager().ChangeState(StatesType::PLAYING_STATE);
    for (int level = 0; level < 6; ++level) {
        // The bound of 20 waves only keeps a level that never finishes from looping forever; the
        // assertion after the loop then reports it.
        SCOPED_TRACE(level);
        // Every wave of the level broken at once.
        for (int wave = 0; wave < 20 && !Controller().LevelPiecesDone(); ++wave) {
            // The ring exists only after the intro, so each wave has to be waited for before it
            // can be completed.
            WaitReady();
            ASSERT_TRUE(Ring());
            Ring()->ForceCompleteWave();
        }
        ASSERT_TRUE(Controller().LevelPiecesDone());
        // Kept before the next load so that the comparison is with the wave that ended this level.
        // Waves are compared by address, not by their contents.
        const SurfaceCircleWave* last = Controller().m_LastWave;
        ASSERT_TRUE(last);
        Controller().LoadLevel(level + 1);
        ASSERT_FALSE(Controller().m_Waves.empty());
        EXPECT_NE(Controller().m_Waves.front(), last);
    }
}

TEST_F(GameplayFlow, APendingCompletionIsDroppedByARestartAndIgnoredOnceLost) {
    SurfaceCircleWave w = MakeWave({1, 1, 1, 1, 1, 1, 1, 1});
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way == 0 ? "restart" : "lost");
        PlayWaves({&w});
        Ring()->ForceCompleteWave();
        // Completion follows about a second after the last piece, so at 0.5 s it is still pending.
        // The further 1.0 s runs past the moment it would have fired.
        RunFor(0.5f);
        if (way == 0)
            Manager().LeaveGame();
        else
            Manager().ChangeState(StatesType::GAME_LOST_STATE);
        // The state is remembered, not spelled out, because leaving and losing end in different
        // states and either one must simply stay.
        const std::string state = StateName();
        RunFor(1.0f);
        EXPECT_EQ(StateName(), state);
    }
}

TEST_F(GameplayFlow, ASlowDownLastsUntilTheNextThrow) {
    SurfaceCircleWave w = MakeWave({1, 2, 3, 4, 5, 6, 1, 2});
    // A level speed of 1.3 tells a return to the level's speed apart from a plain reset to 1.
    PlayWaves({&w, &w}, 1.3f);
    Controller().ThrowBubble();
    // The slow-down is started while the launcher is still busy, so that the next throw is one
    // that gets refused.
    ASSERT_FALSE(Launcher().ReadyToLaunch());
    Controller().PowerUpSlowDown();
    EXPECT_FLOAT_EQ(Controller().TimeScale(), 0.2f);
    Controller().ThrowBubble();  // not ready: nothing happens
    EXPECT_FLOAT_EQ(Controller().TimeScale(), 0.2f);
    WaitReady();
    Controller().ThrowBubble();
    EXPECT_FLOAT_EQ(Controller().TimeScale(), 1.3f);
}

TEST_F(GameplayFlow, OnlyAThrowThatEndsASlowDownSoundsItsEnd) {
    SurfaceCircleWave w = MakeWave({1, 2, 3, 4, 5, 6, 1, 2});
    PlayWaves({&w, &w});
    // Cleared after the wave's start so that the counts below begin at zero. They then add up over
    // the three throws, and the last one must leave SlowDownStop at 1.
    m_Sounds.clear();
    Controller().ThrowBubble();
    EXPECT_EQ(Count("ThrowBall"), 1);
    EXPECT_EQ(Count("SlowDownStop"), 0) << "a plain throw ends no slow-down";
    WaitReady();
    Controller().PowerUpSlowDown();
    EXPECT_EQ(Count("SlowDownStart"), 1);
    Controller().ThrowBubble();
    EXPECT_EQ(Count("SlowDownStop"), 1);
    WaitReady();
    Controller().ThrowBubble();
    EXPECT_EQ(Count("SlowDownStop"), 1);
}

TEST_F(GameplayFlow, EverySecondHitInARowSpawnsARainbow) {
    SurfaceCircleWave w = MakeWave({1, 2, 3, 4, 5, 6, 1, 2});
    SurfaceCircleWave next = MakeWave({1, 1, 1, 1, 1, 1, 1, 1});
    PlayWaves({&w, &next});
    auto rainbows = [this] {
        int n = 0;
        for (auto& o : m_Arena.orbit->m_Objects) n += o && o->m_IsRainbow ? 1 : 0;
        return n;
    };
    std::vector<int> seen;
    for (int i = 0; i < 5; ++i) {
        WaitReady();
        Projectile& p = ThrowLoaded();
        const bool hit = i != 2;  // hit, hit, miss, hit, hit
        ShieldPiece* target = hit ? PieceOf(p.GetColorGroup()) : nullptr;
        // If no piece of the bubble's colour is left the face is used, which makes the throw a
        // miss and shows up in the expected list.
        Contact(p, {target ? target->m_Collider2D.Get() : FaceCollider()});
        seen.push_back(rainbows());
    }
    // Rainbows come with the second and the fifth throw. The list would be the same if the miss
    // did not break the row, since the fourth hit is also an even one; the highest combo of 2, not
    // 4, shows that it does.
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 1, 1, 2}));
    EXPECT_EQ(m_Arena.score->maxCombo(), 2);
}

TEST_F(GameplayFlow, SpaceThrowsOnlyWhileTheGameplayIsInFront) {
    SurfaceCircleWave w = MakeWave({1, 2, 3, 4, 5, 6, 1, 2});
    PlayWaves({&w, &w});
    // Presses space for one frame and tells whether the loaded bubble left the front of the queue.
    // With nothing loaded the answer is false.
    auto spaceThrows = [this] {
        Ref<Projectile> loaded = Launcher().m_ProjectileSequence.empty() ? nullptr : Launcher().m_ProjectileSequence.front();
        Input::QueueKeyDown(KeyCode::Space);
        Frames(1);
        return loaded && (Launcher().m_ProjectileSequence.empty() || Launcher().m_ProjectileSequence.front() != loaded);
    };
    ASSERT_TRUE(Controller().m_GameplayScreen);
    Manager().ChangeState(StatesType::SETTINGS_STATE);
    Frames(1);
    EXPECT_FALSE(spaceThrows());
    Manager().ChangeState(StatesType::PLAYING_STATE);
    WaitReady();
    EXPECT_TRUE(spaceThrows());
}

TEST_F(GameplayFlow, TwoMissesInARowLeaveTheCameraWhereItWas) {
    GameObject& camera = scene().CreateGameObject("Camera");
    camera.transform().SetPosition({0, 0, -10});
    Controller().m_Camera = &camera.transform();
    // The camera is handed to the controller before the wave starts and stands at a known place,
    // which the final comparison uses.
    SurfaceCircleWave w = MakeWave({1, 2, 3, 4, 5, 6, 1, 2});
    PlayWaves({&w, &w});
    Controller().Kill();
    RunFor(0.1f);
    // The second miss comes 0.1 s after the first. An effect that took the camera's momentary
    // position as its rest position would leave it displaced at the end.
    Controller().Kill();
    RunFor(1.0f);
    EXPECT_EQ(camera.transform().position(), Vector3(0, 0, -10));
}

TEST_F(GameplayFlow, PowerUpsWaitForAReadyWaveAndEndQuietlyWithTheLevel) {
    SurfaceCircleWave w = MakeWave({1, 2, 3, 4, 5, 6, 1, 2});
    Manager().ChangeState(StatesType::PLAYING_STATE);
    // During the intro there is no bubble for a bomb, nothing to slow.
    EXPECT_FALSE(Controller().PowerUpsInteractable());
    Controller().PowerUpBomb();
    Controller().PowerUpSlowDown();
    EXPECT_EQ(Count("BombActiveLoop") + Count("SlowDownLoop"), 0);
    // Replaces the waves of the level that is still in its intro with known ones.
    Controller().PlayWaves({&w, &w}, 1.0f);
    WaitReady();
    EXPECT_TRUE(Controller().PowerUpsInteractable());
    // Both power-ups are used on the same bubble: neither may cancel the other.
    Controller().PowerUpSlowDown();
    Controller().PowerUpBomb();
    EXPECT_FLOAT_EQ(Controller().TimeScale(), 0.2f);
    EXPECT_EQ(Launcher().m_ProjectileSequence.front()->CurrentType(), ProjectileType::BOMB);
    // The wave ends: the controls stay off until the next wave is ready.
    Ring()->ForceCompleteWave();
    EXPECT_FALSE(Controller().PowerUpsInteractable());
    RunFor(0.5f);
    EXPECT_FALSE(Controller().PowerUpsInteractable());
    WaitReady();
    EXPECT_TRUE(Controller().PowerUpsInteractable());
    // A restart ends the slow-down without its closing sound.
    Controller().PowerUpSlowDown();
    // Cleared after the slow-down has begun, so only sounds made by leaving can be counted.
    m_Sounds.clear();
    Manager().LeaveGame();
    EXPECT_FLOAT_EQ(Controller().TimeScale(), 1.0f);
    EXPECT_EQ(Count("SlowDownStop"), 0);
    EXPECT_FALSE(Controller().PowerUpsInteractable());
}

TEST_F(GameplayFlow, GivingUpReportsTheDifficultyOfTheWaveBeingPlayed) {
    AllowAnalytics();
    Manager().ChangeState(StatesType::PLAYING_STATE);
    WaitReady();
    ASSERT_FALSE(Controller().m_WavesDifficultyScales.empty());
    // Read before leaving, while the list still describes the level. No wave has been finished
    // yet, so the first entry is the one being played.
    const int difficulty = static_cast<int>(Controller().m_WavesDifficultyScales.front());
    Manager().LeaveGame();
    Frames(1);
    bool found = false;
    for (const auto& line : AnalyticsLines())
        if (line["name"] == "lastwave_loss") {
            found = true;
            // Searches the event's text for the value, so the test does not depend on how deep the
            // parameter is nested.
            EXPECT_NE(line.dump().find("\"waveDifficultyID\":" + std::to_string(difficulty)), std::string::npos) << line.dump();
        }
    // Without this the test would pass when no such event was written at all.
    EXPECT_TRUE(found);
}

}  // namespace
}  // namespace playtest

namespace playtest {
namespace {

/// Whole levels of the shipped content, played by throwing whenever the preview promises a hit.
class ShippedLevels : public GameplayFixture {
protected:
    void SetUp() override {
        GameplayFixture::SetUp();
        BuildGame(50);
    }
    /// Plays until the level is completed (true) or `seconds` pass.
    bool PlayLevel(float seconds) {
        // Counts game time at 60 frames a second, so 240 seconds are at most 14400 frames.
        for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
            if (StateName() == "LEVEL_COMPLETED_STATE") return true;
            GameplayController::ThrowPreview preview = Controller().PreviewThrow();
            // After more than 600 frames without a throw, 10 s, the bubble is thrown whatever the
            // preview says. A miss may cost a life, but the play does not stall on a colour that
            // never comes into reach.
            if (preview.canThrow && (preview.wouldHit || m_Waited > 600)) {
                Controller().ThrowBubble();
                ++m_Throws;
                m_Waited = 0;
            } else {
                ++m_Waited;
            }
            Frames(1);
        }
        return false;
    }
    // Both carry over between calls within a test, so m_Throws in a failure message is the total
    // over the waves played so far.
    int m_Throws = 0, m_Waited = 0;
};

TEST_F(ShippedLevels, TheContentCheckKnowsWhichSlotTheRingTemplateBringsBelowTheLauncher) {
    for (int slot = 1; slot <= 8; ++slot) {
        SurfaceCircleAnimationPattern turn;
        // The ring makes the turn in 0.2 s and then holds still for 100 s, so it is not moving
        // when the piece is looked up.
        turn.m_AnimationSequence = {{SurfaceCircleWave::TurnBringingSlotBelowLauncher(slot), 0.2f, Ease::Linear},
                                    {0.0f, 100.0f, Ease::Linear}};
        SurfaceCircleWave wave = MakeWave({1, 1, 1, 1, 1, 1, 1, 1}, {&turn});
        PlayWaves({&wave});
        // Half a second: past the 0.2 s turn and far from the end of the hold.
        Frames(30);
        ShieldController* ring = Ring();
        ASSERT_TRUE(ring);
        // Straight below the centre, where the launcher throws.
        EXPECT_EQ(ring->PieceAtWorldAngle(-90.0f), ring->m_ShieldPieces.at(static_cast<size_t>(slot - 1)).Get())
            << "slot " << slot;
    }
}

TEST_F(ShippedLevels, EveryShippedWaveCanBePlayedToItsEnd) {
    int played = 0;
    for (const auto& wave : m_Content->m_Waves) {
        SCOPED_TRACE(wave->m_Name);
        // Enters the playing state anew for each wave, since the previous round ended in the
        // completed state. The level this loads is then replaced by the single wave under test.
        Manager().ChangeState(TarvelFramework::StatesType::PLAYING_STATE);
        Frames(1);
        Controller().PlayWaves({wave.get()}, 1.0f);
        // Makes the sound counts below belong to this wave alone.
        m_Sounds.clear();
        ASSERT_TRUE(PlayLevel(240.0f)) << "throws " << m_Throws << " lives " << Lives() << " state " << StateName()
                                       << " pieces left " << (Ring() ? static_cast<int>(Ring()->m_ShieldPieces.size()) : -1)
                                       << " hits " << Count("ColorPieceCollected") << " faces " << m_Arena.face->faceHits();
        // Completion has to come from eight collected pieces, one ring's worth, and with one
        // closing sound.
        EXPECT_EQ(m_Arena.face->count(), 8);
        EXPECT_EQ(Count("CircleComplete"), 1);
        ++played;
    }
    EXPECT_EQ(played, static_cast<int>(m_Content->m_Waves.size()));
}

}  // namespace
}  // namespace playtest
