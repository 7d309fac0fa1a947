#include <gtest/gtest.h>

#include "app/GameAutoPlayView.h"
#include "game/model/AudioIds.h"
#include "tests/game/play/GameplayFixture.h"

namespace playtest {
namespace {

using namespace engine;

/// The built-in player's view of the real arena, checked against what real throws then meet.
class AutoPlayView : public GameplayFixture {
protected:
    void SetUp() override {
        GameplayFixture::SetUp();
        BuildGame(1000);
        Scene::CreationScope pass(scene());
        m_View = &scene().CreateGameObject("View").AddComponent<app::GameAutoPlayView>();
        m_View->m_Controller = &Controller();
    }
    app::GameAutoPlayView* m_View = nullptr;
};

// The view's word on the spikes decides which throws are made, and the spikes the bubbles then meet must
// agree with it: none while it says the way is clear.
TEST_F(AutoPlayView, SaysWhetherASpikeWillCrossTheBubblesWay) {
    struct Case {
        const char* what;
        bool throwIntoSpikes;
    };
    for (const Case c : {Case{"throwing only while the way is clear", false}, Case{"throwing only into a spike", true}}) {
        SCOPED_TRACE(c.what);
        SurfaceCircleAnimationPattern spin;
        spin.m_AnimationSequence = {{90, 1.0f, Ease::InOutSine}, {-45, 0.6f, Ease::Linear}};
        // Spikes of both directions and speeds, the slowest barely slower than a throw's flight.
        SurfaceCircleWave wave = MakeWave({1, 1, 1, 1, 1, 1, 1, 1}, {&spin}, {2.0f, -3.0f, 1.2f});
        PlayWaves({&wave, &wave, &wave, &wave}, 1.4f);
        m_Sounds.clear();
        Frames(120);  // the spikes grow in
        int throws = 0;
        for (int f = 0; f < 60 * 90 && throws < 10; ++f) {
            const auto orbit = m_View->OrbitAhead(0.0f);
            if (Launcher().ReadyToLaunch() && !Controller().InputLocked() && !orbit.rainbowInPath &&
                orbit.spikeInPath == c.throwIntoSpikes) {
                Controller().ThrowBubble();
                ++throws;
                Frames(30);  // its flight and its outcome
                if (!Ring()) WaitReady();
            } else {
                Frames(1);
            }
        }
        ASSERT_EQ(throws, 10);
        // The view leaves a little room around a spike, so a throw it warns of may just graze past.
        if (c.throwIntoSpikes)
            EXPECT_GE(Count(AudioIds::EnemyCollision), throws / 2);
        else
            EXPECT_EQ(Count(AudioIds::EnemyCollision), 0);
        Manager().ChangeState(TarvelFramework::StatesType::HOME_STATE);
        Frames(60);
    }
}

// A rainbow crossing the bubble's way is collected by it: the view says so before the throw.
TEST_F(AutoPlayView, SaysWhenARainbowWillBeCollected) {
    SurfaceCircleWave wave = MakeWave({1, 1, 1, 1, 1, 1, 1, 1});
    PlayWaves({&wave, &wave}, 1.0f);
    m_Arena.orbit->AddRainbow(1.5f, 60.0f, 0.0f);
    Frames(60);  // it grows in
    int said = 0;
    for (int f = 0; f < 60 * 30 && Count(AudioIds::RainbowCollision) == 0; ++f) {
        const auto orbit = m_View->OrbitAhead(0.0f);
        EXPECT_FALSE(orbit.spikeInPath);
        if (orbit.rainbowInPath && Launcher().ReadyToLaunch()) {
            ++said;
            Controller().ThrowBubble();
            Frames(30);
        } else {
            Frames(1);
        }
    }
    EXPECT_EQ(said, 1) << "the first throw the view promised collected it";
    EXPECT_EQ(Count(AudioIds::RainbowCollision), 1);
}

// A look keeps the throw preview only while it lasts: every new look sees the ring where it stands then.
TEST_F(AutoPlayView, EachLookSeesTheRingWhereItStandsThen) {
    SurfaceCircleAnimationPattern spin;
    spin.m_AnimationSequence = {{360, 2.0f, Ease::Linear}};
    SurfaceCircleWave wave = MakeWave({1, 2, 3, 4, 1, 2, 3, 4}, {&spin});
    PlayWaves({&wave}, 1.0f);
    int changes = 0, last = -1;
    for (int f = 0; f < 120; ++f) {
        m_View->BeginLook();
        const auto first = m_View->NextPiece(0.0f);
        const auto again = m_View->NextPiece(0.0f);
        m_View->EndLook();
        const GameplayController::ThrowPreview preview = Controller().PreviewThrow();
        // Over a gap between pieces the bubble would meet none.
        const int seen = first.exists ? first.color : 0;
        const int standing = preview.piece ? static_cast<int>(preview.piece->GetShieldInfo()->m_ColorGroup) : 0;
        EXPECT_EQ(seen, standing) << "frame " << f;
        EXPECT_EQ(again.exists ? again.color : 0, seen);
        changes += seen != last;
        last = seen;
        Frames(1);
    }
    EXPECT_GE(changes, 4) << "the ring turned a whole round under the looks";
}

}  // namespace
}  // namespace playtest
