#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Sprite.h"

namespace engine {

/// A value drawn uniformly from [min, max] for each new particle.
struct MinMax {
    float min = 0, max = 0;
    constexpr MinMax() = default;
    constexpr MinMax(float v) : min(v), max(v) {}  // NOLINT: a constant reads as a plain number
    constexpr MinMax(float lo, float hi) : min(lo), max(hi) {}
};

/// Emits, moves and draws small shapes. It simulates in Update on scaled game time (headless runs too, so
/// durations and `isPlaying` hold without a window) and draws in the world pass.
/// A cycle lasts `main.duration` seconds: continuous emission at `emission.rateOverTime` plus the bursts
/// at their times; a looping system starts the next cycle, a non-looping one stops emitting and stays
/// playing until its last particle has died. Its randomness comes from a generator of its own, seeded from
/// the shared one (engine/core/Random) when it wakes, so seeded runs replay their particles.
class ParticleSystem : public Renderer {
public:
    enum class SimulationSpace { World, Local };
    enum class StopBehavior { StopEmitting, StopEmittingAndClear };

    struct MainModule {
        float duration = 1.0f;  // seconds per cycle
        bool loop = false;
        MinMax startLifetime{1.0f};   // seconds
        MinMax startSpeed{5.0f};      // world units per second
        MinMax startSize{0.2f};       // world units (the particle shape's box is scaled to it)
        MinMax startRotation{0.0f};   // degrees
        Color startColor = Color::White();  // each new particle takes the value current at its birth
        float gravityModifier = 0.0f;       // × RenderSettings::kGravity, downwards
        int maxParticles = RenderSettings::kDefaultMaxParticles;
        bool playOnAwake = true;
        SimulationSpace simulationSpace = SimulationSpace::World;
    };
    struct Burst {
        float time = 0.0f;  // seconds into the cycle
        int count = 10;
    };
    struct EmissionModule {
        float rateOverTime = 10.0f;  // particles per second
        std::vector<Burst> bursts;
    };
    /// Where particles start and which way they fly.
    struct ShapeModule {
        float radius = 0.0f;  // start points are spread over a disc of this radius (world units)
        float arc = 360.0f;   // directions spread over this many degrees...
        float rotation = 90.0f;  // ...centred on this direction (degrees from +x; 90 is up)
    };
    /// Changes over each particle's life.
    struct LifetimeModule {
        float endSize = 1.0f;   // size multiplier at death (linear from 1)
        float endAlpha = 0.0f;  // alpha multiplier at death (linear from 1)
        float drag = 0.0f;      // fraction of speed lost per second
    };

    MainModule& main() { return m_Main; }
    const MainModule& main() const { return m_Main; }
    EmissionModule& emission() { return m_Emission; }
    ShapeModule& shape() { return m_Shape; }
    LifetimeModule& lifetime() { return m_Lifetime; }
    /// Shape drawn per particle (a circle by default), scaled to the particle's size.
    const Sprite& particleSprite() const { return m_ParticleSprite; }
    void SetParticleSprite(const Sprite& s) { m_ParticleSprite = s; }
    /// Shorthand for main().startColor = c.
    void SetStartColor(Color c) { m_Main.startColor = c; }

    /// Starts (or restarts) a cycle; particles already alive carry on. `withChildren` also plays the
    /// particle systems on child objects.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    /// Removes all particles.
    void Clear(bool withChildren = true);
    /// Emits `count` particles now, playing or not.
    void Emit(int count);

    /// Playing: emitting, or not emitting but with live particles.
    bool isPlaying() const { return m_Playing; }
    bool isEmitting() const { return m_Emitting; }
    bool isStopped() const { return !m_Playing; }
    int particleCount() const { return static_cast<int>(m_Particles.size()); }
    /// Seconds into the current cycle.
    float time() const { return m_CycleTime; }

    void Awake() override;
    /// With `main.playOnAwake`, every activation starts playing at the next simulation step (so settings
    /// made right after AddComponent count), unless Play or Stop came first.
    void OnEnable() override;
    /// Stops and clears.
    void OnDisable() override;
    void Update() override;
    void Render(Painter& painter) override;

    /// Advances the simulation by `dt` seconds (Update calls it with the frame's scaled step).
    void Simulate(float dt);

private:
    struct Particle {
        Vector2 position, velocity;
        float age, lifetime, size, rotation;
        Color color;
    };
    void SpawnOne();
    void ForEachChildSystem(void (ParticleSystem::*fn)(), bool withChildren);
    void DoPlay();
    void DoStopEmitting();
    void DoStopAndClear();
    void DoClear();

    MainModule m_Main;
    EmissionModule m_Emission;
    ShapeModule m_Shape;
    LifetimeModule m_Lifetime;
    Sprite m_ParticleSprite = Sprite::Circle(1.0f);
    std::vector<Particle> m_Particles;
    std::vector<ParticleSystem*> m_ChildScratch;
    Rng m_Rng;
    bool m_Playing = false, m_Emitting = false;
    bool m_PlayOnEnablePending = false;
    float m_CycleTime = 0.0f, m_EmitAccumulator = 0.0f;
    size_t m_NextBurst = 0;
};

}  // namespace engine
