#include <gtest/gtest.h>

#include "engine/render/TrailRenderer.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;

namespace {

class RenderTrail : public rendertest::RenderScene {
protected:
    TrailRenderer& MakeTrail() {
        auto& o = scene().CreateGameObject("Spike");
        o.transform().SetPosition({-4, 0});
        auto& t = o.AddComponent<TrailRenderer>();
        t.SetTime(0.25f);
        t.SetStartWidth(0.4f);
        t.SetEndWidth(0.4f);
        t.SetStartColor({1, 0, 0, 1});
        t.SetEndColor({1, 0, 0, 0});
        return t;
    }
    /// Moves the trail's object by `dx` world units per frame.
    void Move(TrailRenderer& t, int frames, float dx) {
        for (int i = 0; i < frames; ++i) {
            t.transform().Translate({dx, 0, 0});
            Frames(1);
        }
    }
};

TEST_F(RenderTrail, KeepsPointsForItsTimeThenLetsThemGo) {
    auto& t = MakeTrail();
    Move(t, 30, 0.1f);  // 6 units per second
    // Only the last quarter second is kept: about 15 points, the oldest 1.5 units behind the head.
    EXPECT_NEAR(t.positionCount(), 15, 1);
    float head = t.transform().position().x;
    EXPECT_NEAR(head - t.GetPosition(0).x, 1.5f, 0.15f);

    // Standing still adds nothing and the old points age out (a resting trail keeps only its head).
    Frames(20);
    EXPECT_LE(t.positionCount(), 1);

    // Clear drops every point; not emitting, moving leaves none.
    t.Clear();
    EXPECT_EQ(t.positionCount(), 0);
    t.SetEmitting(false);
    Move(t, 10, 0.1f);
    EXPECT_EQ(t.positionCount(), 0);
    t.SetEmitting(true);
    Move(t, 5, 0.1f);
    EXPECT_NEAR(t.positionCount(), 5, 1);
}

TEST_F(RenderTrail, DrawsARibbonBehindTheHeadThatFadesTowardsTheTail) {
    auto& t = MakeTrail();
    Move(t, 30, 0.1f);
    Draw();
    float head = t.transform().position().x;
    Color32 nearHead = PixelAtWorld({head - 0.1f, 0});
    Color32 middle = PixelAtWorld({head - 0.75f, 0});
    Color32 nearTail = PixelAtWorld({head - 1.35f, 0});
    EXPECT_GT(nearHead.r, 220) << Str(nearHead);
    EXPECT_GT(nearHead.r, middle.r);
    EXPECT_GT(middle.r, nearTail.r);
    EXPECT_NEAR(middle.r, 128, 40) << Str(middle);
    EXPECT_EQ(PixelAtWorld({head - 2.0f, 0}), kBackground32);  // past the tail
    EXPECT_EQ(PixelAtWorld({head + 0.3f, 0}), kBackground32);  // ahead of the head
    // 0.4 units wide: covered 0.15 off the path, not 0.3 off it.
    EXPECT_GT(PixelAtWorld({head - 0.2f, 0.15f}).r, 200);
    EXPECT_EQ(PixelAtWorld({head - 0.2f, 0.3f}), kBackground32);

    t.Clear();
    t.SetEmitting(false);
    Draw();
    EXPECT_EQ(PixelAtWorld({head - 0.1f, 0}), kBackground32);
}

}  // namespace
