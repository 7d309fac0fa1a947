/*
 * Checks the look of the playing screen on the program's own world: the layout of HUD and arena,
 * the face's expressions and the picture rendered for a wide window. SetUp builds the world and
 * starts a level of two waves. The layout test brings UI corners and world positions into design
 * pixels through the camera, where y grows upwards, so that both can be compared. The last test
 * renders off screen and reads single pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "app/GameScene.h"
#include "app/gameplay/GameplayScreenTemplate.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/ui/Canvas.h"
#include "game/view/GameplayScreen.h"
#include "tests/game/play/GameplayFixture.h"

namespace {

using namespace engine;

/// The program's own world (camera, background, arena) with its real playing screen.
class GameplayLookTest : public playtest::GameplayFixture {
protected:
    void SetUp() override {
        GameplayFixture::SetUp();
        Build([this] {
            m_World = app::GameWorld::Build(scene(), *m_Content);
            m_Arena = m_World.arena;
            m_Playing->m_InitialLives = 20;
            m_Playing->m_Template = m_World.PlayingScreen(*m_Content);
        });
        Frames(1);
        SurfaceCircleWave w = playtest::MakeWave({1, 2, 3, 4, 5, 6, 1, 2}, {}, {0.0f, 180.0f});
        // PlayWaves is given the wave's address, so the wave is kept in a member that outlives
        // SetUp. It is played twice, and two waves of eight pieces make the goal of 16 that the
        // face test relies on.
        m_Wave = w;
        PlayWaves({&m_Wave, &m_Wave});
    }
    TarvelFramework::GameplayScreen& Screen() { return *ScreenOf<TarvelFramework::GameplayScreen>(*m_Playing); }
    Camera& Cam() { return *m_World.camera; }

    /// A UI element's rectangle in design pixels, where the camera shows it.
    Rect DesignRect(const RectTransform& t) {
        Vector3 c[4];
        t.GetWorldCorners(c);
        CanvasWorldMap map;
        EXPECT_TRUE(Canvas::WorldMapFor(t, map));
        // The corners go from canvas to world to design pixels. The smallest and largest
        // coordinates are taken afterwards, so the result does not depend on the order of the
        // corners.
        for (Vector3& p : c) {
            const Vector2 d = Cam().WorldToDesign(map.ToWorld(p));
            p = {d.x, d.y, 0};
        }
        const float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
        const float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
        return {x0, y0, x1 - x0, y1 - y0};
    }
    Rect Element(const char* path) {
        Transform* t = Screen().transform().Find(path);
        // A wrong path is reported here and yields an empty rectangle, so the test can go on to
        // check the remaining elements.
        EXPECT_TRUE(t && t->IsRect()) << path;
        return t && t->IsRect() ? DesignRect(static_cast<const RectTransform&>(*t)) : Rect{};
    }
    static bool Overlap(const Rect& a, const Rect& b) {
        // Rectangles that merely touch do not overlap: one ending at x = 10 and one starting at 10
        // are clear of each other.
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    }
    static bool OnScreen(const Rect& r) { return r.x >= 0 && r.y >= 0 && r.x + r.width <= 1080 && r.y + r.height <= 1920; }

    app::GameWorld m_World;
    SurfaceCircleWave m_Wave;
};

TEST_F(GameplayLookTest, TheHudBandsKeepClearOfTheRingAndEverythingStaysOnTheScreen) {
    const float ppu = Cam().designPixelsPerUnit();
    const Vector2 face = Cam().WorldToDesign(m_Arena.face->transform().position());
    // The orbit with its spikes (their reach beyond the orbit line) is the widest part of the arena.
    const float reach = (app::GameplayLayout::OrbitRadius + 0.25f) * ppu;
    const float orbitTop = face.y + reach, orbitBottom = face.y - reach;
    EXPECT_GE(2 * reach / 1080.0f, 0.8f) << "the arena fills the width";
    EXPECT_LE(2 * reach / 1080.0f, 0.9f) << "with a margin at the sides";

    for (const char* hud : {"Score", "Best", "LevelProgress", "Lives", "SettingsButton", "WaveInfo"}) {
        const Rect r = Element(hud);
        EXPECT_TRUE(OnScreen(r)) << hud;
        // An element may reach up to 60 pixels below the top of the spikes, where the round orbit
        // leaves room towards the corners. The next check still keeps it above the orbit line
        // itself.
        EXPECT_GE(r.y, orbitTop - 60.0f) << hud << " sits in the band above the ring and its orbit";
        EXPECT_GE(r.y, face.y + app::GameplayLayout::OrbitRadius * ppu) << hud << " stays off the orbit line";
    }
    const Rect bomb = Element("BombPowerUp"), slow = Element("SlowDownPowerUp");
    for (const Rect& r : {bomb, slow}) {
        EXPECT_TRUE(OnScreen(r));
        EXPECT_LT(r.y + r.height, orbitBottom) << "the power-ups sit in the band below the ring";
    }
    // The launcher stands in the power-up row, and no waiting bubble hides under a button.
    const float queueRadius = app::GameplayLayout::BubbleRadius * app::GameplayLayout::QueueScale /
                              app::GameplayLayout::LoadedScale * ppu;
    // A waiting bubble is drawn smaller than the loaded one, so its radius is scaled by the ratio
    // of the two scales. It is then treated as a square, which is slightly stricter than the
    // circle.
    for (const auto& place : Launcher().m_ProjectileQueueLoaders) {
        const Vector2 p = Cam().WorldToDesign(place->position());
        const Rect bubble{p.x - queueRadius, p.y - queueRadius, 2 * queueRadius, 2 * queueRadius};
        EXPECT_TRUE(OnScreen(bubble));
        EXPECT_FALSE(Overlap(bubble, bomb) || Overlap(bubble, slow)) << "queue place at " << p.x << "," << p.y;
        EXPECT_LT(bubble.y + bubble.height, orbitBottom);
    }
    EXPECT_NEAR(Cam().WorldToDesign(Launcher().transform().position()).y, bomb.y + bomb.height * 0.5f, 1.0f);

    // The face on the screen is as large as the world face the bubbles meet.
    const Rect picture = Element("Face/FaceObject/Picture");
    EXPECT_NEAR(picture.width, 2 * app::GameplayLayout::FaceRadius * ppu, 1.0f);
    EXPECT_NEAR(picture.x + picture.width * 0.5f, face.x, 1.0f);
    EXPECT_NEAR(picture.y + picture.height * 0.5f, face.y, 1.0f);
}

TEST_F(GameplayLookTest, TheFaceExpressionFollowsTheProgressAndWincesAtALostLife) {
    FaceController& face = *m_Arena.face;
    FaceView& view = *Screen().m_FaceView;
    ASSERT_TRUE(view.m_ImageExpression);
    const auto& faces = *view.m_FaceUIDescriptor;
    ASSERT_EQ(faces.m_FaceExpressions.size(), faces.m_FaceSprites.size());
    for (size_t i = 0; i + 1 < faces.m_FaceExpressions.size(); ++i)
        EXPECT_NE(faces.m_FaceExpressions[i], faces.m_FaceExpressions[i + 1]) << "stage " << i << " looks like the next";
    auto shown = [&] { return view.m_ImageExpression->composedSprite(); };

    const int goal = face.goal();
    ASSERT_EQ(goal, 16);
    EXPECT_EQ(shown(), faces.m_FaceExpressions.front()) << "a level starts worried";
    std::vector<size_t> stages;
    // Stops one point short of the goal, so the last expression seen is the one before the full
    // face; the full face is checked at the end.
    for (int p = 1; p < goal; ++p) {
        face.PieceCollected(1);
        // The search finds the first match, so an expression reused for a later stage would map to
        // the earlier index and break the rising order checked below.
        const auto it = std::find(faces.m_FaceExpressions.begin(), faces.m_FaceExpressions.end(), shown());
        ASSERT_NE(it, faces.m_FaceExpressions.end());
        stages.push_back(static_cast<size_t>(it - faces.m_FaceExpressions.begin()));
    }
    EXPECT_TRUE(std::is_sorted(stages.begin(), stages.end())) << "the face only cheers up as the level fills";
    EXPECT_EQ(stages.back(), faces.m_FaceExpressions.size() - 2);

    // A lost life: the face winces, a piece broken meanwhile waits for the wince to end.
    const auto before = shown();
    Controller().Kill();
    EXPECT_EQ(shown(), faces.m_HurtExpression);
    RunFor(TarvelFramework::GameplayScreen::HURT_SECONDS * 0.5f);
    EXPECT_EQ(shown(), faces.m_HurtExpression);
    // Together with the wait above this makes 1.1 times the wince's length, just past its end.
    RunFor(TarvelFramework::GameplayScreen::HURT_SECONDS * 0.6f);
    EXPECT_EQ(shown(), before) << "the wince ends";
    face.PieceCollected(1);
    EXPECT_EQ(shown(), faces.m_FaceExpressions.back()) << "delighted when the level is full";
}

TEST_F(GameplayLookTest, ALandscapeWindowShowsTheBackgroundBesideTheDesignArea) {
    auto backend = SdlRenderBackend::CreateOffscreen(1920, 1080);
    if (!backend) GTEST_SKIP() << "no off-screen renderer";
    auto& render = scene().System<RenderSystem>();
    render.AttachBackend(std::move(backend));
    // The ordinary frames need no drawing here; the picture comes from RenderToImage.
    render.SetDrawOnlyForScreenshots(true);
    Frames(1);
    Image image;
    ASSERT_TRUE(render.RenderToImage(image));
    // Setting this variable to a directory keeps the picture for viewing by eye; the checks do not
    // depend on it.
    if (const char* dir = std::getenv("RINGSHOT_TEST_SHOTS")) image.SavePng(std::string(dir) + "/gameplay-landscape.png");

    // The design area is 607 px wide in the middle; the bars are 656 px on either side.
    const Color32 black = Color32::From(RenderSettings::kLetterboxColor);
    // Allows four levels of difference in each channel, enough for rounding in the gradient but
    // not for a different colour.
    auto near = [](Color32 a, Color32 b) { return std::abs(a.r - b.r) <= 4 && std::abs(a.g - b.g) <= 4 && std::abs(a.b - b.b) <= 4; };
    for (int y : {20, 540, 1060}) {
        // The gradient runs from top to bottom: a bar shows the colour of the design area's edge on its row.
        const Color32 edge = image.GetPixel(660, y);
        for (int x : {10, 400, 1500, 1910}) {
            const Color32 bar = image.GetPixel(x, y);
            // A dark bar is accepted only where the design area's own edge is just as dark on that
            // row.
            EXPECT_FALSE(near(bar, black) && !near(edge, black)) << x << "," << y << " is bare";
            EXPECT_TRUE(near(bar, edge)) << x << "," << y;
        }
    }
    // Matching the edge row by row would also hold for a single flat colour, so top and bottom
    // must differ as well.
    EXPECT_FALSE(near(image.GetPixel(10, 20), image.GetPixel(10, 1060))) << "the bars show the gradient, not a flat fill";
}

}  // namespace
