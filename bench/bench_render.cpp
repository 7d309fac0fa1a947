/*
 * Measures the cost of whole frames, from component updates to drawing, at 540 × 960. Two
 * benchmarks share a hand-built scene of ring, bubbles, spikes, particles and HUD: one draws it
 * with the software backend, the other swaps in a backend that draws nothing, so the difference
 * between them is roughly the cost of rasterising. A third runs the real game with its drawing
 * shortcuts off or on. Each first plays untimed frames to reach a steady state, then times one
 * frame per iteration and reads the render statistics of the frames drawn.
 */
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/IOverlayDrawer.h"
#include "engine/render/Painter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/render/TrailRenderer.h"


#include "bench/support/AllocationCounter.h"
#include "bench/support/GameRun.h"

namespace {

using namespace engine;

/// The HUD of a gameplay frame: ten labels in design space.
class Hud : public IOverlayDrawer {
public:
    // Text and style are set once here, so a frame only draws the labels and does not set their
    // text again.
    Hud() {
        const char* texts[] = {"LEVEL 12", "SCORE 12840", "x3 COMBO", "+150", "WAVE 3/5",
                               "BEST 20410", "LIVES 3", "SLOW", "BOMB", "Tap to throw"};
        for (int i = 0; i < 10; ++i) {
            m_Labels[i].SetText(texts[i]);
            m_Labels[i].SetStyle({.size = i < 2 ? 64.0f : 44.0f});
        }
    }
    int OverlayOrder() const override { return 0; }
    void DrawOverlay(Painter& p) override {
        for (int i = 0; i < 10; ++i) {
            // Lays the labels out in two columns and five rows, filling downwards. Label 0 lands
            // at (40, 1780) and label 9 at (560, 1420); i / 2 has to stay an integer division to
            // give the row.
            Rect box{40.0f + (i % 2) * 520.0f, 1780.0f - (i / 2) * 90.0f, 480.0f, 80.0f};
            m_Labels[i].Draw(p, box, Affine2::Identity(), Color::White());
        }
    }

private:
    TextLabel m_Labels[10];
};

/// The ring turns and the spikes orbit, as in play.
class Orbit : public Component {
public:
    std::vector<Transform*> spikes;
    // Must be set before the first Tick(), because Update() uses it without a check. An empty
    // spikes list is fine.
    Transform* ring = nullptr;
    void Update() override {
        // Advances by a fixed step equal to the one the benchmarks pass to Tick(), so frame k
        // shows the same pose in every run.
        m_Time += 1.0f / 60.0f;
        ring->SetLocalEulerAngles({0, 0, m_Time * 40.0f});
        for (size_t i = 0; i < spikes.size(); ++i) {
            // Spikes turn at 1.5 radians a second, a quarter turn apart, around the ring's centre
            // at (0, 2). At time 0, spike 1 would stand at (0, 6.2).
            float a = m_Time * 1.5f + static_cast<float>(i) * Mathf::PI * 0.5f;
            spikes[i]->SetPosition({4.2f * std::cos(a), 2.0f + 4.2f * std::sin(a)});
        }
    }

private:
    float m_Time = 0;
};

// Fills an empty scene with the frame to measure, including a software backend. A caller that
// wants another backend has to attach it afterwards.
void BuildGameplayFrame(Scene& scene, Hud& hud) {
    auto& render = scene.System<RenderSystem>();
    render.AttachBackend(SdlRenderBackend::CreateOffscreen(540, 960));
    render.AddOverlay(hud);
    scene.CreateGameObject("Main Camera").AddComponent<Camera>();

    auto& bg = scene.CreateGameObject("Background").AddComponent<SpriteRenderer>();
    bg.SetSprite(Sprite::Box({11.8f, 20.2f}));
    // Far below the orders used by the other sprites, so the background is drawn behind them.
    bg.SetSortingOrder(-100);
    bg.material().SetColor(Material::kColorTop, {0.20f, 0.10f, 0.40f});
    bg.material().SetColor(Material::kColorBottom, {0.05f, 0.20f, 0.30f});
    bg.material().SetFloat(Material::kCenter, 0.4f);

    const Color palette[8] = {{1, 0.3f, 0.3f}, {1, 0.7f, 0.2f}, {1, 1, 0.3f},    {0.3f, 1, 0.4f},
                              {0.3f, 0.8f, 1}, {0.4f, 0.4f, 1}, {0.8f, 0.4f, 1}, {1, 0.5f, 0.8f}};
    // Goes with palette by index: entry i gives the icon of ring piece i, and the bubbles below
    // pick colour and icon with one shared index too.
    const ShapeKind icons[8] = {ShapeKind::Star,   ShapeKind::Heart,   ShapeKind::Diamond, ShapeKind::Triangle,
                                ShapeKind::Circle, ShapeKind::Rectangle, ShapeKind::Cross, ShapeKind::Polygon};
    // Sets sides and innerRatio for every kind, so one helper serves all eight icons; only the
    // star gets its own ratio.
    auto iconSprite = [&](int i, float size) {
        Sprite s;
        s.kind = icons[i];
        s.size = {size, size};
        s.sides = 6;
        s.innerRatio = icons[i] == ShapeKind::Star ? 0.45f : 0.34f;
        return s;
    };
    auto& ring = scene.CreateGameObject("Ring");
    ring.transform().SetPosition({0, 2});
    for (int i = 0; i < 8; ++i) {
        auto& piece = scene.CreateGameObject("Piece", &ring.transform());
        piece.transform().SetLocalPosition({0, 0});
        auto& r = piece.AddComponent<SpriteRenderer>();
        // The pieces all stay at the ring's centre and carry their angle in the shape. Piece 0
        // runs from 1.5° to 43.5° and piece 1 starts at 46.5°, which leaves gaps of 3°.
        r.SetSprite(Sprite::RingSectorShape(3.0f, 2.3f, i * 45.0f + 1.5f, 42.0f));
        r.SetColor(palette[i]);
        // The middle of the piece: 1.5° plus half of 42° is 22.5°. The radius of 2.65 is likewise
        // halfway between 2.3 and 3.0, so the icon sits centred on its piece.
        float a = (i * 45.0f + 22.5f) * Mathf::Deg2Rad;
        auto& icon = scene.CreateGameObject("Icon", &piece.transform());
        icon.transform().SetLocalPosition({2.65f * std::cos(a), 2.65f * std::sin(a)});
        auto& ir = icon.AddComponent<SpriteRenderer>();
        ir.SetSprite(iconSprite(i, 0.45f));
        // One above the piece's order, so the icon is not hidden by the piece it lies on.
        ir.SetSortingOrder(1);
    }
    scene.CreateGameObject("Face").AddComponent<SpriteRenderer>().SetSprite(Sprite::Circle(3.6f));
    scene.Find("Face")->transform().SetPosition({0, 2});

    for (int i = 0; i < 4; ++i) {  // the bubble queue
        auto& b = scene.CreateGameObject("Bubble");
        // Bubble 0 is the next to throw: one unit higher than the others and larger. The rest wait
        // in a row at y = -6.5.
        b.transform().SetPosition({-1.5f + i * 1.0f, -6.5f + (i == 0 ? 1.0f : 0.0f)});
        auto& br = b.AddComponent<SpriteRenderer>();
        br.SetSprite(Sprite::Circle(i == 0 ? 0.9f : 0.6f));
        // Every second entry is taken, 0, 2, 4 and 6, which stays inside the eight-entry tables
        // for four bubbles.
        br.SetColor(palette[i * 2]);
        auto& bi = scene.CreateGameObject("Icon", &b.transform());
        auto& bir = bi.AddComponent<SpriteRenderer>();
        bir.SetSprite(iconSprite(i * 2, i == 0 ? 0.45f : 0.3f));
        bir.SetSortingOrder(1);
    }

    auto& orbit = scene.CreateGameObject("Orbit").AddComponent<Orbit>();
    // Orbit gets its targets here, before any Tick() can run its Update().
    orbit.ring = &ring.transform();
    for (int i = 0; i < 4; ++i) {
        auto& s = scene.CreateGameObject("Spike");
        s.AddComponent<SpriteRenderer>().SetSprite(Sprite::StarShape(4, 0.5f, 0.4f));
        auto& t = s.AddComponent<TrailRenderer>();
        // At 60 frames a second this keeps 24 frames of movement in each trail, so the trails
        // reach full length early in the warm-up.
        t.SetTime(0.4f);
        t.SetStartWidth(0.3f);
        t.SetStartColor({1, 0.3f, 0.3f, 0.6f});
        t.SetEndColor({1, 0.3f, 0.3f, 0.0f});
        orbit.spikes.push_back(&s.transform());
    }

    auto& fx = scene.CreateGameObject("Burst");
    fx.transform().SetPosition({0, -2});
    auto& ps = fx.AddComponent<ParticleSystem>();
    ps.main().loop = true;
    ps.main().startLifetime = 1.0f;
    ps.main().startSpeed = {1.0f, 3.0f};
    ps.main().startSize = {0.1f, 0.25f};
    ps.main().startColor = {1, 0.8f, 0.3f};
    ps.emission().rateOverTime = 200;  // about 200 alive at any time
}

void BM_GameplayFrameSoftware540x960(benchmark::State& state) {
    Scene scene;
    Hud hud;
    BuildGameplayFrame(scene, hud);
    for (int i = 0; i < 300; ++i) scene.Tick(1.0f / 60.0f);  // warm: trails full, particles alive, text cached
    long allocationsBefore = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        // The starting count is read inside the first iteration, so allocations made while the
        // timed loop is being set up are left out.
        if (frames == 0) allocationsBefore = benchsupport::AllocationCount();
        scene.Tick(1.0f / 60.0f);
        ++frames;
    }
    const long allocations = benchsupport::AllocationCount() - allocationsBefore;  // before the counters map allocates
    // These figures describe the last frame only, while allocs/frame is an average over all timed
    // frames.
    const auto& stats = scene.System<RenderSystem>().lastFrameStats();
    state.counters["renderers"] = stats.renderers;
    state.counters["triangles"] = stats.painter.triangles;
    state.counters["batches"] = stats.painter.batches;
    state.counters["allocs/frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    state.SetItemsProcessed(frames);
}
BENCHMARK(BM_GameplayFrameSoftware540x960)->Unit(benchmark::kMillisecond);

// The painter alone: tessellating and batching the same frame's shapes, without rasterising.
class NullBackend : public RenderBackend {
public:
    // The same size as the software target, so both benchmarks lay out and tessellate the frame
    // for equal dimensions.
    int Width() const override { return 540; }
    int Height() const override { return 960; }
    void BeginFrame() override {}
    void Clear(Color) override {}
    void FillRect(const PixelRect&, Color) override {}
    void SetClip(const PixelRect*) override {}
    void DrawTriangles(const RenderVertex*, int, const int*, int, TextureId) override {}
    void DrawTextureRect(TextureId, const PixelRect&, Color) override {}
    // Counts up before returning, so ids start at 1 and successive textures get different ones, as
    // code that tells textures apart by id needs.
    TextureId CreateTexture(int, int, const uint8_t*) override { return {++m_Next}; }
    void DestroyTexture(TextureId) override {}
    bool ReadPixels(Image&) override { return false; }
    void Present() override {}

private:
    uint32_t m_Next = 0;
};

void BM_GameplayFrameTessellationOnly(benchmark::State& state) {
    Scene scene;
    Hud hud;
    BuildGameplayFrame(scene, hud);
    // Has to follow BuildGameplayFrame(), which attaches the software backend itself; the other
    // way round, that one would be attached last.
    scene.System<RenderSystem>().AttachBackend(std::make_unique<NullBackend>());
    // Two seconds of play, longer than the 1 s particle life and the 0.4 s trails, so both are
    // full when timing starts.
    for (int i = 0; i < 120; ++i) scene.Tick(1.0f / 60.0f);
    for (auto _ : state) scene.Tick(1.0f / 60.0f);
    state.counters["triangles"] = scene.System<RenderSystem>().lastFrameStats().painter.triangles;
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GameplayFrameTessellationOnly)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The game's own frame mid-wave, drawn into a 540 × 960 software target: the scene as the program builds
// it, the built-in player playing. With 0 (the floor) the same picture goes to SDL naively: every overlay
// drawn anew each frame, every batch of triangles one blended call; with 1 as the game draws it, overlays
// unchanged since the frame before drawn from their layers, opaque triangles drawn without blending.
void BM_GameFrameSoftware540x960(benchmark::State& state) {
    benchsupport::GameRun run;
    if (!run.ok()) {
        state.SkipWithError("the game did not build");
        // The benchmark must leave before its timed loop once it is marked as skipped.
        return;
    }
    auto& render = run.scene().System<engine::RenderSystem>();
    auto backend = engine::SdlRenderBackend::CreateOffscreen(540, 960);
    // Set before the move below, after which this pointer no longer holds the backend. Argument 0
    // turns blending on for every triangle and layers off; argument 1 does the reverse.
    backend->SetBlendEveryTriangle(state.range(0) == 0);
    render.AttachBackend(std::move(backend));
    render.SetOverlayLayers(state.range(0) != 0);
    run.Frames(600);
    long allocationsBefore = 0;
    int64_t frames = 0;
    double layered = 0, overlays = 0;
    for (auto _ : state) {
        if (frames == 0) allocationsBefore = benchsupport::AllocationCount();
        run.Frame();
        ++frames;
        // Summed over all frames, because the number of overlays drawn from layers can change from
        // frame to frame. With 3 of 4 layered in each of 600 frames, the ratio is 1800 / 2400 =
        // 0.75.
        layered += render.lastFrameStats().layered;
        overlays += render.lastFrameStats().overlays;
    }
    const long allocations = benchsupport::AllocationCount() - allocationsBefore;
    const auto& stats = render.lastFrameStats();
    state.counters["layered/overlays"] = overlays > 0 ? layered / overlays : 0.0;
    state.counters["triangles"] = stats.painter.triangles;
    state.counters["batches"] = stats.painter.batches;
    state.counters["allocs/frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
}
// The fixed count makes both arguments time the same number of frames after the same warm-up. Left
// to choose, the library would run the faster setting for more frames and so time a different
// stretch of play.
BENCHMARK(BM_GameFrameSoftware540x960)->Arg(0)->Arg(1)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace
